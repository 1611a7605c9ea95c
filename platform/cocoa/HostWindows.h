#pragma once

// Objective-C++ only: the host's window calls that a plug-in's view helper
// makes, in the shape of the original platform's (which GNUstep lacks), over
// NSWindow. A host window is an NSWindow that a host made through
// NewHostWindow (platform/HostLibrary/Host/cocoa), of the document class,
// with a port whose bounds the host chooses (they may be negative: the host
// scrolls its content).
//
// The host and every plug-in module carry a copy of this code. Each copy
// finds the host windows in the windows themselves (HostWindowRecords.h),
// never in a table of its own, so that what the host made is what the module
// sees: lookup, front window, order and validity agree in every copy.
//
// Windows and ports are handles that the calls look up among the live
// windows, never pointers they follow: a null, foreign or stale handle (a
// window that was closed, a port of one) finds nothing, and every call
// answers none, false or an error. Handles are never reused, so a stale one
// cannot name a newer window.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>

#include <cstdint>

namespace Tessel::Platform::Cocoa {

struct OpaqueWindowPtr;
struct OpaqueGrafPtr;
using WindowRef = OpaqueWindowPtr*;
using CGrafPtr = OpaqueGrafPtr*;
using WindowClass = std::uint32_t;
using OSStatus = std::int32_t;

// A port rectangle, in the host's 16-bit coordinates.
struct Rect
{
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t bottom = 0;
  std::int16_t right = 0;
};

constexpr WindowClass kDocumentWindowClass = 6;
constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus errInvalidWindowRef = -5600;

// The window of a port; null when there is none.
WindowRef GetWindowFromPort(CGrafPtr port);
// Copies the port's bounds into bounds and answers it; null (bounds left
// alone) for an invalid port or a null bounds.
Rect* GetPortBounds(CGrafPtr port, Rect* bounds);
// The frontmost visible host window.
WindowRef FrontNonFloatingWindow();
// The next host window behind window, of that class and, with mustBeVisible,
// visible; null at the end or for an invalid window.
WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, bool mustBeVisible);
// True only for a host window that is not closed.
bool IsValidWindowPtr(WindowRef window);
// The title as a retained NSString the caller releases.
OSStatus CopyWindowTitleAsCFString(WindowRef window, NSString** title);
// Active: the window comes to the front of the host windows and becomes key.
OSStatus ActivateWindow(WindowRef window, bool active);
// Counted references to the window's NSWindow, which keep it (not its
// validity) past its closing.
OSStatus RetainWindow(WindowRef window);
OSStatus ReleaseWindow(WindowRef window);
// The Cocoa window over a host window: the host's NSWindow itself, retained
// (the caller releases it); nil for an invalid window.
NSWindow* CreateWindowWrapper(WindowRef window);

} // namespace Tessel::Platform::Cocoa
