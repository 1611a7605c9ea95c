#pragma once

// Objective-C++ only: how a host window carries what the host-window calls
// (HostWindows.h) know of it, in the window itself, so that every copy of
// those calls in the process (the host's and each plug-in module's) reads
// the same.
//
// A host window is an instance of one run-time subclass of NSWindow, named
// kHostWindowClassName for every copy: the first copy that needs it makes
// it, the others find it by name. Its two instance variables are the
// closed flag, which its -close sets before NSWindow's, and the window's
// port. The port is a plain record whose first field is its layout version:
// a copy reads only records of its own version, and takes any other window
// for a foreign one.
//
// Handles: a port is its record's address, a window is the address of the
// record's windowHandle field. Records are never freed (a host makes a few
// windows in its life), so no handle is ever reused, and a handle is only
// ever compared with those of the live windows, never followed: a stale or
// foreign one finds nothing.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>

#include <cstdint>

#include "platform/cocoa/HostWindows.h"

namespace Tessel::Platform::Cocoa::HostWindowRecords {

constexpr char kHostWindowClassName[] = "TesselHostWindow";
constexpr std::uint32_t kPortVersion = 1;

struct SHostPort
{
  std::uint32_t version = kPortVersion;
  WindowClass windowClass = kDocumentWindowClass;
  // The host's NSWindow (not retained). Read only once the window was found
  // among the live ones.
  NSWindow* window = nil;
  Rect bounds;
  // The stacking order among the host windows: the greatest is in front.
  std::uint64_t order = 0;
  // RetainWindow's count, which ReleaseWindow gives back.
  std::int32_t retains = 0;
  // Its address is the window's handle.
  char windowHandle = 0;
  // The record made before this one: every record stays reachable from the
  // newest, which its maker keeps.
  SHostPort* older = nullptr;
};

// The host window class; made (when makeIt) if no copy made it yet. Nil
// when it does not exist or cannot be made.
Class HostWindowClass(bool makeIt);

// The port record a host window carries; null for any other object.
SHostPort* PortOf(NSWindow* window);
bool IsClosed(NSWindow* window);

// Calls f(window, port) for each host window of this layout among the
// application's windows, closed ones included, until f answers true;
// answers that window, or nil.
template <typename F>
NSWindow* FindHostWindow(F f)
{
  NSArray* windows = NSApp != nil ? [NSApp windows] : nil;
  for (NSUInteger i = 0; i < [windows count]; ++i)
  {
    NSWindow* window = [windows objectAtIndex:i];
    SHostPort* port = PortOf(window);
    if (port != nullptr && f(window, *port))
      return window;
  }
  return nil;
}

// The host window of the handle, found among the application's windows;
// nil for none, and for a closed one unless evenClosed.
NSWindow* FindWindow(WindowRef window, bool evenClosed);
// The open host window of the port; nil for none.
NSWindow* FindWindowOfPort(CGrafPtr port);
// Marks a window of the host window class as one: the record's window and
// the window's port and closed flag.
void Mark(NSWindow* window, SHostPort& port);

WindowRef HandleOf(const SHostPort& port);
CGrafPtr PortHandleOf(const SHostPort& port);
// Puts the host window in front of all the others in the stacking order.
void OrderFront(SHostPort& port);

} // namespace Tessel::Platform::Cocoa::HostWindowRecords
