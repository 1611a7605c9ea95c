#include "gui/GUI/NativeSystem.h"

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::NativeSystem {

Graphics::CRGBColor GetSystemColor(int kind)
{
  return OSXGUIUtils::GetSystemColor(kind);
}

Core::C2DPoint GetMouseScreenPosition()
{
  return OSXGUIUtils::GetMouseScreenPosition();
}

} // namespace Tessel::GUI::NativeSystem
