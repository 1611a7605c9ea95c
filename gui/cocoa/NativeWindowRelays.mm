#include "gui/GUI/NativeWindowRelays.h"

#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::NativeWindowRelays {

namespace {

id Native(NativeWindowHandle window)
{
  return reinterpret_cast<id>(window);
}

} // namespace

IWindow* WindowFromNative(NativeWindowHandle window)
{
  return OSXGUIUtils::WindowFromNative(Native(window));
}

NativeWindowHandle GetParentWindow(NativeWindowHandle window)
{
  return reinterpret_cast<NativeWindowHandle>(OSXGUIUtils::GetParentWindow(Native(window)));
}

bool IsVisible(NativeWindowHandle window)
{
  return OSXGUIUtils::IsWindowVisible(Native(window));
}

void Show(NativeWindowHandle window, bool show)
{
  OSXGUIUtils::ShowWindow(Native(window), show);
}

bool IsKey(NativeWindowHandle window)
{
  return OSXGUIUtils::IsKeyWindow(Native(window));
}

void MakeKeyAndOrderFront(NativeWindowHandle window)
{
  OSXGUIUtils::MakeKeyAndOrderFront(Native(window));
}

void MakeKey(NativeWindowHandle window)
{
  OSXGUIUtils::MakeKeyWindow(Native(window));
}

void ResignKey(NativeWindowHandle window)
{
  NSWindow* w = OSXGUIUtils::AsWindow(Native(window));
  if ([w isKeyWindow])
    [w resignKeyWindow];
}

void ShowOnTop(NativeWindowHandle window)
{
  OSXGUIUtils::SetWindowTopmost(Native(window));
}

void SetEnabled(NativeWindowHandle window, bool enabled)
{
  NSWindow* w = OSXGUIUtils::AsWindow(Native(window));
  SEL selector = @selector(setEnabled:);
  if ([w respondsToSelector:selector])
    OSXRuntime::FromImplementation<void (*)(id, SEL, BOOL)>([w methodForSelector:selector])(w, selector, enabled ? YES : NO);
}

void SetAlpha(NativeWindowHandle window, float alpha)
{
  OSXGUIUtils::SetWindowAlpha(Native(window), alpha);
}

void SetTitle(NativeWindowHandle window, const char* title)
{
  OSXGUIUtils::SetWindowTitle(Native(window), title);
}

void GetTitle(NativeWindowHandle window, Core::CCharString& title)
{
  OSXGUIUtils::GetWindowTitle(Native(window), title);
}

Core::C2DPoint GetPosition(NativeWindowHandle window)
{
  return OSXGUIUtils::GetWindowPosition(Native(window));
}

void SetPosition(NativeWindowHandle window, const Core::C2DPoint& position)
{
  OSXGUIUtils::SetWindowPosition(Native(window), position);
}

void MoveBy(NativeWindowHandle window, const Core::C2DPoint& delta)
{
  OSXGUIUtils::MoveWindowBy(Native(window), delta);
}

Core::C2DSize GetSize(NativeWindowHandle window)
{
  return OSXGUIUtils::GetWindowSize(Native(window));
}

void SetSize(NativeWindowHandle window, const Core::C2DSize& size)
{
  OSXGUIUtils::SetWindowSize(Native(window), size);
}

Core::C2DSize GetClientSize(NativeWindowHandle window)
{
  return OSXGUIUtils::GetWindowClientSize(Native(window));
}

void Close(NativeWindowHandle window)
{
  OSXGUIUtils::CloseWindow(Native(window));
}

} // namespace Tessel::GUI::NativeWindowRelays
