#include "platform/HostLibrary/Host/cocoa/HostWindows.h"

#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/HostWindowRecords.h"

namespace Tessel::Platform::Cocoa {

using namespace HostWindowRecords;

namespace {

// The newest record this host made; each holds the one before.
SHostPort* s_newestPort = nullptr;

} // namespace

WindowRef NewHostWindow(NSRect contentRect, const char* title, const Rect& portBounds)
{
  Class hostClass = HostWindowClass(true);
  if (!ApplicationLoad() || hostClass == Nil)
    return nullptr;
  NSWindow* native = [[hostClass alloc] initWithContentRect:contentRect
                                                  styleMask:NSTitledWindowMask | NSClosableWindowMask
                                                    backing:NSBackingStoreBuffered
                                                      defer:NO];
  if (native == nil)
    return nullptr;
  [native setReleasedWhenClosed:YES];
  NSString* text = [[NSString alloc] initWithUTF8String:title != nullptr ? title : ""];
  [native setTitle:text != nil ? text : @""];
  [text release];
  auto* port = new SHostPort;
  port->bounds = portBounds;
  port->older = s_newestPort;
  s_newestPort = port;
  Mark(native, *port);
  OrderFront(*port);
  [native orderFront:nil];
  return HandleOf(*port);
}

CGrafPtr GetWindowPort(WindowRef window)
{
  NSWindow* native = FindWindow(window, false);
  return native != nil ? PortHandleOf(*PortOf(native)) : nullptr;
}

void DisposeWindow(WindowRef window)
{
  [FindWindow(window, false) close];
}

} // namespace Tessel::Platform::Cocoa
