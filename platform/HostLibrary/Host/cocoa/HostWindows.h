#pragma once

// Objective-C++ only: the host's side of the host-window calls of
// platform/cocoa/HostWindows.h (which it includes): making and closing the
// host windows that a plug-in's view helper finds there. A host window is
// a titled, closable NSWindow of the host window class
// (platform/cocoa/HostWindowRecords.h), of the document class, with a port
// whose bounds the host chooses (they may be negative: the host scrolls its
// content).
//
// Threads: the GUI thread only.
#include "platform/cocoa/HostWindows.h"

namespace Tessel::Platform::Cocoa {

// A host window with that content rectangle (Cocoa screen coordinates) and
// title (UTF-8; null for none), shown in front of the other host windows,
// with a port of those bounds. Null when the window cannot be made.
WindowRef NewHostWindow(NSRect contentRect, const char* title, const Rect& portBounds);
// The window's port; null for an invalid window.
CGrafPtr GetWindowPort(WindowRef window);
// Closes the window (as its close box would): it and its port become
// invalid at once; its NSWindow lives on while a wrapper or a retain holds it.
void DisposeWindow(WindowRef window);

} // namespace Tessel::Platform::Cocoa
