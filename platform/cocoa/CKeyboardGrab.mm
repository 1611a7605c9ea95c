#include "platform/cocoa/CKeyboardGrab.h"

#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {

using XBackEnd::Function;

CKeyboardGrab::CKeyboardGrab(NSWindow* window)
{
  Display* display = XBackEnd::TheDisplay();
  const Window x = window != nil && [window windowNumber] > 0 ? XBackEnd::XWindowOf(window) : 0;
  const auto grab = Function<decltype(&XGrabKeyboard)>("XGrabKeyboard");
  const auto ungrab = Function<decltype(&XUngrabKeyboard)>("XUngrabKeyboard");
  if (display == nullptr || x == 0 || grab == nullptr || ungrab == nullptr)
    return;
  // Keys reported to the window itself (not to this program's window with
  // the focus), at the server's time: never older than its last grab.
  m_held = grab(display, x, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
}

CKeyboardGrab::~CKeyboardGrab()
{
  if (!m_held)
    return;
  Display* display = XBackEnd::TheDisplay();
  Function<decltype(&XUngrabKeyboard)>("XUngrabKeyboard")(display, CurrentTime);
  // Sent now: the program may wait for its next event a long time.
  if (const auto flush = Function<decltype(&XFlush)>("XFlush"))
    flush(display);
}

} // namespace Tessel::Platform::Cocoa
