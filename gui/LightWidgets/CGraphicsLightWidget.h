#pragma once

#include "foundation/Core/TOwnership.h"
#include "gui/GUI/CLightWidget.h"

namespace Tessel::GUI::LightWidgets {

// A light widget that shows any graphics given to it, owned or not: a
// window's background colour, a pane of a dialog. Redraw requests and size
// changes of the graphics invalidate the widget while it lives.
//
// Threads: the GUI thread.
class CGraphicsLightWidget : public CLightWidget
{
public:
  // Owned graphics are destroyed with the widget; others outlive it and no
  // longer reach it once it is gone. Null graphics show nothing.
  CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned);
  ~CGraphicsLightWidget() override;

  Graphics::I2DGraphics* GetGraphics() override { return m_graphics.GetObject(); }
  const Graphics::I2DGraphics* GetGraphics() const override { return m_graphics.GetObject(); }

private:
  Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

} // namespace Tessel::GUI::LightWidgets
