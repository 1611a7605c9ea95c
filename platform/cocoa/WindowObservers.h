#pragma once

// Objective-C++ only: observers of every window's moves and closing, for
// the glue that keeps its own record of windows. An observer's class is
// made at run time and named after the handlers' copy of the code, so that
// two copies in the process (the host's, a plug-in module's) never share
// one.
//
// Threads: the GUI thread only.
#import <Foundation/Foundation.h>

namespace Tessel::Platform::Cocoa {

using WindowNotificationHandler = void (*)(id, SEL, NSNotification*);

// An observer (never released) that calls moved for every window's
// NSWindowDidMoveNotification and willClose for its
// NSWindowWillCloseNotification; nil when its class could not be made. role
// names the class after its user ("ChildWindows").
id ObserveWindowMovesAndClosing(const char* role, WindowNotificationHandler moved, WindowNotificationHandler willClose);

} // namespace Tessel::Platform::Cocoa
