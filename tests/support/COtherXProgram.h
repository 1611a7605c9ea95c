#pragma once

// Another program on an X display: a connection of its own (libX11 loaded
// at run time) with a small plain window, which takes the keyboard focus
// (or gives it to any window, as a window manager does) when told and tells
// what it heard of the keyboard. Include this header
// after every other: it brings Xlib's macros (None, Bool, Status).

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <string>

namespace Tessel::Testing {

class COtherXProgram
{
public:
  // On the display named (":N"; DISPLAY's when empty), with its window of
  // 40 by 40 pixels at that place of the screen. The window is kept out of
  // a window manager's hands (override-redirect): it shows there at once,
  // and takes the focus only when told.
  COtherXProgram(const std::string& display, int x, int y)
  {
    m_x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (m_x11 == nullptr || !Load())
      return;
    m_display = m_open(display.empty() ? nullptr : display.c_str());
    if (m_display == nullptr)
      return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | FocusChangeMask;
    attributes.background_pixel = 0;
    m_window = m_create(m_display, m_defaultRoot(m_display), x, y, 40, 40, 0, CopyFromParent, InputOutput,
                        nullptr, CWOverrideRedirect | CWEventMask | CWBackPixel, &attributes);
    m_map(m_display, m_window);
    m_sync(m_display, False);
  }
  ~COtherXProgram()
  {
    if (m_display != nullptr)
      m_close(m_display);
    if (m_x11 != nullptr)
      dlclose(m_x11);
  }
  COtherXProgram(const COtherXProgram&) = delete;
  COtherXProgram& operator=(const COtherXProgram&) = delete;

  bool IsOpen() const { return m_window != 0; }
  Window OwnWindow() const { return m_window; }

  // Gives its window the keyboard focus at the server's time: later than
  // any event another program has read.
  void Focus() { GiveFocus(m_window); }
  // Gives the window (any program's, or PointerRoot) the keyboard focus at
  // the server's time.
  void GiveFocus(Window window)
  {
    m_setFocus(m_display, window, RevertToPointerRoot, CurrentTime);
    m_sync(m_display, False);
    Read();
  }
  bool HasFocus()
  {
    Window focus = 0;
    int revert = 0;
    m_getFocus(m_display, &focus, &revert);
    return focus == m_window;
  }

  // While its window has the focus: whether another client holds the
  // keyboard grabbed (the window heard its focus go to the grab, or got
  // the focus while the grab was held), up to the events read now.
  bool SeesTheKeyboardGrabbed()
  {
    Read();
    return m_grabbed;
  }
  // How many grabs of the keyboard it has seen so far, of those that began
  // while its window had the focus or held when it got it.
  int GrabsSeen()
  {
    Read();
    return m_grabs;
  }
  // Whether another client holds the keyboard grabbed: a grab of its own
  // is refused (one it gets is let go at once).
  bool KeyboardIsGrabbed()
  {
    const int result = m_grab(m_display, m_window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (result == GrabSuccess)
      m_ungrab(m_display, CurrentTime);
    m_sync(m_display, False);
    return result == AlreadyGrabbed;
  }
  // The keys pressed in its window so far.
  int KeysTaken()
  {
    Read();
    return m_keys;
  }

private:
  // Takes every event the server sent so far.
  void Read()
  {
    m_sync(m_display, False);
    while (m_pending(m_display) > 0)
    {
      XEvent event;
      m_next(m_display, &event);
      if (event.type == KeyPress)
        ++m_keys;
      else if ((event.type == FocusOut && event.xfocus.mode == NotifyGrab) ||
               (event.type == FocusIn && event.xfocus.mode == NotifyWhileGrabbed))
      {
        m_grabs += m_grabbed ? 0 : 1;
        m_grabbed = true;
      }
      else if (event.type == FocusIn)
        m_grabbed = false;
    }
  }

  template <typename T>
  bool Find(const char* name, T& function)
  {
    function = reinterpret_cast<T>(dlsym(m_x11, name));
    return function != nullptr;
  }

  bool Load()
  {
    return Find("XOpenDisplay", m_open) && Find("XCloseDisplay", m_close) &&
           Find("XDefaultRootWindow", m_defaultRoot) && Find("XCreateWindow", m_create) &&
           Find("XMapWindow", m_map) && Find("XSync", m_sync) && Find("XSetInputFocus", m_setFocus) &&
           Find("XGetInputFocus", m_getFocus) && Find("XPending", m_pending) && Find("XNextEvent", m_next) &&
           Find("XGrabKeyboard", m_grab) && Find("XUngrabKeyboard", m_ungrab);
  }

  void* m_x11 = nullptr;
  Display* m_display = nullptr;
  Window m_window = 0;
  int m_keys = 0;
  int m_grabs = 0;
  bool m_grabbed = false;
  decltype(&XOpenDisplay) m_open = nullptr;
  decltype(&XCloseDisplay) m_close = nullptr;
  decltype(&XDefaultRootWindow) m_defaultRoot = nullptr;
  decltype(&XCreateWindow) m_create = nullptr;
  decltype(&XMapWindow) m_map = nullptr;
  decltype(&XSync) m_sync = nullptr;
  decltype(&XSetInputFocus) m_setFocus = nullptr;
  decltype(&XGetInputFocus) m_getFocus = nullptr;
  decltype(&XPending) m_pending = nullptr;
  decltype(&XNextEvent) m_next = nullptr;
  decltype(&XGrabKeyboard) m_grab = nullptr;
  decltype(&XUngrabKeyboard) m_ungrab = nullptr;
};

} // namespace Tessel::Testing
