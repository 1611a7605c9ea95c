#pragma once

// A user's hand and eyes on an X display: the pointer and buttons go
// through the XTEST extension, and the screen's windows are found by their
// names and read for where they are and which is in front. libX11 and libXtst
// are loaded at run time, as the host loads them. Include this header after
// every other: Xlib's macros (None, Bool, Status) would meet later headers.

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PollUntil.h"

namespace Tessel::Testing {

// A rectangle of the screen, from its top-left corner.
struct SScreenRect
{
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class CScreenHand
{
public:
  enum EButton : unsigned
  {
    kLeft = 1,
    kRight = 3,
    // A notch of the wheel away from the user (X's fourth button).
    kWheelUp = 4,
  };

  // Connects to the display named (":N"); IsOpen tells whether it did and
  // whether the display takes XTEST input.
  explicit CScreenHand(const std::string& display)
  {
    m_x11 = dlopen("libX11.so.6", RTLD_NOW);
    m_xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (m_x11 == nullptr || m_xtst == nullptr || !Load())
      return;
    m_display = m_open(display.c_str());
    if (m_display == nullptr)
      return;
    // Windows come and go while they are looked at: an error about one that
    // went is no reason to end the test.
    m_setErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int event = 0, error = 0, major = 0, minor = 0;
    m_root = m_defaultRoot(m_display);
    m_available = m_query(m_display, &event, &error, &major, &minor) != 0;
  }
  ~CScreenHand()
  {
    if (m_display != nullptr)
      m_close(m_display);
  }
  CScreenHand(const CScreenHand&) = delete;
  CScreenHand& operator=(const CScreenHand&) = delete;

  bool IsOpen() const { return m_available; }

  // Moves once the server has taken the buttons' last presses and
  // releases: a window manager's click-to-focus grab holds the pointer
  // frozen until it lets the click through, and a motion sent meanwhile is
  // applied first, so the held click lands where the pointer went.
  void MoveTo(int x, int y)
  {
    WaitFor([&] { return ButtonsDown() == m_held; }, std::chrono::seconds(30));
    m_motion(m_display, -1, x, y, 0);
    m_sync(m_display, False);
  }
  void Button(unsigned button, bool down)
  {
    m_button(m_display, button, down ? True : False, 0);
    m_sync(m_display, False);
    if (button >= 1 && button <= 5)
      m_held = down ? m_held | ButtonBit(button) : m_held & ~ButtonBit(button);
  }
  void Click(int x, int y, unsigned button = kLeft)
  {
    MoveTo(x, y);
    Button(button, true);
    Button(button, false);
  }
  // A click as a hand gives it: the pointer comes to rest on the point
  // first.
  void ClickAtRest(int x, int y, unsigned button = kLeft)
  {
    MoveTo(x - 1, y);
    Click(x, y, button);
  }
  // The four button events go to the server in one batch: the server stamps
  // them with its own time, and a hand paused between them (a loaded
  // machine) would otherwise make two single clicks.
  void DoubleClick(int x, int y)
  {
    MoveTo(x, y);
    for (int press = 0; press < 2; ++press)
    {
      m_button(m_display, kLeft, True, 0);
      m_button(m_display, kLeft, False, 0);
    }
    m_sync(m_display, False);
  }
  // A key named by its X keysym name ("Alt_L", "Return", "5"), pressed or
  // released; false when the display's keyboard has no such key.
  bool Key(const std::string& name, bool down)
  {
    const KeyCode code = CodeOf(name);
    if (code == 0)
      return false;
    m_key(m_display, code, down ? True : False, 0);
    m_sync(m_display, False);
    return true;
  }
  // Presses and releases each key in turn; false when one is missing. Each
  // key's press and release go to the server in one batch: a hand paused
  // between them for the server's auto-repeat delay (a loaded machine) would
  // hold the key, and the server would repeat it.
  bool Type(const std::vector<std::string>& names)
  {
    for (const std::string& name : names)
    {
      const KeyCode code = CodeOf(name);
      if (code == 0)
        return false;
      m_key(m_display, code, True, 0);
      m_key(m_display, code, False, 0);
      m_sync(m_display, False);
    }
    return true;
  }
  // A click with the modifier key held.
  bool ClickWith(const std::string& modifier, int x, int y)
  {
    MoveTo(x, y);
    if (!Key(modifier, true))
      return false;
    Button(kLeft, true);
    Button(kLeft, false);
    return Key(modifier, false);
  }

  // What the screen shows in the rectangle, as the root window gives it:
  // 0xRRGGBB words, row by row from the top; empty when it cannot be read.
  std::vector<uint32_t> Grab(const SScreenRect& rect)
  {
    std::vector<uint32_t> words;
    XImage* image =
      m_getImage(m_display, m_root, rect.x, rect.y, static_cast<unsigned>(rect.width),
                 static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (image == nullptr)
      return words;
    words.reserve(static_cast<std::size_t>(rect.width) * rect.height);
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x)
        words.push_back(static_cast<uint32_t>(image->f.get_pixel(image, x, y)) & 0xFFFFFFu);
    image->f.destroy_image(image);
    return words;
  }
  // The rectangle of the viewable window of that name (WM_NAME) on the
  // screen, found anywhere in the window tree (a window manager frames the
  // top-level windows); none when no such window is shown.
  std::optional<SScreenRect> FindWindow(const std::string& name)
  {
    std::optional<SScreenRect> found;
    Walk(m_root, [&](Window window) {
      if (!HasName(window, name))
        return false;
      found = PlaceOf(window);
      return found.has_value();
    });
    return found;
  }

  // Whether the keyboard focus is on the window of that name or inside it.
  bool HasFocus(const std::string& name)
  {
    return FocusWithin([&](Window window) { return HasName(window, name); });
  }
  // Whether the keyboard focus is on that window or inside it.
  bool HasFocus(Window window)
  {
    return FocusWithin([&](Window on) { return on == window; });
  }

  // Where the window is on the screen; none when it is not shown.
  std::optional<SScreenRect> PlaceOf(Window window)
  {
    XWindowAttributes attributes;
    if (window == 0 || m_attributes(m_display, window, &attributes) == 0 || attributes.map_state != IsViewable)
      return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    m_translate(m_display, window, m_root, 0, 0, &x, &y, &child);
    return SScreenRect{x, y, attributes.width, attributes.height};
  }

  // The window below the root (a window manager's frame, or an
  // application's own window without one) that holds the named window;
  // 0 for none.
  Window TopLevelOf(const std::string& name)
  {
    Window found = 0;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (m_queryTree(m_display, m_root, &rootReturn, &parent, &children, &n) == 0)
      return 0;
    for (unsigned i = 0; i < n && found == 0; ++i)
    {
      const auto named = [&](Window window) { return HasName(window, name); };
      if (named(children[i]) || Walk(children[i], named))
        found = children[i];
    }
    if (children != nullptr)
      m_free(children);
    return found;
  }

  // The viewable window below the root that is in front at the point of
  // the screen; 0 for none.
  Window TopLevelAt(int x, int y)
  {
    Window found = 0;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (m_queryTree(m_display, m_root, &rootReturn, &parent, &children, &n) == 0)
      return 0;
    // The tree lists them from the bottom up.
    for (unsigned i = n; found == 0 && i-- > 0;)
    {
      XWindowAttributes attributes;
      if (m_attributes(m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
          x >= attributes.x && y >= attributes.y && x < attributes.x + attributes.width + 2 * attributes.border_width &&
          y < attributes.y + attributes.height + 2 * attributes.border_width)
        found = children[i];
    }
    if (children != nullptr)
      m_free(children);
    return found;
  }

  // The viewable windows below the root (window managers' frames, and
  // windows without one: menus, tool tips), from the bottom up.
  std::vector<Window> TopLevels()
  {
    std::vector<Window> shown;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (m_queryTree(m_display, m_root, &rootReturn, &parent, &children, &n) == 0)
      return shown;
    for (unsigned i = 0; i < n; ++i)
    {
      XWindowAttributes attributes;
      if (m_attributes(m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
        shown.push_back(children[i]);
    }
    if (children != nullptr)
      m_free(children);
    return shown;
  }

  // The title a top-level window shows: with a window manager, the one its
  // frame shows, the client's _NET_WM_VISIBLE_NAME (what the manager
  // writes when it shows another), else _NET_WM_NAME, else WM_NAME; without
  // one, the window's own WM_NAME. Empty for none.
  std::string TitleOf(Window topLevel)
  {
    std::string title;
    const auto read = [&](Window window) {
      for (const char* property : {"_NET_WM_VISIBLE_NAME", "_NET_WM_NAME", "WM_NAME"})
        if (TextProperty(window, m_internAtom(m_display, property, False), title))
          return true;
      return false;
    };
    if (!read(topLevel))
      Walk(topLevel, read);
    return title;
  }

  // Whether the window manager names the window of that name the active
  // one (_NET_ACTIVE_WINDOW), the one whose frame it draws so.
  bool IsActive(const std::string& name)
  {
    const Atom active = m_internAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (m_getProperty(m_display, m_root, active, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                      &data) != Success ||
        data == nullptr)
      return false;
    const Window window = format == 32 && count == 1 ? *reinterpret_cast<Window*>(data) : 0;
    m_free(data);
    return window != 0 && HasName(window, name);
  }

  // Whether a window manager owns the screen.
  bool HasWindowManager()
  {
    const Atom selection = m_internAtom(m_display, "WM_S0", False);
    return selection != 0 && m_selectionOwner(m_display, selection) != 0;
  }

  // Moves the top-left corner of the window of that name to the point of the
  // screen, as a window manager moves it (with one, the request goes to it);
  // false when no such window is shown.
  bool MoveWindow(const std::string& name, int x, int y)
  {
    const Window target = FindNamed(name);
    if (target == 0)
      return false;
    m_moveWindow(m_display, target, x, y);
    m_sync(m_display, False);
    return true;
  }

  // Asks the window of that name to close, as a window manager's close
  // button does (WM_DELETE_WINDOW); false when no such window is shown.
  bool AskToClose(const std::string& name)
  {
    const Window target = FindNamed(name);
    if (target == 0)
      return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = m_internAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_internAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    m_sendEvent(m_display, target, False, NoEventMask, &event);
    m_sync(m_display, False);
    return true;
  }

  // Polls the condition until it holds or the deadline passes; whether it
  // held. The screen's pixels and the windows' places announce nothing a
  // test could wait on.
  static bool WaitFor(const std::function<bool()>& condition,
                      std::chrono::milliseconds deadline = std::chrono::milliseconds(90000))
  {
    return PollUntil(condition, deadline, std::chrono::milliseconds(20));
  }

private:
  static unsigned ButtonBit(unsigned button) { return 1u << (button - 1); }
  // The key of the keysym name on the display's keyboard; 0 when none.
  KeyCode CodeOf(const std::string& name)
  {
    const KeySym symbol = m_keysym(name.c_str());
    return symbol == NoSymbol ? 0 : m_keycode(m_display, symbol);
  }
  // The buttons held down as the server has them (bit 0 the first): a
  // frozen pointer shows the ones it has not yet taken.
  unsigned ButtonsDown()
  {
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    if (m_queryPointer(m_display, m_root, &root, &child, &rootX, &rootY, &x, &y, &mask) == 0)
      return m_held;
    return (mask >> 8) & 0x1Fu;  // Button1Mask is 1 << 8
  }

  // Whether matches holds for the window with the keyboard focus or one
  // holding it.
  bool FocusWithin(const std::function<bool(Window)>& matches)
  {
    Window focus = 0;
    int revert = 0;
    m_getFocus(m_display, &focus, &revert);
    while (focus != 0 && focus != m_root && focus != PointerRoot)
    {
      if (matches(focus))
        return true;
      Window rootReturn = 0, parent = 0;
      Window* children = nullptr;
      unsigned n = 0;
      if (m_queryTree(m_display, focus, &rootReturn, &parent, &children, &n) == 0)
        return false;
      if (children != nullptr)
        m_free(children);
      focus = parent;
    }
    return false;
  }

  // The first shown window of that name, or 0.
  Window FindNamed(const std::string& name)
  {
    Window target = 0;
    Walk(m_root, [&](Window window) {
      const bool match = HasName(window, name);
      if (match)
        target = window;
      return match;
    });
    return target;
  }

  template <typename T>
  bool Find(void* library, const char* name, T& function)
  {
    function = reinterpret_cast<T>(dlsym(library, name));
    return function != nullptr;
  }

  bool Load()
  {
    return Find(m_x11, "XOpenDisplay", m_open) && Find(m_x11, "XCloseDisplay", m_close) &&
           Find(m_x11, "XDefaultRootWindow", m_defaultRoot) && Find(m_x11, "XSync", m_sync) &&
           Find(m_x11, "XQueryTree", m_queryTree) && Find(m_x11, "XFree", m_free) &&
           Find(m_x11, "XGetWindowProperty", m_getProperty) && Find(m_x11, "XMoveWindow", m_moveWindow) &&
           Find(m_x11, "XSetErrorHandler", m_setErrorHandler) && Find(m_x11, "XGetWindowAttributes", m_attributes) &&
           Find(m_x11, "XTranslateCoordinates", m_translate) && Find(m_x11, "XInternAtom", m_internAtom) &&
           Find(m_x11, "XGetSelectionOwner", m_selectionOwner) && Find(m_x11, "XSendEvent", m_sendEvent) &&
           Find(m_xtst, "XTestQueryExtension", m_query) && Find(m_xtst, "XTestFakeMotionEvent", m_motion) &&
           Find(m_xtst, "XTestFakeButtonEvent", m_button) && Find(m_x11, "XGetImage", m_getImage) &&
           Find(m_x11, "XStringToKeysym", m_keysym) && Find(m_x11, "XKeysymToKeycode", m_keycode) &&
           Find(m_xtst, "XTestFakeKeyEvent", m_key) && Find(m_x11, "XGetInputFocus", m_getFocus) &&
           Find(m_x11, "XQueryPointer", m_queryPointer);
  }

  // Whether the window has the property as 8-bit text (STRING,
  // UTF8_STRING), then in text.
  bool TextProperty(Window window, Atom property, std::string& text)
  {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (property == 0 || m_getProperty(m_display, window, property, 0, 256, False, AnyPropertyType, &type, &format,
                                       &count, &after, &data) != Success ||
        data == nullptr)
      return false;
    const bool found = format == 8;
    if (found)
      text.assign(reinterpret_cast<char*>(data), count);
    m_free(data);
    return found;
  }

  // Whether the window's name (WM_NAME, of whatever text type) is name.
  bool HasName(Window window, const std::string& name)
  {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom wmName = 39;  // XA_WM_NAME
    if (m_getProperty(m_display, window, wmName, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                      &data) != Success ||
        data == nullptr)
      return false;
    const bool match = format == 8 && std::string(reinterpret_cast<char*>(data), count) == name;
    m_free(data);
    return match;
  }

  // Calls f on each window below window, depth first, until it answers
  // true; whether one did.
  bool Walk(Window window, const std::function<bool(Window)>& f)
  {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (m_queryTree(m_display, window, &rootReturn, &parent, &children, &n) == 0)
      return false;
    bool done = false;
    for (unsigned i = n; !done && i-- > 0;)
      done = f(children[i]) || Walk(children[i], f);
    if (children != nullptr)
      m_free(children);
    return done;
  }

  void* m_x11 = nullptr;
  void* m_xtst = nullptr;
  Display* m_display = nullptr;
  Window m_root = 0;
  bool m_available = false;
  // The buttons this hand holds down (bit 0 the first).
  unsigned m_held = 0;
  decltype(&XOpenDisplay) m_open = nullptr;
  decltype(&XCloseDisplay) m_close = nullptr;
  decltype(&XDefaultRootWindow) m_defaultRoot = nullptr;
  decltype(&XSync) m_sync = nullptr;
  decltype(&XQueryTree) m_queryTree = nullptr;
  decltype(&XFree) m_free = nullptr;
  decltype(&XGetWindowProperty) m_getProperty = nullptr;
  decltype(&XMoveWindow) m_moveWindow = nullptr;
  decltype(&XSetErrorHandler) m_setErrorHandler = nullptr;
  decltype(&XGetWindowAttributes) m_attributes = nullptr;
  decltype(&XTranslateCoordinates) m_translate = nullptr;
  decltype(&XInternAtom) m_internAtom = nullptr;
  decltype(&XGetSelectionOwner) m_selectionOwner = nullptr;
  decltype(&XSendEvent) m_sendEvent = nullptr;
  Bool (*m_query)(Display*, int*, int*, int*, int*) = nullptr;
  int (*m_motion)(Display*, int, int, int, unsigned long) = nullptr;
  int (*m_button)(Display*, unsigned, Bool, unsigned long) = nullptr;
  decltype(&XGetImage) m_getImage = nullptr;
  decltype(&XQueryPointer) m_queryPointer = nullptr;
  decltype(&XStringToKeysym) m_keysym = nullptr;
  decltype(&XKeysymToKeycode) m_keycode = nullptr;
  int (*m_key)(Display*, unsigned, Bool, unsigned long) = nullptr;
  decltype(&XGetInputFocus) m_getFocus = nullptr;
};

} // namespace Tessel::Testing
