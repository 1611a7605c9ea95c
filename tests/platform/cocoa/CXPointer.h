#pragma once

// Objective-C++ only: the X server's one pointer and one set of GNUstep
// helper daemons, shared by every test process on the display.
#import <AppKit/AppKit.h>

#include <dlfcn.h>

#include "tests/platform/cocoa/CXDisplayLock.h"

namespace Tessel::Platform::Cocoa::Testing {

// Moves the real pointer of the X server the test runs on, through the
// XTEST extension (loaded at run time: few tests need it), as a hand would:
// the windows under it get real motion events. Holds the display while it
// lives.
class CXPointer
{
public:
  CXPointer()
  {
    m_x11 = dlopen("libX11.so.6", RTLD_NOW);
    m_xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (m_x11 == nullptr || m_xtst == nullptr)
      return;
    auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(m_x11, "XOpenDisplay"));
    m_sync = reinterpret_cast<int (*)(void*, int)>(dlsym(m_x11, "XSync"));
    m_close = reinterpret_cast<int (*)(void*)>(dlsym(m_x11, "XCloseDisplay"));
    m_motion = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(m_xtst, "XTestFakeMotionEvent"));
    if (open != nullptr && m_sync != nullptr && m_close != nullptr && m_motion != nullptr)
      m_display = open(nullptr);
  }
  ~CXPointer()
  {
    if (m_display != nullptr)
      m_close(m_display);
    if (m_xtst != nullptr)
      dlclose(m_xtst);
    if (m_x11 != nullptr)
      dlclose(m_x11);
  }
  CXPointer(const CXPointer&) = delete;
  CXPointer& operator=(const CXPointer&) = delete;

  bool IsAvailable() const { return m_display != nullptr; }

  // To a point of the screen's coordinates (bottom-left origin).
  void MoveTo(NSPoint screen)
  {
    if (m_display == nullptr)
      return;
    const double height = [[NSScreen mainScreen] frame].size.height;
    m_motion(m_display, -1, static_cast<int>(screen.x), static_cast<int>(height - screen.y), 0);
    // Processed by the server before returning: a query of the pointer that
    // follows (a menu popping up at the mouse) must see the new place.
    m_sync(m_display, 0);
  }

  // To a point of the window's base coordinates.
  void MoveTo(NSWindow* window, double x, double y) { MoveTo([window convertBaseToScreen:NSMakePoint(x, y)]); }

private:
  CXDisplayLock m_lock;
  void* m_x11 = nullptr;
  void* m_xtst = nullptr;
  void* m_display = nullptr;
  int (*m_sync)(void*, int) = nullptr;
  int (*m_close)(void*) = nullptr;
  int (*m_motion)(void*, int, int, int, unsigned long) = nullptr;
};

} // namespace Tessel::Platform::Cocoa::Testing
