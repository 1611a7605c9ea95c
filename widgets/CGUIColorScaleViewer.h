#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CColorScaleGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A colour scale: the colours of a parameter info's range along the axis
// configured over it. It takes no input: hit testing is off, so clicks
// reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
  // Scales info until the axis is given another one (SetParamInfo); info
  // must outlive that.
  explicit CGUIColorScaleViewer(Objects::IConstParamInfo& info);
  ~CGUIColorScaleViewer() override;

  CColorScaleGraphics* GetGraphics() override { return &m_drawer; }
  const CColorScaleGraphics* GetGraphics() const override { return &m_drawer; }
  // The axis the skin configures and binds to the info it names.
  Controls::CParamViewerConfig& GetAxis() { return m_axis; }

private:
  Controls::CParamViewerConfig m_axis;
  CColorScaleGraphics m_drawer{m_axis};
};

} // namespace Tessel::DataModel::GUIWidgets
