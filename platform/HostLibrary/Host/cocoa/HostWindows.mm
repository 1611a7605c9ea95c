#include "platform/HostLibrary/Host/cocoa/HostWindows.h"

#include <objc/runtime.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/cocoa/ApplicationLoad.h"

namespace Tessel::Platform::Cocoa {

namespace {

struct HostWindow
{
  std::uintptr_t window = 0;
  std::uintptr_t port = 0;
  // Owned by Cocoa's release when closed, plus the counted retains.
  NSWindow* native = nil;
  Rect bounds;
  WindowClass windowClass = kDocumentWindowClass;
  int retains = 0;
  bool closed = false;
};

// Front to back; a closed window stays only while it is retained.
std::vector<HostWindow>& Windows()
{
  static std::vector<HostWindow> windows;
  return windows;
}

std::uintptr_t NextHandle()
{
  static std::uintptr_t last = 0;
  return ++last;
}

std::uintptr_t Handle(const void* reference)
{
  return reinterpret_cast<std::uintptr_t>(reference);
}

// Any record of that window handle, closed or not; null for 0.
HostWindow* FindAny(WindowRef window)
{
  const std::uintptr_t handle = Handle(window);
  auto& windows = Windows();
  const auto found = std::find_if(windows.begin(), windows.end(),
                                  [&](const HostWindow& w) { return handle != 0 && w.window == handle; });
  return found == windows.end() ? nullptr : &*found;
}

HostWindow* FindOpen(WindowRef window)
{
  HostWindow* found = FindAny(window);
  return found != nullptr && !found->closed ? found : nullptr;
}

HostWindow* FindOpenByPort(CGrafPtr port)
{
  const std::uintptr_t handle = Handle(port);
  for (HostWindow& w : Windows())
    if (handle != 0 && w.port == handle && !w.closed)
      return &w;
  return nullptr;
}

void ForgetIfUnused(std::uintptr_t handle)
{
  auto& windows = Windows();
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [&](const HostWindow& w) { return w.window == handle && w.closed && w.retains == 0; }),
                windows.end());
}

void MarkClosed(HostWindow& w);

// Closing by any road (DisposeWindow, the close box, a plain close) makes
// the window invalid before Cocoa releases it.
void WillClose(id self, SEL, id notification)
{
  id object = [notification object];
  for (HostWindow& w : Windows())
    if (!w.closed && w.native == object)
    {
      [[NSNotificationCenter defaultCenter] removeObserver:self name:nil object:object];
      MarkClosed(w);
      return;
    }
}

// The observer of the host windows' closing: a class made at run time,
// named after this module's load address so that two modules never share it.
id CloseObserver()
{
  static std::once_flag once;
  static id observer = nil;
  std::call_once(once, [] {
    char name[64];
    std::snprintf(name, sizeof name, "%p_HostWindowCloseObserver", reinterpret_cast<void*>(&WillClose));
    Class observerClass = objc_allocateClassPair([NSObject class], name, 0);
    if (observerClass == Nil)
      return;
    class_addMethod(observerClass, sel_registerName("hostWindowWillClose:"),
                    reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(&WillClose)), "v@:@");
    objc_registerClassPair(observerClass);
    observer = [[observerClass alloc] init];
  });
  return observer;
}

void MarkClosed(HostWindow& w)
{
  w.closed = true;
  ForgetIfUnused(w.window);
}

} // namespace

WindowRef NewHostWindow(NSRect contentRect, const char* title, const Rect& portBounds)
{
  if (!ApplicationLoad() || CloseObserver() == nil)
    return nullptr;
  NSWindow* native = [[NSWindow alloc] initWithContentRect:contentRect
                                                 styleMask:NSTitledWindowMask | NSClosableWindowMask
                                                   backing:NSBackingStoreBuffered
                                                     defer:NO];
  if (native == nil)
    return nullptr;
  [native setReleasedWhenClosed:YES];
  NSString* text = [[NSString alloc] initWithUTF8String:title != nullptr ? title : ""];
  [native setTitle:text != nil ? text : @""];
  [text release];
  HostWindow w;
  w.window = NextHandle();
  w.port = NextHandle();
  w.native = native;
  w.bounds = portBounds;
  Windows().insert(Windows().begin(), w);
  [[NSNotificationCenter defaultCenter] addObserver:CloseObserver()
                                           selector:sel_registerName("hostWindowWillClose:")
                                               name:NSWindowWillCloseNotification
                                             object:native];
  [native orderFront:nil];
  return reinterpret_cast<WindowRef>(w.window);
}

CGrafPtr GetWindowPort(WindowRef window)
{
  const HostWindow* w = FindOpen(window);
  return w != nullptr ? reinterpret_cast<CGrafPtr>(w->port) : nullptr;
}

void DisposeWindow(WindowRef window)
{
  if (const HostWindow* w = FindOpen(window))
    [w->native close];
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
  const HostWindow* w = FindOpenByPort(port);
  return w != nullptr ? reinterpret_cast<WindowRef>(w->window) : nullptr;
}

Rect* GetPortBounds(CGrafPtr port, Rect* bounds)
{
  const HostWindow* w = FindOpenByPort(port);
  if (w == nullptr || bounds == nullptr)
    return nullptr;
  *bounds = w->bounds;
  return bounds;
}

WindowRef FrontNonFloatingWindow()
{
  for (const HostWindow& w : Windows())
    if (!w.closed && [w.native isVisible])
      return reinterpret_cast<WindowRef>(w.window);
  return nullptr;
}

WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, bool mustBeVisible)
{
  const auto& windows = Windows();
  const HostWindow* current = FindOpen(window);
  if (current == nullptr)
    return nullptr;
  for (auto it = windows.begin() + (current - windows.data()) + 1; it != windows.end(); ++it)
    if (!it->closed && it->windowClass == windowClass && (!mustBeVisible || [it->native isVisible]))
      return reinterpret_cast<WindowRef>(it->window);
  return nullptr;
}

bool IsValidWindowPtr(WindowRef window)
{
  return FindOpen(window) != nullptr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, NSString** title)
{
  if (title == nullptr)
    return paramErr;
  const HostWindow* w = FindOpen(window);
  if (w == nullptr)
    return errInvalidWindowRef;
  *title = [[w->native title] copy];
  return *title != nil ? noErr : paramErr;
}

OSStatus ActivateWindow(WindowRef window, bool active)
{
  HostWindow* w = FindOpen(window);
  if (w == nullptr)
    return errInvalidWindowRef;
  if (!active)
    return noErr;
  auto& windows = Windows();
  const auto at = windows.begin() + (w - windows.data());
  std::rotate(windows.begin(), at, at + 1);
  [windows.front().native makeKeyAndOrderFront:nil];
  return noErr;
}

OSStatus RetainWindow(WindowRef window)
{
  HostWindow* w = FindOpen(window);
  if (w == nullptr)
    return errInvalidWindowRef;
  [w->native retain];
  ++w->retains;
  return noErr;
}

OSStatus ReleaseWindow(WindowRef window)
{
  HostWindow* w = FindAny(window);
  if (w == nullptr || w->retains == 0)
    return errInvalidWindowRef;
  --w->retains;
  NSWindow* native = w->native;
  ForgetIfUnused(w->window);
  [native release];
  return noErr;
}

NSWindow* CreateWindowWrapper(WindowRef window)
{
  const HostWindow* w = FindOpen(window);
  return w != nullptr ? [w->native retain] : nil;
}

} // namespace Tessel::Platform::Cocoa
