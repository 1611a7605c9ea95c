#pragma once

// Objective-C++ only: the X server's one pointer and one set of GNUstep
// helper daemons, shared by every test process on the display.
#import <AppKit/AppKit.h>

#include "tests/platform/cocoa/CXDisplayLock.h"
#include "tests/support/CXConnection.h"
#include "tests/support/XLib.h"

namespace Tessel::Platform::Cocoa::Testing {

// Moves the real pointer of the X server the test runs on, through the
// XTEST extension (loaded at run time, tests/support/XLib.h), as a hand
// would: the windows under it get real motion events. Holds the display
// while it lives.
class CXPointer
{
public:
  CXPointer() : m_motion(Tessel::Testing::XLib::Function<Motion>("XTestFakeMotionEvent")) {}
  CXPointer(const CXPointer&) = delete;
  CXPointer& operator=(const CXPointer&) = delete;

  bool IsAvailable() const { return m_connection.IsOpen() && m_motion != nullptr; }

  // To a point of the screen's coordinates (bottom-left origin).
  void MoveTo(NSPoint screen)
  {
    if (!IsAvailable())
      return;
    const double height = [[NSScreen mainScreen] frame].size.height;
    m_motion(m_connection.Get(), -1, static_cast<int>(screen.x), static_cast<int>(height - screen.y), 0);
    // Processed by the server before returning: a query of the pointer that
    // follows (a menu popping up at the mouse) must see the new place.
    m_connection.Sync();
  }

  // To a point of the window's base coordinates.
  void MoveTo(NSWindow* window, double x, double y) { MoveTo([window convertBaseToScreen:NSMakePoint(x, y)]); }

private:
  using Motion = Tessel::Testing::XLib::TestFakeMotionEvent;

  CXDisplayLock m_lock;
  Tessel::Testing::CXConnection m_connection;
  Motion m_motion;
};

} // namespace Tessel::Platform::Cocoa::Testing
