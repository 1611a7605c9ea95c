#pragma once

// Another program on an X display: a connection of its own (Xlib loaded at
// run time, XLib.h) with a small plain window, which takes the keyboard
// focus (or gives it to any window, as a window manager does) when told and
// tells what it heard of the keyboard.

#include <string>

#include "tests/support/CXConnection.h"
#include "tests/support/XLib.h"

namespace Tessel::Testing {

class COtherXProgram
{
public:
  // On the display named (":N"; DISPLAY's when empty), with its window of
  // 40 by 40 pixels at that place of the screen. The window is kept out of
  // a window manager's hands (override-redirect): it shows there at once,
  // and takes the focus only when told.
  COtherXProgram(const std::string& display, int x, int y);
  COtherXProgram(const COtherXProgram&) = delete;
  COtherXProgram& operator=(const COtherXProgram&) = delete;

  bool IsOpen() const { return m_window != 0; }
  XLib::Window OwnWindow() const { return m_window; }

  // Gives its window the keyboard focus at the server's time: later than
  // any event another program has read.
  void Focus() { GiveFocus(m_window); }
  // Gives the window (any program's, or PointerRoot) the keyboard focus at
  // the server's time.
  void GiveFocus(XLib::Window window);
  bool HasFocus();

  // While its window has the focus: whether another client holds the
  // keyboard grabbed (the window heard its focus go to the grab, or got
  // the focus while the grab was held), up to the events read now.
  bool SeesTheKeyboardGrabbed();
  // How many grabs of the keyboard it has seen so far, of those that began
  // while its window had the focus or held when it got it.
  int GrabsSeen();
  // Whether another client holds the keyboard grabbed: a grab of its own
  // is refused (one it gets is let go at once).
  bool KeyboardIsGrabbed();
  // The keys pressed in its window so far.
  int KeysTaken();

private:
  // Takes every event the server sent so far.
  void Read();

  CXConnection m_connection;
  XLib::Window m_window = 0;
  int m_keys = 0;
  int m_grabs = 0;
  bool m_grabbed = false;
};

} // namespace Tessel::Testing
