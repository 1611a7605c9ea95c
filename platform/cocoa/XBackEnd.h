#pragma once

// Objective-C++ only: the X windows behind GNUstep's windows, for the glue
// that does at the X level what GNUstep's X back end leaves undone. Xlib is
// the back end's own (loaded with its bundle): its functions are looked up
// by name, never linked.
//
// Threads: the GUI thread only.
#import <AppKit/AppKit.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace Tessel::Platform::Cocoa::XBackEnd {

// The back end's X connection; null when GNUstep runs another back end (or
// none yet).
Display* TheDisplay();

// The window's X window, made now if GNUstep has not made it yet (it makes
// one when the window is first ordered in), so that it can be changed
// before it is mapped; 0 for nil, or without the X back end.
Window XWindowOf(NSWindow* window);

// An Xlib function of the process, by name; null when there is none.
template <typename F>
F Function(const char* name)
{
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

} // namespace Tessel::Platform::Cocoa::XBackEnd
