#pragma once

// Objective-C++ only: the host's window calls that the plug-in's view helper
// makes, in the shape of the original platform's (which GNUstep lacks), over
// NSWindow. A host window is an NSWindow that our host makes through
// NewHostWindow, of the document class, with a port whose bounds the host
// chooses (they may be negative: the host scrolls its content).
//
// Windows and ports are handles that the shim looks up, never pointers it
// follows: a null, foreign or stale handle (a window that was closed, a port
// of one) finds nothing, and every call answers none, false or an error.
// Handles are never reused, so a stale one cannot name a newer window.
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

// The host's side. A titled, closable document window with that content
// rectangle (Cocoa screen coordinates) and title (UTF-8; null for none),
// shown in front of the other host windows, with a port of those bounds.
// Null when the window cannot be made.
WindowRef NewHostWindow(NSRect contentRect, const char* title, const Rect& portBounds);
// The window's port; null for an invalid window.
CGrafPtr GetWindowPort(WindowRef window);
// Closes the window (as its close box would): it and its port become
// invalid at once; its NSWindow lives on while a wrapper or a retain holds it.
void DisposeWindow(WindowRef window);

// What the plug-in asks. The window of a port; null when there is none.
WindowRef GetWindowFromPort(CGrafPtr port);
// Copies the port's bounds into bounds and answers it; null (bounds left
// alone) for an invalid port or a null bounds.
Rect* GetPortBounds(CGrafPtr port, Rect* bounds);
// The frontmost visible host window.
WindowRef FrontNonFloatingWindow();
// The next host window behind window, of that class and, with mustBeVisible,
// visible; null at the end or for an invalid window.
WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, bool mustBeVisible);
// True only for a window the shim made that is not closed.
bool IsValidWindowPtr(WindowRef window);
// The title as a retained NSString the caller releases.
OSStatus CopyWindowTitleAsCFString(WindowRef window, NSString** title);
// Active: the window comes to the front of the host windows and becomes key.
OSStatus ActivateWindow(WindowRef window, bool active);
// Counted references to the window's NSWindow, which keep it (not its
// validity) past DisposeWindow.
OSStatus RetainWindow(WindowRef window);
OSStatus ReleaseWindow(WindowRef window);
// The Cocoa window over a host window: the host's NSWindow itself, retained
// (the caller releases it); nil for an invalid window.
NSWindow* CreateWindowWrapper(WindowRef window);

} // namespace Tessel::Platform::Cocoa
