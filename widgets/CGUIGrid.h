#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGridGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A grid over two parameter infos: vertical lines along the x axis
// configured over one, horizontal lines along the y axis over the other. It
// takes no input: hit testing is off, so clicks reach whatever lies under
// it.
//
// Threads: the GUI thread.
class CGUIGrid : public GUI::CLightWidget
{
public:
  // Follows the two infos until the axes are given others (SetParamInfo);
  // each info must outlive that.
  CGUIGrid(Objects::IConstParamInfo& xInfo, Objects::IConstParamInfo& yInfo);
  ~CGUIGrid() override;

  CGridGraphics* GetGraphics() override { return &m_drawer; }
  const CGridGraphics* GetGraphics() const override { return &m_drawer; }
  // The axes the skin configures and binds to the infos it names.
  Controls::CParamViewerConfig& GetXAxis() { return m_xAxis; }
  Controls::CParamViewerConfig& GetYAxis() { return m_yAxis; }

private:
  Controls::CParamViewerConfig m_xAxis;
  Controls::CParamViewerConfig m_yAxis;
  CGridGraphics m_drawer{m_xAxis, m_yAxis};
};

} // namespace Tessel::DataModel::GUIWidgets
