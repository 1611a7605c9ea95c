#include "platform/cocoa/KeyRepeats.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/platform/cocoa/XKeyEvent.h"
// Last: they bring Xlib's macros.
#include "platform/cocoa/XBackEnd.h"
#include <X11/Xatom.h>

namespace Tessel::Platform::Cocoa {
namespace {

class KeyRepeatsTest : public Testing::CGUITest
{
};

using XBackEnd::Function;

// Key events as the X server sends them, on the application's own
// connection: sent to one of its windows (XSendEvent), stamped with the
// server's clock (the back end takes its requests' times from the keys; a
// time the server has not reached, or one before its last focus change,
// would have the server ignore them), read and handled by the back end.
class CServerKeys
{
public:
  explicit CServerKeys(Window to) : m_to(to) {}
  ~CServerKeys()
  {
    if (m_clock != 0)
      Function<decltype(&XDestroyWindow)>("XDestroyWindow")(Display(), m_clock);
  }
  CServerKeys(const CServerKeys&) = delete;
  CServerKeys& operator=(const CServerKeys&) = delete;

  // A time of the server's clock later than every one given before.
  Time Later()
  {
    Time now = 0;
    EXPECT_TRUE(Testing::RunUntil([&] { return (now = Now()) > m_last; }));
    m_last = now;
    return now;
  }

  void Key(int type, unsigned code, Time at)
  {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.window = m_to;
    event.xkey.root = DefaultRootWindow(Display());
    event.xkey.time = at;
    event.xkey.keycode = code;
    event.xkey.same_screen = True;
    Send(event);
  }
  // The keymap a focus-in brings, with the key held (none for 0).
  void Keymap(unsigned held)
  {
    XEvent event{};
    event.xkeymap.type = KeymapNotify;
    event.xkeymap.window = m_to;
    if (held != 0)
      event.xkeymap.key_vector[held / 8] = static_cast<char>(1u << (held % 8));
    Send(event);
  }

  // Once the back end has read and handled every event sent.
  static bool Handled()
  {
    Function<decltype(&XSync)>("XSync")(Display(), False);
    const auto queued = Function<decltype(&XEventsQueued)>("XEventsQueued");
    return Testing::RunUntil([&] { return queued(Display(), QueuedAlready) == 0; });
  }

private:
  static ::Display* Display() { return XBackEnd::TheDisplay(); }

  void Send(XEvent& event)
  {
    Function<decltype(&XSendEvent)>("XSendEvent")(Display(), m_to, False, 0, &event);
  }

  // The server's clock now: a property change on a window of the test's
  // own, never shown, is stamped with it (its notice taken before the back
  // end reads it).
  Time Now()
  {
    ::Display* display = Display();
    if (m_clock == 0)
    {
      m_clock = Function<decltype(&XCreateSimpleWindow)>("XCreateSimpleWindow")(
        display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
      Function<decltype(&XSelectInput)>("XSelectInput")(display, m_clock, PropertyChangeMask);
    }
    const Atom property =
      Function<decltype(&XInternAtom)>("XInternAtom")(display, "TESSEL_KEY_REPEATS_CLOCK", False);
    const unsigned char none = 0;
    Function<decltype(&XChangeProperty)>("XChangeProperty")(display, m_clock, property, XA_STRING, 8,
                                                            PropModeAppend, &none, 0);
    Function<decltype(&XSync)>("XSync")(display, False);
    const auto take = Function<decltype(&XCheckTypedWindowEvent)>("XCheckTypedWindowEvent");
    Time now = 0;
    XEvent notice;
    while (take(display, m_clock, PropertyNotify, &notice))
      now = notice.xproperty.time;
    return now;
  }

  const Window m_to;
  Window m_clock = 0;
  Time m_last = 0;
};

// A key event of a row: sent through the application, or taken from the
// queue by a loop of its own (noted), a key code, a time of the row's own
// (after every earlier row's) and, for a key-down, whether it is a repeat.
struct SKey
{
  enum EKind
  {
    kDown,
    kUp,
    kNotedDown,
    kNotedUp,
    // Another window made the key window (code and time unused).
    kOtherKeyWindow,
  } kind;
  unsigned short code;
  double time;
  bool repeat = false;
};

NSEvent* Key(NSEventType type, unsigned short code, NSTimeInterval time)
{
  return Testing::XKeyEvent(nil, type, code, @"k", time);
}

// Key-downs the X server never sent (the application made them): X repeats
// a held key as a release and a press stamped alike; GNUstep drops the
// release when it has read the press behind it, and marks no key-down a
// repeat. A repeat is told as a key-down of the key pressed last with no
// key-up since, or only one stamped alike, however the keys reached the
// application. A change of the key window is no release: a held key acts
// in the window where it was pressed, once (a release that reached no
// window while none was key is read from the server's own keys, below).
TEST_F(KeyRepeatsTest, ARepeatIsAKeyDownOfTheKeyPressedLastNotReleasedSince)
{
  using K = SKey;
  constexpr unsigned short kA = 38, kB = 56;
  const struct
  {
    const char* name;
    std::vector<SKey> keys;
  } rows[] = {
    {"a key held, then pressed again",
     {{K::kDown, kA, 1, false}, {K::kDown, kA, 2, true}, {K::kDown, kA, 3, true}, {K::kUp, kA, 4},
      {K::kDown, kA, 5, false}, {K::kUp, kA, 6}}},
    {"a repeat's release let through, stamped as its press",
     {{K::kDown, kA, 10, false}, {K::kUp, kA, 11}, {K::kDown, kA, 11, true}, {K::kUp, kA, 12}}},
    {"another key pressed meanwhile",
     {{K::kDown, kA, 20, false}, {K::kDown, kB, 21, false}, {K::kDown, kA, 22, false}, {K::kUp, kB, 23},
      {K::kDown, kA, 24, true}, {K::kUp, kA, 25}}},
    {"a key-down seen again, and an older one",
     {{K::kDown, kA, 30, false}, {K::kDown, kA, 30, false}, {K::kDown, kA, 31, true}, {K::kDown, kA, 31, true},
      {K::kDown, kA, 29, false}, {K::kDown, kA, 32, true}, {K::kUp, kA, 33}}},
    {"keys a loop took itself",
     {{K::kNotedDown, kA, 40}, {K::kDown, kA, 41, true}, {K::kNotedUp, kA, 42}, {K::kDown, kA, 43, false},
      {K::kUp, kA, 44}}},
    // Once counted as released, its repeat then acting in the next window
    // (an Escape held in a file panel cancelled the dialog under it).
    {"a key held while the key window changed",
     {{K::kDown, kA, 50, false}, {K::kOtherKeyWindow, 0, 0}, {K::kDown, kA, 51, true}, {K::kUp, kA, 52},
      {K::kDown, kA, 53, false}, {K::kUp, kA, 54}}},
  };
  // Later than the events the application met before.
  const double base = [NSDate timeIntervalSinceReferenceDate];
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    for (const SKey& key : row.keys)
    {
      SCOPED_TRACE(key.time);
      if (key.kind == K::kOtherKeyWindow)
      {
        ASSERT_TRUE(Show(MakeWindow(NSMakeSize(40, 40))));
        continue;
      }
      const bool down = key.kind == K::kDown || key.kind == K::kNotedDown;
      NSEvent* event = Key(down ? NSKeyDown : NSKeyUp, key.code, base + key.time);
      if (key.kind == K::kDown || key.kind == K::kUp)
        [NSApp sendEvent:event];
      else
        NoteKey(event);
      if (key.kind == K::kDown)
      {
        EXPECT_EQ(IsKeyRepeat(event), key.repeat);
      }
    }
  }
  EXPECT_FALSE(IsKeyRepeat(nil));
  EXPECT_FALSE(IsKeyRepeat(Key(NSKeyUp, kA, base + 50)));
}

// The keys the X server sent, as GNUstep's back end reads them: the server
// is asked to repeat a held key as presses alone, and a press is a repeat
// when its key's last event was a press, whatever the application never
// met (a key read while no window is key goes to no window, and a modal
// loop drops it: the row drops it too) and whichever window then has the
// keys; a focus-in's keymap tells a key released, or pressed, while
// another client had the keyboard. A release and a press stamped alike are
// a key pressed again in the same millisecond (keys typed at once): each
// press is a key-down of its own, in turn.
TEST_F(KeyRepeatsTest, AKeyDownIsARepeatAsTheServerSentItsKey)
{
  struct SStep
  {
    enum EKind
    {
      // The keys, each '+' a press and '-' a release, sent at once and
      // stamped alike, at a time later than the step before; one expected
      // key-down per press, a repeat or not.
      kKeys,
      // The keymap a focus-in brings: "+" the row's key held, "" none.
      kKeymap,
      // The key window ordered out: none is key.
      kNoKeyWindow,
      // A new window shown, and key (its keymap as the server has it).
      kKeyWindow,
      // The row's first key-down asked about again (passed on, as it was).
      kFirstAgain,
    } kind;
    const char* keys = "";
    std::vector<bool> repeats = {};
  };
  using S = SStep;
  const struct
  {
    const char* name;
    unsigned code;
    std::vector<SStep> steps;
  } rows[] = {
    // An Escape that closed a file panel at its press, held: its repeats
    // once cancelled the settings dialog under the panel.
    {"held while its window closed: its repeats in the next window are repeats",
     38,
     {{S::kKeys, "+", {false}}, {S::kNoKeyWindow}, {S::kKeys, "+"}, {S::kKeyWindow}, {S::kKeys, "+", {true}},
      {S::kKeys, "+", {true}}, {S::kKeys, "-"}, {S::kFirstAgain, "", {false}}, {S::kKeys, "+", {false}},
      {S::kKeys, "-"}}},
    // An Escape tapped in a file panel: the dialog's next Escape acts.
    {"released while no window was key: its next press is a new one",
     56,
     {{S::kKeys, "+", {false}}, {S::kNoKeyWindow}, {S::kKeys, "-"}, {S::kKeyWindow}, {S::kKeys, "+", {false}},
      {S::kKeys, "-"}}},
    {"released while another client had the keyboard: its next press is a new one",
     54,
     {{S::kKeys, "+", {false}}, {S::kKeymap}, {S::kKeys, "+", {false}}, {S::kKeys, "-"}}},
    // Return held as the editor was started from a terminal.
    {"pressed while another client had the keyboard: its presses here are repeats",
     36,
     {{S::kKeys, "-"}, {S::kKeymap, "+"}, {S::kKeys, "+", {true}}, {S::kKeys, "+", {true}}, {S::kKeys, "-"},
      {S::kKeys, "+", {false}}, {S::kKeys, "-"}}},
    {"held, then pressed again", 40,
     {{S::kKeys, "+", {false}}, {S::kKeys, "+", {true}}, {S::kKeys, "+", {true}}, {S::kKeys, "-"},
      {S::kKeys, "+", {false}}, {S::kKeys, "-"}}},
    // A doubled letter typed at once lost both its letters in a file panel.
    {"pressed twice in one millisecond", 41,
     {{S::kKeys, "+-+-", {false, false}}, {S::kKeys, "+-+-+-", {false, false, false}}}},
    {"held, released and pressed again in the millisecond of a repeat", 42,
     {{S::kKeys, "+", {false}}, {S::kKeys, "+-+", {true, false}}, {S::kKeys, "+", {true}}, {S::kKeys, "-"}}},
  };
  ASSERT_NE(XBackEnd::TheDisplay(), nullptr);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    NSWindow* key = MakeWindow(NSMakeSize(40, 40));
    ASSERT_TRUE(Show(key));
    CServerKeys server(XBackEnd::XWindowOf(key));
    NSEvent* first = nil;
    // Whether the row's key was pressed last.
    bool held = false;
    for (std::size_t i = 0; i < row.steps.size(); ++i)
    {
      const SStep& step = row.steps[i];
      SCOPED_TRACE(i);
      switch (step.kind)
      {
        case S::kNoKeyWindow:
          [key orderOut:nil];
          key = nil;
          ASSERT_TRUE(Testing::RunUntil([] { return [NSApp keyWindow] == nil; }));
          continue;
        case S::kKeyWindow:
          key = MakeWindow(NSMakeSize(40, 40));
          ASSERT_TRUE(Show(key));
          // After the focus-in's own keymap, which has no key held: the
          // row's keys were sent, never pressed.
          server.Keymap(held ? row.code : 0);
          break;
        case S::kFirstAgain:
          ASSERT_NE(first, nil);
          EXPECT_EQ(IsKeyRepeat(first), step.repeats.at(0));
          continue;
        case S::kKeymap:
          held = *step.keys == '+';
          server.Keymap(held ? row.code : 0);
          break;
        case S::kKeys:
        {
          const Time at = server.Later();
          for (const char* k = step.keys; *k != '\0'; ++k)
          {
            held = *k == '+';
            server.Key(held ? KeyPress : KeyRelease, row.code, at);
          }
          break;
        }
      }
      ASSERT_TRUE(CServerKeys::Handled());
      // The keys the back end made, sent as the application sends them;
      // none while no window is key.
      std::size_t downs = 0;
      while (NSEvent* event = [NSApp nextEventMatchingMask:NSKeyDownMask | NSKeyUpMask
                                                 untilDate:[NSDate distantPast]
                                                    inMode:NSDefaultRunLoopMode
                                                   dequeue:YES])
      {
        if (key == nil)
          continue;
        if ([event type] == NSKeyDown)
        {
          SCOPED_TRACE(downs);
          EXPECT_EQ([event keyCode], row.code);
          EXPECT_EQ(IsKeyRepeat(event), downs < step.repeats.size() && step.repeats[downs]);
          if (first == nil)
            first = event;
          ++downs;
        }
        [NSApp sendEvent:event];
      }
      EXPECT_EQ(downs, key != nil ? step.repeats.size() : 0);
    }
    [key orderOut:nil];
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
