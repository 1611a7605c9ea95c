#include "platform/cocoa/KeyRepeats.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/platform/cocoa/XKeyEvent.h"

namespace Tessel::Platform::Cocoa {
namespace {

class KeyRepeatsTest : public Testing::CGUITest
{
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

// X repeats a held key as a release and a press stamped alike; GNUstep
// drops the release when it has read the press behind it, and marks no
// key-down a repeat. A repeat is told as a key-down of the key pressed last
// with no key-up since, or only one stamped alike, however the keys
// reached the application, and no change of the key window since (GNUstep
// drops a release read while no window is key: an Escape that closed a
// panel left the dialog's next Escape a repeat).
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
    {"a key not released before the key window changed (its release dropped)",
     {{K::kDown, kA, 50, false}, {K::kOtherKeyWindow, 0, 0}, {K::kDown, kA, 51, false}, {K::kUp, kA, 52}}},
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

} // namespace
} // namespace Tessel::Platform::Cocoa
