#include "gui/GUI/NativeObjectFunctions.h"

#include "gui/GUI/IWidget.h"
#include "gui/GUI/IWindow.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI {

namespace {

id Object(const void* handle)
{
  return reinterpret_cast<id>(const_cast<void*>(handle));
}

IWidget* WidgetOf(NativeViewHandle view)
{
  return dynamic_cast<IWidget*>(OSXGUIUtils::WidgetFromView(Object(view)));
}

} // namespace

bool WindowIgnoresOpacity(NativeWindowHandle window)
{
  if (IWindow* owner = OSXGUIUtils::WindowFromNative(Object(window)))
    return !owner->IsTransparent();
  return OSXGUIUtils::IsWindowOpaque(Object(window));
}

void SetWindowOpacity(NativeWindowHandle window, float alpha)
{
  if (IWindow* owner = OSXGUIUtils::WindowFromNative(Object(window)))
    owner->SetAlpha(alpha);
  else
    OSXGUIUtils::SetWindowAlpha(Object(window), alpha);
}

Core::C2DPoint GetNativeViewScreenPosition(NativeViewHandle view)
{
  if (IWidget* widget = WidgetOf(view))
    return widget->GetScreenPosition();
  return OSXGUIUtils::GetViewScreenPosition(Object(view));
}

void SetNativeViewParent(NativeViewHandle view, NativeViewHandle parent)
{
  IWidget* child = WidgetOf(view);
  IWidget* parentWidget = WidgetOf(parent);
  if (child != nullptr && parentWidget != nullptr)
    child->SetParent(*parentWidget);
  else
    OSXGUIUtils::SetViewParent(Object(view), Object(parent));
}

} // namespace Tessel::GUI
