#include "platform/cocoa/HostWindows.h"

#include "platform/cocoa/HostWindowRecords.h"

namespace Tessel::Platform::Cocoa {

using namespace HostWindowRecords;

namespace {

// The open host window nearest the front whose order is below the limit
// and that passes the test.
template <typename F>
WindowRef FrontmostBelow(std::uint64_t limit, F passes)
{
  const SHostPort* best = nullptr;
  FindHostWindow([&](NSWindow* window, const SHostPort& port) {
    if (!IsClosed(window) && port.order < limit && passes(window, port) &&
        (best == nullptr || port.order > best->order))
      best = &port;
    return false;
  });
  return best != nullptr ? HandleOf(*best) : nullptr;
}

} // namespace

WindowRef GetWindowFromPort(CGrafPtr port)
{
  NSWindow* window = FindWindowOfPort(port);
  return window != nil ? HandleOf(*PortOf(window)) : nullptr;
}

Rect* GetPortBounds(CGrafPtr port, Rect* bounds)
{
  NSWindow* window = FindWindowOfPort(port);
  if (window == nil || bounds == nullptr)
    return nullptr;
  *bounds = PortOf(window)->bounds;
  return bounds;
}

WindowRef FrontNonFloatingWindow()
{
  return FrontmostBelow(UINT64_MAX, [](NSWindow* window, const SHostPort&) { return [window isVisible] == YES; });
}

WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, bool mustBeVisible)
{
  NSWindow* current = FindWindow(window, false);
  if (current == nil)
    return nullptr;
  return FrontmostBelow(PortOf(current)->order, [&](NSWindow* other, const SHostPort& port) {
    return port.windowClass == windowClass && (!mustBeVisible || [other isVisible]);
  });
}

bool IsValidWindowPtr(WindowRef window)
{
  return FindWindow(window, false) != nil;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, NSString** title)
{
  if (title == nullptr)
    return paramErr;
  NSWindow* native = FindWindow(window, false);
  if (native == nil)
    return errInvalidWindowRef;
  *title = [[native title] copy];
  return *title != nil ? noErr : paramErr;
}

OSStatus ActivateWindow(WindowRef window, bool active)
{
  NSWindow* native = FindWindow(window, false);
  if (native == nil)
    return errInvalidWindowRef;
  if (!active)
    return noErr;
  OrderFront(*PortOf(native));
  [native makeKeyAndOrderFront:nil];
  return noErr;
}

OSStatus RetainWindow(WindowRef window)
{
  NSWindow* native = FindWindow(window, false);
  if (native == nil)
    return errInvalidWindowRef;
  [native retain];
  ++PortOf(native)->retains;
  return noErr;
}

OSStatus ReleaseWindow(WindowRef window)
{
  NSWindow* native = FindWindow(window, true);
  SHostPort* port = PortOf(native);
  if (port == nullptr || port->retains == 0)
    return errInvalidWindowRef;
  --port->retains;
  [native release];
  return noErr;
}

NSWindow* CreateWindowWrapper(WindowRef window)
{
  return [FindWindow(window, false) retain];
}

} // namespace Tessel::Platform::Cocoa
