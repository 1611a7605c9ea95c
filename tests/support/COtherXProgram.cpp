/*
 * Plays a second X client whose small window reports key presses and focus changes. The
 * constructor makes the window only when the connection opened and the Xlib calls were found; the
 * methods that talk to the server rely on both. The key and grab state changes only in Read, so
 * the methods that return it read first, while HasFocus and KeyboardIsGrabbed ask the server
 * directly.
 */
#include "tests/support/COtherXProgram.h"

#include <X11/Xlib.h>

namespace Tessel::Testing {

namespace {

// The calls the program makes, found once for the process.
struct SOtherXProgramCalls
{
  SOtherXProgramCalls()
  {
    using XLib::Find;
    // The chain stops at the first call not found, leaving complete false and the later pointers
    // null.
    complete = Find("XDefaultRootWindow", defaultRoot) && Find("XCreateWindow", create) &&
               Find("XMapWindow", map) && Find("XSetInputFocus", setFocus) && Find("XGetInputFocus", getFocus) &&
               Find("XPending", pending) && Find("XNextEvent", next) && Find("XGrabKeyboard", grab) &&
               Find("XUngrabKeyboard", ungrab);
  }

  bool complete = false;
  decltype(&XDefaultRootWindow) defaultRoot = nullptr;
  decltype(&XCreateWindow) create = nullptr;
  decltype(&XMapWindow) map = nullptr;
  decltype(&XSetInputFocus) setFocus = nullptr;
  decltype(&XGetInputFocus) getFocus = nullptr;
  decltype(&XPending) pending = nullptr;
  decltype(&XNextEvent) next = nullptr;
  decltype(&XGrabKeyboard) grab = nullptr;
  decltype(&XUngrabKeyboard) ungrab = nullptr;
};

const SOtherXProgramCalls& X()
{
  static const SOtherXProgramCalls calls;
  return calls;
}

} // namespace

COtherXProgram::COtherXProgram(const std::string& display, int x, int y) : m_connection(display)
{
  Display* server = m_connection.Get();
  if (server == nullptr || !X().complete)
    return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = KeyPressMask | FocusChangeMask;
  attributes.background_pixel = 0;
  m_window = X().create(server, X().defaultRoot(server), x, y, 40, 40, 0, CopyFromParent, InputOutput, nullptr,
                        CWOverrideRedirect | CWEventMask | CWBackPixel, &attributes);
  X().map(server, m_window);
  m_connection.Sync();
}

void COtherXProgram::GiveFocus(Window window)
{
  X().setFocus(m_connection.Get(), window, RevertToPointerRoot, CurrentTime);
  m_connection.Sync();
  Read();
}

bool COtherXProgram::HasFocus()
{
  Window focus = 0;
  int revert = 0;
  X().getFocus(m_connection.Get(), &focus, &revert);
  // A grab does not move the focus itself, so this stays true while another client holds the
  // keyboard.
  return focus == m_window;
}

bool COtherXProgram::SeesTheKeyboardGrabbed()
{
  Read();
  return m_grabbed;
}

int COtherXProgram::GrabsSeen()
{
  Read();
  return m_grabs;
}

bool COtherXProgram::KeyboardIsGrabbed()
{
  const int result =
    X().grab(m_connection.Get(), m_window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (result == GrabSuccess)
    X().ungrab(m_connection.Get(), CurrentTime);
  m_connection.Sync();
  // Other refusals, such as GrabNotViewable, do not count as a grab by another client.
  return result == AlreadyGrabbed;
}

int COtherXProgram::KeysTaken()
{
  Read();
  return m_keys;
}

void COtherXProgram::Read()
{
  m_connection.Sync();
  // XNextEvent blocks on an empty queue, hence the check before each call.
  while (X().pending(m_connection.Get()) > 0)
  {
    XEvent event;
    X().next(m_connection.Get(), &event);
    if (event.type == KeyPress)
      ++m_keys;
    else if ((event.type == FocusOut && event.xfocus.mode == NotifyGrab) ||
             (event.type == FocusIn && event.xfocus.mode == NotifyWhileGrabbed))
    {
      // Counts only the change from free to grabbed: a grab seen twice adds 1, and the next one
      // adds again only after an ordinary FocusIn has cleared m_grabbed.
      m_grabs += m_grabbed ? 0 : 1;
      m_grabbed = true;
    }
    else if (event.type == FocusIn)
      m_grabbed = false;
  }
}

} // namespace Tessel::Testing
