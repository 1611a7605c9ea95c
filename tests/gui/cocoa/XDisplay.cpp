/*
 * Moves the pointer and reads the screen size over one Xlib connection, opened on first use; the
 * display lock needs no connection, only an flock on a file in /tmp.
 */
#include "tests/gui/cocoa/XDisplay.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace Tessel::GUI::Testing {

namespace {

// The test's own connection, opened once and kept for the process.
Display* GetDisplay()
{
  static Display* display = XOpenDisplay(nullptr);
  return display;
}

} // namespace

bool MoveXPointer(int x, int y)
{
  Display* display = GetDisplay();
  if (display == nullptr)
    return false;
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
  // The warp only sits in Xlib's buffer until this sends it and waits for the server to handle it.
  XSync(display, False);
  return true;
}

int GetXScreenWidth()
{
  Display* display = GetDisplay();
  return display == nullptr ? 0 : DisplayWidth(display, DefaultScreen(display));
}

int GetXScreenHeight()
{
  Display* display = GetDisplay();
  return display == nullptr ? 0 : DisplayHeight(display, DefaultScreen(display));
}

CXDisplayLock::CXDisplayLock()
{
  const char* name = std::getenv("DISPLAY");
  // DISPLAY ":1" gives /tmp/tessel-x-display-:1.lock.
  const std::string path = std::string("/tmp/tessel-x-display-") + (name != nullptr ? name : "") + ".lock";
  // Close-on-exec keeps programs started meanwhile from inheriting the descriptor and holding the
  // lock past this scope.
  m_file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_file >= 0)
    flock(m_file, LOCK_EX);
}

CXDisplayLock::~CXDisplayLock()
{
  // Closing the descriptor drops the lock; the file stays for the next taker.
  if (m_file >= 0)
    close(m_file);
}

} // namespace Tessel::GUI::Testing
