#include "platform/cocoa/KeyRepeats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/XBackEnd.h"

// Xlib's wire format of an event, which the converters pass on unread.
struct _xEvent;

namespace Tessel::Platform::Cocoa {

namespace {

// The keys as the X server sent them.

constexpr std::size_t kKeyCodes = 256;
// The presses remembered for the key-downs made of them: more than the
// back end's queue holds between reading a press and handing it on.
constexpr std::size_t kServerPressesKept = 64;
// The server's clock, in milliseconds, wraps at 2^32: the back end's time
// stamps, in seconds, lie below.
constexpr NSTimeInterval kServerClockSeconds = 4294967.296;

struct SServerKey
{
  bool known = false;
  bool down = false;
  Time at = 0;
};
std::array<SServerKey, kKeyCodes> g_serverKeys;

struct SServerPress
{
  unsigned keyCode = 0;
  Time at = 0;
  bool repeat = false;
};
std::array<SServerPress, kServerPressesKept> g_serverPresses;
// The presses read so far, and the next one a key-down may be given: the
// back end makes its key-downs in the order it reads the presses, so each
// press before it went to a key-down, or to none (dropped).
std::size_t g_serverPressCount = 0;
std::size_t g_nextPressToGive = 0;

// The key-downs given a press, kept (retained) as long as the presses.
struct SGivenPress
{
  NSEvent* keyDown = nil;
  std::size_t press = 0;
};
std::array<SGivenPress, kServerPressesKept> g_given;
std::size_t g_givenCount = 0;

// The server repeats a held key as presses alone once asked: a release and
// a press stamped alike are then two presses (keys sent in a burst), not a
// repeat.
bool g_repeatsArePressesAlone = false;

void ServerPress(unsigned keyCode, Time at)
{
  SServerKey& key = g_serverKeys[keyCode % kKeyCodes];
  const bool repeat = key.known && (key.down || (!g_repeatsArePressesAlone && key.at == at));
  key = SServerKey{true, true, at};
  g_serverPresses[g_serverPressCount++ % kServerPressesKept] = SServerPress{keyCode, at, repeat};
}

void ServerRelease(unsigned keyCode, Time at)
{
  g_serverKeys[keyCode % kKeyCodes] = SServerKey{true, false, at};
}

// The keys held as the server has them at a focus-in: one held here before
// and released since was released while another client had the keyboard;
// one held now and not here was pressed while another had it, and its
// presses to come are a held key's repeats.
void ServerKeymap(const XKeymapEvent& keymap)
{
  for (std::size_t code = 0; code < kKeyCodes; ++code)
  {
    SServerKey& key = g_serverKeys[code];
    const bool held = (static_cast<unsigned char>(keymap.key_vector[code / 8]) >> (code % 8)) & 1;
    if (key.down != held)
      key = SServerKey{true, held, 0};
  }
}

// The oldest press still remembered.
std::size_t OldestServerPress()
{
  return g_serverPressCount < kServerPressesKept ? 0 : g_serverPressCount - kServerPressesKept;
}

const SServerPress& ServerPressAt(std::size_t press)
{
  return g_serverPresses[press % kServerPressesKept];
}

void Give(NSEvent* keyDown, std::size_t press)
{
  SGivenPress& given = g_given[g_givenCount++ % kServerPressesKept];
  [given.keyDown release];
  given = SGivenPress{[keyDown retain], press};
  g_nextPressToGive = press + 1;
}

// The press the key-down was made of, as the server sent it; null for one
// it did not send, or sent too long ago. A key-down is given the next press
// of its key and time not given yet, once: two presses in one millisecond
// (keys sent in a burst) are two key-downs, in turn. One sent again (a copy
// stamped alike) is the last such press.
const SServerPress* ServerPressOf(NSEvent* keyDown)
{
  const NSTimeInterval stamp = [keyDown timestamp];
  if (!(stamp >= 0 && stamp < kServerClockSeconds))
    return nullptr;
  const auto at = static_cast<Time>(std::llround(stamp * 1000));
  if (static_cast<NSTimeInterval>(at) / 1000.0 != stamp)
    return nullptr;
  const std::size_t oldest = OldestServerPress();
  for (const SGivenPress& given : g_given)
    if (given.keyDown == keyDown)
      return given.press >= oldest ? &ServerPressAt(given.press) : nullptr;
  const auto isOf = [&](std::size_t press) {
    return ServerPressAt(press).keyCode == [keyDown keyCode] && ServerPressAt(press).at == at;
  };
  for (std::size_t press = std::max(g_nextPressToGive, oldest); press < g_serverPressCount; ++press)
    if (isOf(press))
    {
      Give(keyDown, press);
      return &ServerPressAt(press);
    }
  for (std::size_t press = g_serverPressCount; press-- > oldest;)
    if (isOf(press))
      return &ServerPressAt(press);
  return nullptr;
}

// Xlib's converters of the events from the wire, each called for every
// event of its type as it is read, before anyone takes it from the queue;
// each copy of this code calls the one it replaced.
using WireToEvent = Bool (*)(Display*, XEvent*, _xEvent*);
using SetWireToEvent = WireToEvent (*)(Display*, int, WireToEvent);
std::array<WireToEvent, LASTEvent> g_converters = {};

template <int kType>
Bool ReadFromWire(Display* display, XEvent* event, _xEvent* wire)
{
  const Bool kept = g_converters[kType](display, event, wire);
  if (!kept)
    return kept;
  if constexpr (kType == KeyPress)
    ServerPress(event->xkey.keycode, event->xkey.time);
  else if constexpr (kType == KeyRelease)
    ServerRelease(event->xkey.keycode, event->xkey.time);
  else
    ServerKeymap(event->xkeymap);
  return kept;
}

// Xlib has a converter of its own for every core event.
template <int kType>
void ConvertThrough(Display* display, SetWireToEvent set)
{
  g_converters[kType] = set(display, kType, &ReadFromWire<kType>);
}

void FollowServerKeys()
{
  Display* display = XBackEnd::TheDisplay();
  const auto set = XBackEnd::Function<SetWireToEvent>("XESetWireToEvent");
  if (display == nullptr || set == nullptr)
    return;
  ConvertThrough<KeyPress>(display, set);
  ConvertThrough<KeyRelease>(display, set);
  ConvertThrough<KeymapNotify>(display, set);
  // Without it the server sends a held key's repeats as releases and
  // presses stamped alike, which two presses in one millisecond are too.
  using SetDetectable = Bool (*)(Display*, Bool, Bool*);
  const auto detectable = XBackEnd::Function<SetDetectable>("XkbSetDetectableAutoRepeat");
  Bool supported = False;
  g_repeatsArePressesAlone = detectable != nullptr && detectable(display, True, &supported) && supported;
}

// The keys as the application sends them, for the key-downs the server did
// not send: the key pressed last, as far as it is known.
struct SLastPress
{
  bool known = false;
  unsigned short keyCode = 0;
  NSTimeInterval timestamp = 0;
  bool released = false;
  NSTimeInterval releasedAt = 0;
  // The press was a repeat of the one before it.
  bool repeat = false;
};
SLastPress g_last;

IMP g_sendEvent = nullptr;

bool IsLastPress(NSEvent* keyDown)
{
  return g_last.known && [keyDown keyCode] == g_last.keyCode && [keyDown timestamp] == g_last.timestamp;
}

void SendEvent(id self, SEL selector, NSEvent* event)
{
  NoteKey(event);
  FromImplementation<void (*)(id, SEL, NSEvent*)>(g_sendEvent)(self, selector, event);
}

} // namespace

void FollowKeyRepeats()
{
  static std::once_flag once;
  std::call_once(once, [] {
    if (NSApp == nil)
      return;
    g_sendEvent = ReplaceMethod([NSApplication class], @selector(sendEvent:), ToImplementation(&SendEvent));
    FollowServerKeys();
  });
}

void NoteKey(NSEvent* key)
{
  if (key == nil)
    return;
  const NSEventType type = [key type];
  // Given its press now, in the order the key-downs come.
  if (type == NSKeyDown)
    ServerPressOf(key);
  // A key-down stamped before the last press is an older press sent again.
  if (type == NSKeyDown && !IsLastPress(key) && !(g_last.known && [key timestamp] < g_last.timestamp))
  {
    const bool repeat = g_last.known && [key keyCode] == g_last.keyCode &&
                        (!g_last.released || [key timestamp] == g_last.releasedAt);
    g_last = SLastPress{true, [key keyCode], [key timestamp], false, 0, repeat};
  }
  else if (type == NSKeyUp && g_last.known && [key keyCode] == g_last.keyCode)
  {
    g_last.released = true;
    g_last.releasedAt = [key timestamp];
  }
}

bool IsKeyRepeat(NSEvent* keyDown)
{
  if (keyDown == nil || [keyDown type] != NSKeyDown)
    return false;
  NoteKey(keyDown);
  if (const SServerPress* press = ServerPressOf(keyDown))
    return press->repeat;
  return IsLastPress(keyDown) && g_last.repeat;
}

} // namespace Tessel::Platform::Cocoa
