#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CGUIXYZoomSelectorGraphics.h"
#include "widgets/CGUIXYZoomSelectorMouseControl.h"

namespace Tessel::DataModel::GUIWidgets {

// The skin's XY zoom selector, laid over a graph: dragging a rectangle
// zooms the graph's axes into it through four zoom and offset parameters,
// Alt-click or the right button zooms back out to their defaults, and the
// pointer's place goes to an x and a y parameter as on the XY pad
// (CGUIXYZoomSelectorMouseControl says how).
//
// Threads: the GUI thread.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CGUIXYZoomSelector(Param& x, Param& y, Param& xZoom, Param& yZoom, Param& xOffset, Param& yOffset);
  ~CGUIXYZoomSelector() override;

  CGUIXYZoomSelectorGraphics* GetGraphics() override { return &m_drawer; }
  const CGUIXYZoomSelectorGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }

  // The controls; each binds its parameter to the one a skin names. The x
  // and y controls' zoom and offset tell the view the graph shows.
  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
  Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
  Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
  Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_xZoom;
  Controls::CParamControl m_yZoom;
  Controls::CParamControl m_xOffset;
  Controls::CParamControl m_yOffset;
  CGUIXYZoomSelectorGraphics m_drawer;
  CGUIXYZoomSelectorMouseControl m_mouseControl{&CLightWidget::GetUserMouseTarget(), *this};
};

} // namespace Tessel::DataModel::GUIWidgets
