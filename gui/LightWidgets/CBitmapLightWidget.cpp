/*
 * Connects the widget to its image graphics.
 */
#include "gui/LightWidgets/CBitmapLightWidget.h"

namespace Tessel::GUI::LightWidgets {

CBitmapLightWidget::CBitmapLightWidget()
{
  ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
  // Runs while m_graphics still exists.
  DisconnectGraphics();
}

} // namespace Tessel::GUI::LightWidgets
