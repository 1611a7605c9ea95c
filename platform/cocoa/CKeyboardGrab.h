#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

// The X keyboard grabbed for a window while the object lives: every key
// goes to that window, whichever window has the keyboard focus. GNUstep
// sends keys to its key window, and only while the X focus is in one of
// this program's windows: with the focus elsewhere (another program's
// window, none, a host window not focused) a menu tracked by this program
// would never see its Escape. The grab is let go when the object ends.
// Nothing is held when the grab fails (another client holds the keyboard,
// the window is not shown), without GNUstep's X back end, or for nil:
// keys then go where they went.
//
// Threads: the GUI thread only.
class CKeyboardGrab
{
public:
  explicit CKeyboardGrab(NSWindow* window);
  ~CKeyboardGrab();
  CKeyboardGrab(const CKeyboardGrab&) = delete;
  CKeyboardGrab& operator=(const CKeyboardGrab&) = delete;

  bool IsHeld() const { return m_held; }

private:
  bool m_held = false;
};

} // namespace Tessel::Platform::Cocoa
