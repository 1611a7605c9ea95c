#pragma once

// Objective-C++ only: the X server's one pointer and keyboard and one set
// of GNUstep helper daemons, shared by every test process on the display.
#import <AppKit/AppKit.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/cocoa/CXDisplayLock.h"
#include "tests/support/AloneTests.h"
#include "tests/support/CXConnection.h"
#include "tests/support/XLib.h"

namespace Tessel::Platform::Cocoa::Testing {

// Moves the real pointer of the X server the test runs on, and types on its
// keyboard, through the XTEST extension (loaded at run time,
// tests/support/XLib.h), as a hand would: the windows under it get real
// motion events. Holds the display while it lives.
//
// Only a test that CTest runs alone may move it ("...RealPointer..." or
// "...RealFocus..." in its name, tests/support/AloneTests.h): those run
// each on a display of their own (cmake/DiscoverSuites.cmake). The lock keeps
// other processes' pointers off the display, not their windows: on the
// shared display one of them could lie under the pointer or be made key,
// a failure met only when the two ran at once.
class CXPointer
{
public:
  // In a program that runs no tests (a benchmark, on a display of its own).
  struct SOutsideTests
  {
  };

  explicit CXPointer(SOutsideTests) : m_motion(Tessel::Testing::XLib::Function<Motion>("XTestFakeMotionEvent")) {}

  CXPointer() : CXPointer(SOutsideTests{})
  {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr)
      return;
    const std::string name = std::string(test->test_suite_name()) + "." + test->name();
    if (!Tessel::Testing::RunsAlone(name))
      ADD_FAILURE() << name << " moves the display's one pointer: name it " << Tessel::Testing::AloneTestMarks()
                    << " to run it on a display of its own";
  }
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

  // Presses or releases the left button where the pointer is, as a hand
  // does: the press goes where the server sends it (the window under the
  // pointer, or one that grabbed it).
  void LeftButton(bool down)
  {
    static const auto button =
      Tessel::Testing::XLib::Function<Tessel::Testing::XLib::TestFakeButtonEvent>("XTestFakeButtonEvent");
    if (!IsAvailable() || button == nullptr)
      return;
    button(m_connection.Get(), 1, down ? 1 : 0, 0);
    m_connection.Sync();
  }

  // Presses and releases the key of the keysym named ("Escape", "d") on the
  // server's keyboard, as a hand types it: the keys go where the server
  // sends them (the window with the focus, or one that grabbed the
  // keyboard). False when the keyboard has no such key.
  bool Type(const char* name)
  {
    namespace XLib = Tessel::Testing::XLib;
    const auto keysym = XLib::Function<XLib::StringToKeysym>("XStringToKeysym");
    const auto keycode = XLib::Function<XLib::KeysymToKeycode>("XKeysymToKeycode");
    const auto key = XLib::Function<XLib::TestFakeKeyEvent>("XTestFakeKeyEvent");
    if (!IsAvailable() || keysym == nullptr || keycode == nullptr || key == nullptr)
      return false;
    const XLib::KeyCode code = keycode(m_connection.Get(), keysym(name));
    if (code == 0)
      return false;
    key(m_connection.Get(), code, 1, 0);
    key(m_connection.Get(), code, 0, 0);
    m_connection.Sync();
    return true;
  }

private:
  using Motion = Tessel::Testing::XLib::TestFakeMotionEvent;

  CXDisplayLock m_lock;
  Tessel::Testing::CXConnection m_connection;
  Motion m_motion;
};

} // namespace Tessel::Platform::Cocoa::Testing
