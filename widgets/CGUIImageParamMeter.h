#pragma once

#include "datamodel/Controls/CParamViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUIImageParamMeterGraphics.h"
#include "widgets/CInactiveWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

// Shows a parameter as one frame of a film strip, the normal strip or,
// while the widget is disabled, the disabled one. It takes no input: hit
// testing is off, so clicks reach whatever lies under it.
//
// Threads: the GUI thread.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamViewer::Param;

  // Shows param until the viewer is connected to another parameter; param
  // must outlive that.
  explicit CGUIImageParamMeter(Param& param);
  ~CGUIImageParamMeter() override;

  CGUIImageParamMeterGraphics* GetGraphics() override { return &m_drawer; }
  const CGUIImageParamMeterGraphics* GetGraphics() const override { return &m_drawer; }
  Controls::CParamViewer& GetViewer() { return m_viewer; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_viewer; }

private:
  Controls::CParamViewer m_viewer;
  CInactiveWidgetState m_state{*this};
  CGUIImageParamMeterGraphics m_drawer{m_viewer, m_state};
};

} // namespace Tessel::DataModel::GUIWidgets
