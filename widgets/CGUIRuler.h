#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUIRulerGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A ruler of a parameter info's values along the axis configured over it,
// horizontal or vertical. It takes no input: hit testing is off, so clicks
// reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUIRuler : public GUI::CLightWidget
{
public:
  // Follows info until the axis is given another one (SetParamInfo); info
  // must outlive that.
  explicit CGUIRuler(Objects::IConstParamInfo& info);
  ~CGUIRuler() override;

  CGUIRulerGraphics* GetGraphics() override { return &m_drawer; }
  const CGUIRulerGraphics* GetGraphics() const override { return &m_drawer; }
  // The axis the skin configures and binds to the info it names.
  Controls::CParamViewerConfig& GetAxis() { return m_axis; }

private:
  Controls::CParamViewerConfig m_axis;
  CGUIRulerGraphics m_drawer{m_axis};
};

} // namespace Tessel::DataModel::GUIWidgets
