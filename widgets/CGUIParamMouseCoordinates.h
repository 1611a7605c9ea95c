#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "graphics/C2DEmptyGraphics.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CMouseCoordinatesMouseControl.h"

namespace Tessel::DataModel::GUIWidgets {

// The skin's XY pad: an invisible rectangle that writes the pointer's place
// into an x and a y parameter while the pointer moves over it
// (CMouseCoordinatesMouseControl says how). It takes no click, key or
// focus; its drawer, which draws nothing, asks for no redraws, so it is not
// connected. An axis the skin gives no parameter stays on the placeholder
// it was built on and keeps moving it.
//
// Threads: the GUI thread.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits the parameters until the controls are connected to others; they
  // must outlive that.
  CGUIParamMouseCoordinates(Param& x, Param& y);

  Graphics::C2DEmptyGraphics* GetGraphics() override { return &m_drawer; }
  const Graphics::C2DEmptyGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseControl; }

  // The axes' controls; each binds its axis to the parameter a skin names.
  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Graphics::C2DEmptyGraphics m_drawer;
  CMouseCoordinatesMouseControl m_mouseControl{&CLightWidget::GetUserMouseTarget(), m_drawer, m_x, m_y};
};

} // namespace Tessel::DataModel::GUIWidgets
