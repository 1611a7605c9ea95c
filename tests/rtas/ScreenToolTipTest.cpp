// The tool tips of the editor's controls as a hand on a desktop meets them:
// the real host runs `tessel_host editor` on a display of the test's own,
// with and without a window manager (as installed); the pointer moves
// through the X server, and what shows is read from the root window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"

namespace {

using namespace Tessel::Testing;

// How far from the pointer's column a tip beside it may start.
constexpr int kBesideThePointer = 24;

class ScreenToolTip : public CScreenFixture
{
};

// A tool tip shows once the pointer rests on a control, in front, beside
// the pointer and level with it, never over the control's value written
// below it (the Stages slider's tip covered it: GNUstep put the tip 15
// pixels below the pointer), and on the screen: left of the pointer where
// the screen ends on the right. Each row rests on another control of one
// host run, the pointer taken off the editor in between; the last moves
// the host window to the screen's right edge first. A hand rests once the
// editor has the keys.
TEST_P(ScreenToolTip, ATipShowsBesideThePointerClearOfTheControlsValueAndOnTheScreen)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  // The windows shown without a tip (GNUstep shows every tip in one
  // window).
  const auto sorted = [](std::vector<XLib::Window> windows) {
    std::sort(windows.begin(), windows.end());
    return windows;
  };
  const std::vector<XLib::Window> withoutTip = sorted(hand.TopLevels());
  struct SRow
  {
    const char* name;
    const char* parameter;
    // Whether the host window goes to the screen's right edge first.
    bool atTheRightEdge;
  };
  const SRow rows[] = {
    {"the Stages slider, its value below it", "dsp.input5", false},
    {"the Dry knob, its value below it", "dsp.input2", false},
    {"Bypass, the editor at the screen's right edge", "dsp.input0", true},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    if (row.atTheRightEdge)
    {
      const SScreenRect host = hand.FindWindow(kScreenHostTitle).value_or(SScreenRect{});
      const SScreenRect before = desktop.Editor();
      const int right = kWholeScreen.width - 8 - (before.x + before.width - host.x);
      ASSERT_TRUE(hand.MoveWindow(kScreenHostTitle, right, host.y));
      ASSERT_TRUE(CScreenHand::WaitFor([&] { return desktop.Editor().x > before.x; }));
    }
    const SScreenRect editor = desktop.Editor();
    hand.MoveTo(editor.x + 10, editor.y + editor.height + 40);
    const SScreenRect control = OnScreen(editor, ControlRect(skin, "param_id", row.parameter));
    const SScreenRect value = OnScreen(editor, ValueTextRect(skin, row.parameter));
    ASSERT_TRUE(user.Drawn(value));
    const std::vector<std::uint32_t> valueShown = hand.Grab(value);
    // The last row's tip has gone.
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return sorted(hand.TopLevels()) == withoutTip; }));
    const std::vector<XLib::Window>& before = withoutTip;
    const int x = control.x + control.width / 2, y = control.y + control.height / 2;
    // As a hand comes: over the editor's background, then onto the control.
    hand.MoveTo(editor.x + 4, editor.y + editor.height - 4);
    user.RestAt(x, y);
    // The tip: a window shown since, near the pointer.
    XLib::Window tipWindow = 0;
    SScreenRect tip;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      for (XLib::Window window : hand.TopLevels())
      {
        const std::optional<SScreenRect> place = hand.PlaceOf(window);
        if (std::find(before.begin(), before.end(), window) == before.end() && place &&
            Overlap(*place, SScreenRect{x - 80, y - 80, 160, 160}))
        {
          tipWindow = window;
          tip = *place;
          return true;
        }
      }
      return false;
    })) << "no tool tip near the pointer";
    SCOPED_TRACE("the tip at " + std::to_string(tip.x) + "," + std::to_string(tip.y) + " (" +
                 std::to_string(tip.width) + " x " + std::to_string(tip.height) + "), the pointer at " +
                 std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(hand.TopLevelAt(tip.x + tip.width / 2, tip.y + tip.height / 2), tipWindow) << "the tip is covered";
    EXPECT_FALSE(Overlap(tip, value)) << "the tip covers the value at " << value.x << "," << value.y;
    EXPECT_EQ(hand.Grab(value), valueShown);
    const bool right = tip.x > x, left = tip.x + tip.width <= x;
    EXPECT_TRUE(right || left) << "the tip is under the pointer";
    EXPECT_LE(right ? tip.x - x : x - tip.x - tip.width, kBesideThePointer) << "the tip is not beside the pointer";
    EXPECT_EQ(left, row.atTheRightEdge);
    EXPECT_TRUE(tip.y <= y && y < tip.y + tip.height) << "the tip is not level with the pointer";
    EXPECT_TRUE(tip.x >= 0 && tip.y >= 0 && tip.x + tip.width <= kWholeScreen.width &&
                tip.y + tip.height <= kWholeScreen.height)
      << "the tip is off the screen";
  }
  hand.MoveTo(kWholeScreen.width / 2, kWholeScreen.height - 10);
  EXPECT_FALSE(desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenToolTip, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
