#pragma once

// A user's hand and eyes on an X display: the pointer and buttons go
// through the XTEST extension, and the screen's windows are found by their
// names and read for where they are and which is in front. Xlib and XTEST
// are loaded at run time (tests/support/XLib.h), as the host loads them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CXConnection.h"
#include "tests/support/PollUntil.h"
#include "tests/support/XLib.h"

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
  explicit CScreenHand(const std::string& display);
  CScreenHand(const CScreenHand&) = delete;
  CScreenHand& operator=(const CScreenHand&) = delete;

  bool IsOpen() const { return m_available; }

  // Moves once the server has taken the buttons' last presses and
  // releases: a window manager's click-to-focus grab holds the pointer
  // frozen until it lets the click through, and a motion sent meanwhile is
  // applied first, so the held click lands where the pointer went.
  void MoveTo(int x, int y);
  void Button(unsigned button, bool down);
  void Click(int x, int y, unsigned button = kLeft);
  // A click as a hand gives it: the pointer comes to rest on the point
  // first.
  void ClickAtRest(int x, int y, unsigned button = kLeft);
  // The four button events go to the server in one batch: the server stamps
  // them with its own time, and a hand paused between them (a loaded
  // machine) would otherwise make two single clicks.
  void DoubleClick(int x, int y);
  // A key named by its X keysym name ("Alt_L", "Return", "5"), pressed or
  // released; false when the display's keyboard has no such key.
  bool Key(const std::string& name, bool down);
  // Presses and releases each key in turn; false when one is missing. Each
  // key's press and release go to the server in one batch: a hand paused
  // between them for the server's auto-repeat delay (a loaded machine) would
  // hold the key, and the server would repeat it.
  bool Type(const std::vector<std::string>& names);
  // Presses and releases each key in turn, every event in one batch, as keys
  // typed at once or forwarded in a burst by a remote desktop; false when a
  // key is missing. The server takes them together and stamps them alike,
  // or nearly: stampedAlike tells whether the window with the focus met
  // every press of the keys, and the releases it met with them, stamped
  // with one time.
  bool TypeAtOnce(const std::vector<std::string>& names, bool& stampedAlike);
  // Holds the key down until the server's auto-repeat has repeated it, at
  // its rate as many times as asked and at least once however late a loaded
  // server runs, then releases it; false when the display's keyboard has no
  // such key or does not repeat it. The server repeats a held key after its
  // delay, then at each interval; the hand reads the server's clock. While
  // the key is held, whileHeld is called again and again (a look at the
  // screen as the repeats arrive).
  bool HoldKey(const std::string& name, int repeats, const std::function<void()>& whileHeld = {});
  // Counts the window's mappings from now on (another watch starts anew);
  // MapsSinceWatched answers those the server has made so far.
  void WatchMaps(XLib::Window window);
  int MapsSinceWatched();
  // A click with the modifier key held.
  bool ClickWith(const std::string& modifier, int x, int y);
  // Unless the display's keyboard has the keysym named, puts it on a key
  // the keyboard leaves empty, with Shift and without, as a user's layout
  // of another script would have it (the server's keyboard is a US one);
  // whether the keyboard then has it. A program started later reads the
  // keyboard with the key on it.
  bool AddKey(const std::string& name);

  // What the screen shows in the rectangle, as the root window gives it:
  // 0xRRGGBB words, row by row from the top; empty when it cannot be read.
  std::vector<uint32_t> Grab(const SScreenRect& rect);
  // The rectangle of the viewable window of that name (WM_NAME) on the
  // screen, found anywhere in the window tree (a window manager frames the
  // top-level windows); none when no such window is shown.
  std::optional<SScreenRect> FindWindow(const std::string& name);
  // The viewable windows of that name now, wherever they lie in the tree.
  // A later window may bear the same name (GNUstep names a menu and a
  // tool tip alike): a wait for these to go waits for them alone.
  std::vector<XLib::Window> ShownNamed(const std::string& name);
  // Whether none of the windows is shown any more.
  bool NoneShown(const std::vector<XLib::Window>& windows);

  // Whether the keyboard focus is on the window of that name or inside it.
  bool HasFocus(const std::string& name);
  // Whether the keyboard focus is on that window or inside it.
  bool HasFocus(XLib::Window window);

  // Where the window is on the screen; none when it is not shown.
  std::optional<SScreenRect> PlaceOf(XLib::Window window);

  // The window below the root (a window manager's frame, or an
  // application's own window without one) that holds the named window;
  // 0 for none.
  XLib::Window TopLevelOf(const std::string& name);
  // The viewable window below the root that is in front at the point of
  // the screen; 0 for none.
  XLib::Window TopLevelAt(int x, int y);
  // The viewable windows below the root (window managers' frames, and
  // windows without one: menus, tool tips), from the bottom up.
  std::vector<XLib::Window> TopLevels();

  // Whether the window itself has that name (WM_NAME): below the root, an
  // application's own window rather than a window manager's frame.
  bool IsNamed(XLib::Window window, const std::string& name) { return HasName(window, name); }

  // The title a top-level window shows: with a window manager, the one its
  // frame shows, the client's _NET_WM_VISIBLE_NAME (what the manager
  // writes when it shows another), else _NET_WM_NAME, else WM_NAME; without
  // one, the window's own WM_NAME. Empty for none.
  std::string TitleOf(XLib::Window topLevel);

  // Whether the window manager names the window of that name the active
  // one (_NET_ACTIVE_WINDOW), the one whose frame it draws so.
  bool IsActive(const std::string& name);

  // Whether a window manager owns the screen.
  bool HasWindowManager();

  // Moves the top-left corner of the window of that name to the point of the
  // screen, as a window manager moves it (with one, the request goes to it);
  // false when no such window is shown.
  bool MoveWindow(const std::string& name, int x, int y);

  // The buttons a window manager's frame shows on the title bar of the
  // top-level window (a frame): the frame's small square windows between
  // its top and its client's, left to right. None for a window without a
  // frame: its own top-level, which holds no window of another's.
  std::vector<SScreenRect> FrameButtons(XLib::Window topLevel);

  // Asks the window of that name to close, as a window manager's close
  // button does (WM_DELETE_WINDOW); false when no such window is shown.
  bool AskToClose(const std::string& name);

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
  unsigned CodeOf(const std::string& name);
  // The server's clock (its time stamps), in milliseconds.
  unsigned long ServerTime();
  // The buttons held down as the server has them (bit 0 the first): a
  // frozen pointer shows the ones it has not yet taken.
  unsigned ButtonsDown();
  // The window's children, from the bottom up; none when it is gone.
  std::vector<XLib::Window> ChildrenOf(XLib::Window window);
  // The window's parent; 0 when it is gone.
  XLib::Window ParentOf(XLib::Window window);
  // Whether matches holds for the window with the keyboard focus or one
  // holding it.
  bool FocusWithin(const std::function<bool(XLib::Window)>& matches);
  // The first shown window of that name, or 0.
  XLib::Window FindNamed(const std::string& name);
  // Whether the window has the property (an atom) as 8-bit text (STRING,
  // UTF8_STRING), then in text.
  bool TextProperty(XLib::Window window, unsigned long property, std::string& text);
  // Whether the window's name (WM_NAME, of whatever text type) is name.
  bool HasName(XLib::Window window, const std::string& name);
  // Calls f on each window below window, depth first, until it answers
  // true; whether one did.
  bool Walk(XLib::Window window, const std::function<bool(XLib::Window)>& f);

  CXConnection m_connection;
  XLib::Display* const m_display;
  XLib::Window m_root = 0;
  bool m_available = false;
  // The buttons this hand holds down (bit 0 the first).
  unsigned m_held = 0;
  // The keys AddKey put on the keyboard, by keysym name.
  std::map<std::string, unsigned> m_addedKeys;
  // The window whose property changes tell the server's clock; 0 until
  // needed.
  XLib::Window m_clock = 0;
  // The window whose mappings are counted, and its mappings so far.
  XLib::Window m_watched = 0;
  int m_maps = 0;
};

} // namespace Tessel::Testing
