/*
 * Keeps the given graphics connected for the widget's lifetime.
 */
#include "gui/LightWidgets/CGraphicsLightWidget.h"

namespace Tessel::GUI::LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned)
  : m_graphics(graphics, owned ? 1 : 0)
{
  ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
  // Must precede m_graphics' destruction, which destroys owned graphics.
  DisconnectGraphics();
}

} // namespace Tessel::GUI::LightWidgets
