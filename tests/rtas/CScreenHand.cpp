/*
 * Plays a user's hand on an X display: it sends pointer and key events through the XTest
 * extension, and reads back windows, titles, focus, pixels and the server's clock. Calls go
 * through one table of Xlib functions looked up at run time, so nothing works before that table is
 * complete and the display open. Windows are found by walking the tree below the root, and places
 * are given in root coordinates. The buttons the hand holds and the keys it added to the keyboard
 * map are remembered between calls, because later moves and key look-ups depend on them.
 */
#include "tests/rtas/CScreenHand.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace Tessel::Testing {

namespace {

// The calls the hand makes, found once for the process.
struct SScreenHandCalls
{
  SScreenHandCalls()
  {
    using XLib::Find;
    // The chain stops at the first function not found and leaves the later pointers null, so the
    // table may be used only when complete is true. A call added to the struct needs its look-up
    // here too.
    complete = Find("XDefaultRootWindow", defaultRoot) && Find("XQueryTree", queryTree) && Find("XFree", free) &&
               Find("XGetWindowProperty", getProperty) && Find("XMoveWindow", moveWindow) &&
               Find("XSetErrorHandler", setErrorHandler) && Find("XGetWindowAttributes", attributes) &&
               Find("XTranslateCoordinates", translate) && Find("XInternAtom", internAtom) &&
               Find("XGetSelectionOwner", selectionOwner) && Find("XSendEvent", sendEvent) &&
               Find("XGetImage", getImage) && Find("XStringToKeysym", keysym) &&
               Find("XKeysymToKeycode", keycode) && Find("XDisplayKeycodes", keycodeRange) &&
               Find("XGetKeyboardMapping", getKeyboardMapping) &&
               Find("XChangeKeyboardMapping", changeKeyboardMapping) && Find("XGetInputFocus", getFocus) &&
               Find("XQueryPointer", queryPointer) && Find("XTestQueryExtension", query) &&
               Find("XTestFakeMotionEvent", motion) && Find("XTestFakeButtonEvent", button) &&
               Find("XTestFakeKeyEvent", key) && Find("XGetKeyboardControl", keyboardControl) &&
               Find("XkbGetAutoRepeatRate", repeatRate) && Find("XCreateSimpleWindow", createWindow) &&
               Find("XSelectInput", selectInput) && Find("XChangeProperty", changeProperty) &&
               Find("XWindowEvent", windowEvent) && Find("XCheckWindowEvent", checkWindowEvent);
  }

  bool complete = false;
  decltype(&XDefaultRootWindow) defaultRoot = nullptr;
  decltype(&XQueryTree) queryTree = nullptr;
  decltype(&XFree) free = nullptr;
  decltype(&XGetWindowProperty) getProperty = nullptr;
  decltype(&XMoveWindow) moveWindow = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&XGetWindowAttributes) attributes = nullptr;
  decltype(&XTranslateCoordinates) translate = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetSelectionOwner) selectionOwner = nullptr;
  decltype(&XSendEvent) sendEvent = nullptr;
  decltype(&XGetImage) getImage = nullptr;
  decltype(&XStringToKeysym) keysym = nullptr;
  decltype(&XKeysymToKeycode) keycode = nullptr;
  decltype(&XDisplayKeycodes) keycodeRange = nullptr;
  decltype(&XGetKeyboardMapping) getKeyboardMapping = nullptr;
  decltype(&XChangeKeyboardMapping) changeKeyboardMapping = nullptr;
  decltype(&XGetInputFocus) getFocus = nullptr;
  decltype(&XQueryPointer) queryPointer = nullptr;
  XLib::TestQueryExtension query = nullptr;
  XLib::TestFakeMotionEvent motion = nullptr;
  XLib::TestFakeButtonEvent button = nullptr;
  XLib::TestFakeKeyEvent key = nullptr;
  decltype(&XGetKeyboardControl) keyboardControl = nullptr;
  decltype(&XkbGetAutoRepeatRate) repeatRate = nullptr;
  decltype(&XCreateSimpleWindow) createWindow = nullptr;
  decltype(&XSelectInput) selectInput = nullptr;
  decltype(&XChangeProperty) changeProperty = nullptr;
  decltype(&XWindowEvent) windowEvent = nullptr;
  decltype(&XCheckWindowEvent) checkWindowEvent = nullptr;
};

const SScreenHandCalls& X()
{
  // Built at the first call and shared by every hand of the process.
  static const SScreenHandCalls calls;
  return calls;
}

// Whether the window is mapped and all its ancestors are.
bool IsShown(const XWindowAttributes& attributes)
{
  return attributes.map_state == IsViewable;
}

} // namespace

// m_display is taken from m_connection, so the class has to declare the connection first: members
// are initialised in the order of their declaration, not of this list.
CScreenHand::CScreenHand(const std::string& display) : m_connection(display), m_display(m_connection.Get())
{
  if (m_display == nullptr || !X().complete)
    return;
  // Windows come and go while they are looked at: an error about one that
  // went is no reason to end the test.
  X().setErrorHandler([](Display*, XErrorEvent*) { return 0; });
  int event = 0, error = 0, major = 0, minor = 0;
  m_root = X().defaultRoot(m_display);
  // The hand counts as available only when the server has XTest, without which no event can be
  // faked.
  m_available = X().query(m_display, &event, &error, &major, &minor) != 0;
}

// Waits first until the server reports exactly the buttons this hand holds, so that a press or
// release still on its way is not overtaken by the motion, which could turn a click into a drag.
// After 30 seconds the motion is sent regardless.
void CScreenHand::MoveTo(int x, int y)
{
  WaitFor([&] { return ButtonsDown() == m_held; }, std::chrono::seconds(30));
  // Screen -1 means the screen the pointer is on already.
  X().motion(m_display, -1, x, y, 0);
  m_connection.Sync();
}

void CScreenHand::Button(unsigned button, bool down)
{
  X().button(m_display, button, down ? True : False, 0);
  m_connection.Sync();
  // The pointer state of the core protocol has bits for buttons 1 to 5 only. A higher button kept
  // in m_held would never show in ButtonsDown, and the next MoveTo would wait out its whole
  // deadline.
  if (button >= 1 && button <= 5)
    m_held = down ? m_held | ButtonBit(button) : m_held & ~ButtonBit(button);
}

void CScreenHand::Click(int x, int y, unsigned button)
{
  MoveTo(x, y);
  Button(button, true);
  Button(button, false);
}

// Comes to the point from one pixel to its left, so a real motion onto it precedes the press even
// when the pointer was there already: for (100, 50) the pointer goes to (99, 50), then (100, 50),
// then clicks.
void CScreenHand::ClickAtRest(int x, int y, unsigned button)
{
  MoveTo(x - 1, y);
  Click(x, y, button);
}

// Sends the four button events with no sync between them, so that the two presses lie close
// together in time. m_held stays as it was, since each press has its release.
void CScreenHand::DoubleClick(int x, int y)
{
  MoveTo(x, y);
  for (int press = 0; press < 2; ++press)
  {
    X().button(m_display, kLeft, True, 0);
    X().button(m_display, kLeft, False, 0);
  }
  m_connection.Sync();
}

bool CScreenHand::Key(const std::string& name, bool down)
{
  const unsigned code = CodeOf(name);
  if (code == 0)
    return false;
  X().key(m_display, code, down ? True : False, 0);
  m_connection.Sync();
  return true;
}

// Looks each key up just before it is pressed: an unknown name ends the typing with false, but the
// keys before it have been typed.
bool CScreenHand::Type(const std::vector<std::string>& names)
{
  for (const std::string& name : names)
  {
    const unsigned code = CodeOf(name);
    if (code == 0)
      return false;
    X().key(m_display, code, True, 0);
    X().key(m_display, code, False, 0);
    m_connection.Sync();
  }
  return true;
}

// Unlike Type, looks up every key before pressing one, so an unknown name types nothing. The
// result says whether the keys were sent; stampedAlike says whether they were also seen to carry
// one and the same server time, and stays false when the focus window could not be watched.
bool CScreenHand::TypeAtOnce(const std::vector<std::string>& names, bool& stampedAlike)
{
  stampedAlike = false;
  std::vector<unsigned> codes;
  for (const std::string& name : names)
    if (codes.emplace_back(CodeOf(name)) == 0)
      return false;
  // The keys reach the focus window (GNUstep's windows hold no others),
  // which this connection listens to beside its owner.
  Window focus = 0;
  int revert = 0;
  X().getFocus(m_display, &focus, &revert);
  const long keys = KeyPressMask | KeyReleaseMask;
  XWindowAttributes attributes{};
  // The focus may be none or PointerRoot, which are no windows to listen to.
  const bool watched = focus != PointerRoot && focus != 0 && X().attributes(m_display, focus, &attributes) != 0;
  if (watched)
    X().selectInput(m_display, focus, attributes.your_event_mask | keys);
  // No sync inside the loop: the events go out together, which gives them the chance of one time
  // stamp.
  for (const unsigned code : codes)
  {
    X().key(m_display, code, True, 0);
    X().key(m_display, code, False, 0);
  }
  m_connection.Sync();
  if (!watched)
    return true;
  // The server delivers the keys as it takes them from its input queue,
  // which may be after this connection's next request. To this
  // connection, which never set up XKB, it may send a release before each
  // press as well: every time met is compared.
  std::vector<Time> times;
  std::size_t presses = 0;
  WaitFor(
    [&] {
      m_connection.Sync();
      XEvent event;
      while (X().checkWindowEvent(m_display, focus, keys, &event))
      {
        presses += event.type == KeyPress ? 1 : 0;
        times.push_back(event.xkey.time);
      }
      return presses >= codes.size();
    },
    std::chrono::seconds(10));
  // Selecting input replaces this connection's whole mask on the window, so the mask it had before
  // is put back. Other clients' masks are not touched.
  X().selectInput(m_display, focus, attributes.your_event_mask);
  m_connection.Sync();
  // Three keys whose events are all stamped 5000 count as alike; one event at 5001, a press
  // missing at the deadline or a press too many makes it false.
  stampedAlike = presses == codes.size() &&
                 std::all_of(times.begin(), times.end(), [&](Time time) { return time == times.front(); });
  return true;
}

// Holds a key until the server's own auto-repeat has had time for the repeats asked for, then
// releases it. Returns false, with nothing pressed, when the key is unknown, repeating is off for
// the keyboard or the key, or the rate cannot be read.
bool CScreenHand::HoldKey(const std::string& name, int repeats, const std::function<void()>& whileHeld)
{
  const unsigned code = CodeOf(name);
  XKeyboardState keyboard{};
  X().keyboardControl(m_display, &keyboard);
  unsigned delay = 0, interval = 0;
  // auto_repeats holds one bit for each key code: code 38 is bit 6 of byte 4.
  if (code == 0 || keyboard.global_auto_repeat != AutoRepeatModeOn ||
      ((keyboard.auto_repeats[code / 8] >> (code % 8)) & 1) == 0 ||
      !X().repeatRate(m_display, XkbUseCoreKbd, &delay, &interval))
    return false;
  // With a delay of 660 ms, an interval of 40 ms and 3 repeats, the release waits until the
  // server's clock is more than 660 + 3 * 40 = 780 ms past the time read after the press. A count
  // below 1 is taken as 1.
  X().key(m_display, code, True, 0);
  // Read once the press was taken: the repeats are due from there.
  const unsigned long due = ServerTime() + delay + static_cast<unsigned long>(std::max(repeats, 1)) * interval;
  // The server runs the timers that are due (its repeats) before it takes
  // a client's next requests: the release, sent once its clock has passed
  // the due time, comes after the first repeat at least, however late a
  // loaded server runs them.
  // Looked at often while held: a repeat's effect may show for one
  // interval of the server's.
  PollUntil(
    [&] {
      if (whileHeld)
        whileHeld();
      return ServerTime() > due;
    },
    std::chrono::milliseconds(90000), std::chrono::milliseconds(whileHeld ? 2 : 20));
  // Sent even when the polling ran out of time, so the key is not left down.
  X().key(m_display, code, False, 0);
  m_connection.Sync();
  return true;
}

// Starts a new count for one window, dropping the count of the window watched before. Maps from
// before this call are not counted.
void CScreenHand::WatchMaps(Window window)
{
  X().selectInput(m_display, window, StructureNotifyMask);
  m_connection.Sync();
  m_watched = window;
  m_maps = 0;
}

int CScreenHand::MapsSinceWatched()
{
  m_connection.Sync();
  XEvent event;
  // Other structure events, such as moves and unmaps, are taken off the queue uncounted. The count
  // adds up over calls until WatchMaps starts it again.
  while (m_watched != 0 && X().checkWindowEvent(m_display, m_watched, StructureNotifyMask, &event))
    m_maps += event.type == MapNotify ? 1 : 0;
  return m_maps;
}

// Moves before the modifier goes down, so the modifier is held for the click alone. With an
// unknown modifier the pointer has moved but nothing is clicked.
bool CScreenHand::ClickWith(const std::string& modifier, int x, int y)
{
  MoveTo(x, y);
  if (!Key(modifier, true))
    return false;
  Button(kLeft, true);
  Button(kLeft, false);
  return Key(modifier, false);
}

// Gives a symbol that no key types a key code of its own, taken from those with no symbol at all.
// Returns true at once when the symbol can be typed already, and false when the name is unknown or
// no code is free.
bool CScreenHand::AddKey(const std::string& name)
{
  const KeySym symbol = X().keysym(name.c_str());
  if (symbol == NoSymbol)
    return false;
  if (CodeOf(name) != 0)
    return true;
  int first = 0, last = 0;
  X().keycodeRange(m_display, &first, &last);
  int perCode = 0;
  KeySym* map = X().getKeyboardMapping(m_display, static_cast<KeyCode>(first), last - first + 1, &perCode);
  if (map == nullptr)
    return false;
  // Zero can stand for "none found", because X key codes start at 8.
  int empty = 0;
  for (int code = first; code <= last && empty == 0; ++code)
  {
    // The map lists perCode symbols for each code in turn: with 7 for each, the code two after the
    // first starts at index 14.
    const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - first) * perCode;
    if (std::all_of(symbols, symbols + perCode, [](KeySym s) { return s == NoSymbol; }))
      empty = code;
  }
  X().free(map);
  if (empty == 0)
    return false;
  // The same with Shift or without: X reads a letter alone on a key as
  // its lower case, its upper case with Shift (Tcaron alone types t).
  KeySym levels[] = {symbol, symbol};
  X().changeKeyboardMapping(m_display, empty, 2, levels, 1);
  m_connection.Sync();
  // This connection's Xlib learns of the change only from an event it
  // never reads.
  m_addedKeys[name] = static_cast<unsigned>(empty);
  return true;
}

// Gives the pixels row by row, so (x, y) of the rectangle is at y * width + x. The rectangle must
// be non-empty and lie wholly on the screen: otherwise the server refuses it and the result is
// empty, which callers can tell by its size.
std::vector<uint32_t> CScreenHand::Grab(const SScreenRect& rect)
{
  std::vector<uint32_t> words;
  XImage* image = X().getImage(m_display, m_root, rect.x, rect.y, static_cast<unsigned>(rect.width),
                               static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  if (image == nullptr)
    return words;
  words.reserve(static_cast<std::size_t>(rect.width) * rect.height);
  // The mask clears whatever lies above the 24 colour bits, so that pixels can be compared as
  // plain numbers.
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x)
      words.push_back(static_cast<uint32_t>(image->f.get_pixel(image, x, y)) & 0xFFFFFFu);
  // Frees the pixel data along with the image.
  image->f.destroy_image(image);
  return words;
}

// Finds the first shown window of that name, searching from the top of the stack. One that bears
// the name but is hidden does not end the search, unlike in FindNamed.
std::optional<SScreenRect> CScreenHand::FindWindow(const std::string& name)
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

std::vector<Window> CScreenHand::ShownNamed(const std::string& name)
{
  std::vector<Window> shown;
  Walk(m_root, [&](Window window) {
    if (HasName(window, name) && PlaceOf(window))
      shown.push_back(window);
    // False keeps the walk going, so that every window is looked at.
    return false;
  });
  return shown;
}

// A window that no longer exists counts as not shown, as PlaceOf finds no attributes for it. An
// empty list gives true.
bool CScreenHand::NoneShown(const std::vector<Window>& windows)
{
  return std::none_of(windows.begin(), windows.end(), [&](Window window) { return PlaceOf(window).has_value(); });
}

bool CScreenHand::HasFocus(const std::string& name)
{
  return FocusWithin([&](Window window) { return HasName(window, name); });
}

bool CScreenHand::HasFocus(Window window)
{
  return FocusWithin([&](Window on) { return on == window; });
}

// Gives the place of the window's content without its border, or nothing when the window is gone
// or not viewable.
std::optional<SScreenRect> CScreenHand::PlaceOf(Window window)
{
  XWindowAttributes attributes;
  if (window == 0 || X().attributes(m_display, window, &attributes) == 0 || !IsShown(attributes))
    return std::nullopt;
  int x = 0, y = 0;
  Window child = 0;
  // The attributes hold a position relative to the parent, so the window's origin is translated to
  // the root: a borderless child at (4, 24) in a borderless frame at (100, 100) is at (104, 124).
  X().translate(m_display, window, m_root, 0, 0, &x, &y, &child);
  return SScreenRect{x, y, attributes.width, attributes.height};
}

// Answers the child of the root that bears the name or has a descendant that does: under a window
// manager that is the frame around the window. It need not be shown; 0 when there is none.
Window CScreenHand::TopLevelOf(const std::string& name)
{
  const auto named = [&](Window window) { return HasName(window, name); };
  for (Window child : ChildrenOf(m_root))
    if (named(child) || Walk(child, named))
      return child;
  return 0;
}

// Finds the topmost shown child of the root that covers the point, or 0 over the bare root.
Window CScreenHand::TopLevelAt(int x, int y)
{
  const std::vector<Window> children = ChildrenOf(m_root);
  // The tree lists them from the bottom up.
  for (auto child = children.rbegin(); child != children.rend(); ++child)
  {
    XWindowAttributes attributes;
    // The position is that of the border's outer corner while the width leaves the border out,
    // hence twice the border: x 10, width 100 and border 1 cover columns 10 to 111.
    if (X().attributes(m_display, *child, &attributes) != 0 && IsShown(attributes) && x >= attributes.x &&
        y >= attributes.y && x < attributes.x + attributes.width + 2 * attributes.border_width &&
        y < attributes.y + attributes.height + 2 * attributes.border_width)
      return *child;
  }
  return 0;
}

std::vector<Window> CScreenHand::TopLevels()
{
  std::vector<Window> shown;
  for (Window child : ChildrenOf(m_root))
  {
    XWindowAttributes attributes;
    if (X().attributes(m_display, child, &attributes) != 0 && IsShown(attributes))
      shown.push_back(child);
  }
  return shown;
}

// Tries the window itself, then those below it, since a frame may have no name while its client
// has one. For each window the title a window manager says it displays comes before the one the
// client set. Empty when no title is found.
std::string CScreenHand::TitleOf(Window topLevel)
{
  std::string title;
  const auto read = [&](Window window) {
    for (const char* property : {"_NET_WM_VISIBLE_NAME", "_NET_WM_NAME", "WM_NAME"})
      if (TextProperty(window, X().internAtom(m_display, property, False), title))
        return true;
    return false;
  };
  if (!read(topLevel))
    Walk(topLevel, read);
  return title;
}

// Relies on the property a window manager keeps on the root, so without one that sets it the
// answer is false.
bool CScreenHand::IsActive(const std::string& name)
{
  const Atom active = X().internAtom(m_display, "_NET_ACTIVE_WINDOW", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (X().getProperty(m_display, m_root, active, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                      &data) != Success ||
      data == nullptr)
    return false;
  // Xlib hands out items of format 32 as longs, whatever the size of a long, so reading one as a
  // Window is right on 64-bit systems too.
  const Window window = format == 32 && count == 1 ? *reinterpret_cast<Window*>(data) : 0;
  X().free(data);
  return window != 0 && HasName(window, name);
}

// By X convention the window manager of screen 0 owns this selection for as long as it runs.
bool CScreenHand::HasWindowManager()
{
  const Atom selection = X().internAtom(m_display, "WM_S0", False);
  return selection != 0 && X().selectionOwner(m_display, selection) != 0;
}

// True says that the request was sent, not that the window is there: a window manager may take the
// request over and place the window itself.
bool CScreenHand::MoveWindow(const std::string& name, int x, int y)
{
  const Window target = FindNamed(name);
  if (target == 0)
    return false;
  X().moveWindow(m_display, target, x, y);
  m_connection.Sync();
  return true;
}

// Picks the title bar's buttons out by shape and place: shown, roughly square windows inside the
// frame and wholly above the client. Empty when the frame is not shown or no shown window below it
// bears a name.
std::vector<SScreenRect> CScreenHand::FrameButtons(Window topLevel)
{
  const std::optional<SScreenRect> frame = PlaceOf(topLevel);
  // The client: the window below the frame that bears a name.
  std::optional<SScreenRect> client;
  Walk(topLevel, [&](Window window) {
    std::string name;
    if (TextProperty(window, X().internAtom(m_display, "WM_NAME", False), name))
      client = PlaceOf(window);
    return client.has_value();
  });
  std::vector<SScreenRect> buttons;
  if (!frame || !client)
    return buttons;
  // A button is a few pixels wide at least, as high as wide (give or take
  // a pixel's rounding).
  constexpr int kLeastButton = 6;
  constexpr int kSquareSlack = 2;
  Walk(topLevel, [&](Window window) {
    // With the client at y 124, a window of 18 x 17 at y 102 passes, as its sides differ by 1 and
    // it ends at 119. A title label of 300 x 18 fails for its shape.
    const std::optional<SScreenRect> place = PlaceOf(window);
    if (place && place->width >= kLeastButton && std::abs(place->width - place->height) <= kSquareSlack &&
        place->y >= frame->y && place->y + place->height <= client->y && place->x >= frame->x &&
        place->x + place->width <= frame->x + frame->width)
      buttons.push_back(*place);
    return false;
  });
  // The walk follows the stacking order, which says nothing of left and right.
  std::sort(buttons.begin(), buttons.end(), [](const SScreenRect& a, const SScreenRect& b) { return a.x < b.x; });
  return buttons;
}

// Asks as a window manager's close button does, with a WM_DELETE_WINDOW message, but straight to
// the window, so it works without a window manager too. The program decides what to do with it:
// true means only that the message was sent.
bool CScreenHand::AskToClose(const std::string& name)
{
  const Window target = FindNamed(name);
  if (target == 0)
    return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = X().internAtom(m_display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(X().internAtom(m_display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  X().sendEvent(m_display, target, False, NoEventMask, &event);
  m_connection.Sync();
  return true;
}

// Reads the server's clock in milliseconds by changing a property and waiting for the event that
// reports it. Each call makes one change and takes one event, so the time is that of its own
// change.
unsigned long CScreenHand::ServerTime()
{
  // A window of the hand's own, never shown, whose property changes the
  // server stamps with its clock.
  if (m_clock == 0)
  {
    m_clock = X().createWindow(m_display, m_root, 0, 0, 1, 1, 0, 0, 0);
    // Must come before the first change, or its event would not be sent and the wait below would
    // not end.
    X().selectInput(m_display, m_clock, PropertyChangeMask);
  }
  const unsigned char none = 0;
  // Appends zero bytes: the property does not grow, but the server reports the change all the
  // same.
  X().changeProperty(m_display, m_clock, X().internAtom(m_display, "TESSEL_SCREEN_HAND_CLOCK", False), XA_STRING, 8,
                     PropModeAppend, &none, 0);
  XEvent event;
  X().windowEvent(m_display, m_clock, PropertyChangeMask, &event);
  return event.xproperty.time;
}

// Added keys come first, because Xlib's own copy of the keyboard map does not know them. 0 means
// that no key types the symbol.
unsigned CScreenHand::CodeOf(const std::string& name)
{
  if (const auto added = m_addedKeys.find(name); added != m_addedKeys.end())
    return added->second;
  const KeySym symbol = X().keysym(name.c_str());
  return symbol == NoSymbol ? 0 : X().keycode(m_display, symbol);
}

unsigned CScreenHand::ButtonsDown()
{
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  // When the pointer is on another screen the query fails; answering m_held keeps MoveTo from
  // waiting for a match it could not see.
  if (X().queryPointer(m_display, m_root, &root, &child, &rootX, &rootY, &x, &y, &mask) == 0)
    return m_held;
  // Bit 0 is button 1, the layout m_held must share: buttons 1 and 3 down give a mask of 0x500,
  // and so 5.
  return (mask >> 8) & 0x1Fu;  // Button1Mask is 1 << 8
}

// Lists the children from the bottom of the stack to the top. A window that went away meanwhile
// has none, so a walk simply passes over it.
std::vector<Window> CScreenHand::ChildrenOf(Window window)
{
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (X().queryTree(m_display, window, &root, &parent, &children, &n) == 0)
    return {};
  std::vector<Window> list(children, children + n);
  if (children != nullptr)
    X().free(children);
  return list;
}

Window CScreenHand::ParentOf(Window window)
{
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  if (X().queryTree(m_display, window, &root, &parent, &children, &n) == 0)
    return 0;
  if (children != nullptr)
    X().free(children);
  return parent;
}

// Climbs from the focus window through its parents, as the focus may lie on a window inside the
// one asked about. The root itself is not tested, nor are the values for no focus and PointerRoot,
// which are not windows.
bool CScreenHand::FocusWithin(const std::function<bool(Window)>& matches)
{
  Window focus = 0;
  int revert = 0;
  X().getFocus(m_display, &focus, &revert);
  for (; focus != 0 && focus != m_root && focus != PointerRoot; focus = ParentOf(focus))
    if (matches(focus))
      return true;
  return false;
}

// Takes the first window of that name, shown or not; 0 when there is none.
Window CScreenHand::FindNamed(const std::string& name)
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

// Reads a property of 8-bit items as its raw bytes, whatever its text type. On failure the text is
// left as it was, which lets TitleOf try one property after another.
bool CScreenHand::TextProperty(Window window, unsigned long property, std::string& text)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length is counted in units of 4 bytes, so at most 1024 bytes are read and a longer text is
  // cut there.
  if (property == 0 || X().getProperty(m_display, window, property, 0, 256, False, AnyPropertyType, &type, &format,
                                       &count, &after, &data) != Success ||
      data == nullptr)
    return false;
  const bool found = format == 8;
  if (found)
    text.assign(reinterpret_cast<char*>(data), count);
  X().free(data);
  return found;
}

// Compares the whole of WM_NAME byte for byte; a title set only as _NET_WM_NAME does not match.
bool CScreenHand::HasName(Window window, const std::string& name)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom wmName = 39;  // XA_WM_NAME
  if (X().getProperty(m_display, window, wmName, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                      &data) != Success ||
      data == nullptr)
    return false;
  const bool match = format == 8 && std::string(reinterpret_cast<char*>(data), count) == name;
  X().free(data);
  return match;
}

// Visits the windows below the given one, topmost first and each before its own children, until f
// answers true. The given window itself is not visited, so callers that care about it test it
// themselves.
bool CScreenHand::Walk(Window window, const std::function<bool(Window)>& f)
{
  const std::vector<Window> children = ChildrenOf(window);
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (f(*child) || Walk(*child, f))
      return true;
  return false;
}

} // namespace Tessel::Testing
