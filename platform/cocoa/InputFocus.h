#pragma once

// Objective-C++ only: the X keyboard focus behind GNUstep's key window.
// GNUstep asks the X server for the focus with the time of the last event
// it read. The server ignores a request older than its last focus change,
// and this program's own requests can be newer than events still queued
// for it: a window opened for a double-click that the server stamped
// before this program focused its window of the click (a hand clicking
// while the program starts under load) never gets the keys, though
// GNUstep takes it for the key window. The hook of GNUstep's focus
// request (ChildWindows.mm, made with the first child window, as the
// editor's) calls this after it.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// After GNUstep gave the window the keyboard focus: when the X focus did
// not go there and no other program holds it (it is in one of this
// program's windows, or on none), it is moved to the window now. Never
// takes the focus from another program; nothing without GNUstep's X back
// end or for a window that is not shown.
void ConfirmInputFocus(NSWindow* window);

} // namespace Tessel::Platform::Cocoa
