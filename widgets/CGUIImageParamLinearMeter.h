#pragma once

#include "datamodel/Controls/CParamViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUIImageParamLinearMeterGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// Shows a parameter as a bar filled up to its position, with an optional
// thumb on the cut, in the normal images or, while the widget is disabled,
// the disabled ones. It takes no input: hit testing is off, so clicks reach
// whatever lies under it.
//
// Threads: the GUI thread.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamViewer::Param;

  // Shows param until the viewer is connected to another parameter; param
  // must outlive that.
  explicit CGUIImageParamLinearMeter(Param& param);
  ~CGUIImageParamLinearMeter() override;

  CGUIImageParamLinearMeterGraphics* GetGraphics() override { return &m_drawer; }
  const CGUIImageParamLinearMeterGraphics* GetGraphics() const override { return &m_drawer; }
  Controls::CParamViewer& GetViewer() { return m_viewer; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_viewer; }

private:
  Controls::CParamViewer m_viewer;
  CGUIImageParamLinearMeterGraphics m_drawer{m_viewer, GetState()};
};

} // namespace Tessel::DataModel::GUIWidgets
