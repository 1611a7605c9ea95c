#pragma once

#include <cstdint>

namespace Tessel::Platform::Cocoa {

// A user's hand on an X display, through the XTEST extension (libXtst,
// loaded at run time): the pointer moves, buttons and keys go down and up,
// and the X server sends the windows what real devices would. Given the
// connection the application reads its events from, every event the input
// causes has reached that connection once Sync returns.
//
// Threads: the thread that reads the connection's events (the main thread,
// whose run loop GNUstep drives); an X connection is not shared between
// threads.
class CXTestInput
{
public:
  enum EButton : unsigned
  {
    kLeft = 1,
    kRight = 3,
    kWheelUp = 4,
    kWheelDown = 5,
  };
  enum EKey : unsigned
  {
    kShiftKey,
    kControlKey,
    kAltKey,
  };

  // display: the application's X connection (an X11 Display*).
  explicit CXTestInput(void* display);
  ~CXTestInput();
  CXTestInput(const CXTestInput&) = delete;
  CXTestInput& operator=(const CXTestInput&) = delete;

  // Whether the libraries load and the display has XTEST.
  bool IsAvailable() const { return m_available; }

  // To a point of the screen, from its top-left corner.
  void MoveTo(int x, int y);
  void Button(unsigned button, bool down);
  void Key(EKey key, bool down);
  // Waits until the server has handled everything sent.
  void Sync();
  // Whether events have arrived that the application has not taken yet.
  bool HasUnreadEvents();

private:
  void* m_display;
  void* m_x11 = nullptr;
  void* m_xtst = nullptr;
  bool m_available = false;
  int (*m_motion)(void*, int, int, int, unsigned long) = nullptr;
  int (*m_button)(void*, unsigned, int, unsigned long) = nullptr;
  int (*m_key)(void*, unsigned, int, unsigned long) = nullptr;
  unsigned char (*m_keycode)(void*, unsigned long) = nullptr;
  int (*m_sync)(void*, int) = nullptr;
  int (*m_queued)(void*, int) = nullptr;
};

} // namespace Tessel::Platform::Cocoa
