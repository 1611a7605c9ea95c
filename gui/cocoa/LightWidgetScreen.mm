#include "gui/GUI/LightWidgetScreen.h"

#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI {

void LightWidgetPointToScreen(ILightWidget& widget, Core::C2DPoint& point)
{
  IWidget* host = widget.GetHost();
  if (host == nullptr)
    return;
  point += widget.GetPositionInHost();
  OSXGUIUtils::ViewToScreen(reinterpret_cast<id>(host->GetNativeView()), point);
}

Core::C2DPoint GetLightWidgetScreenPosition(ILightWidget& widget)
{
  Core::C2DPoint point;
  LightWidgetPointToScreen(widget, point);
  return point;
}

bool IsKeyNativeWindow(NativeWindowHandle window)
{
  return OSXGUIUtils::IsKeyWindow(reinterpret_cast<id>(window));
}

} // namespace Tessel::GUI
