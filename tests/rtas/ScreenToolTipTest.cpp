// The tool tips of the editor's controls as a hand on a desktop meets them:
// the real host runs `tessel_host editor` on a display of the test's own,
// with and without a window manager (as installed); the pointer moves
// through the X server, and what shows is read from the root window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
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

// Where a shown tip's text lies: the columns and rows of its window, from
// its corner, that hold ink (pixels unlike the tip's background) inside its
// one-pixel border.
struct STipInk
{
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;

  bool Any() const { return right >= 0; }
  bool operator==(const STipInk& other) const
  {
    return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
  }
};

// The ink of a tip's pixels (its window's, row by row).
STipInk InkOf(const SScreenRect& tip, const std::vector<std::uint32_t>& pixels)
{
  STipInk ink;
  if (tip.width <= 2 || tip.height <= 2 || pixels.size() != static_cast<std::size_t>(tip.width) * tip.height)
    return ink;
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * tip.width + x]; };
  std::vector<std::uint32_t> inside;
  for (int y = 1; y < tip.height - 1; ++y)
    for (int x = 1; x < tip.width - 1; ++x)
      inside.push_back(at(x, y));
  const std::uint32_t background = CScreenUser::MainColour(inside);
  for (int y = 1; y < tip.height - 1; ++y)
    for (int x = 1; x < tip.width - 1; ++x)
      if (at(x, y) != background)
      {
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.top = ink.top < 0 ? y : ink.top;
        ink.right = std::max(ink.right, x);
        ink.bottom = y;
      }
  return ink;
}

// Whether a tip's pixels show it drawn: its one-pixel border all one
// colour, and the ring inside it all the tip's background, another. A tip
// window mapped but not yet drawn (its application starved of the CPU)
// shows what lay under it, as still as a drawn one.
bool LooksDrawn(const SScreenRect& tip, const std::vector<std::uint32_t>& pixels)
{
  if (tip.width <= 4 || tip.height <= 4 || pixels.size() != static_cast<std::size_t>(tip.width) * tip.height)
    return false;
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * tip.width + x]; };
  const auto ringIs = [&](int inset, std::uint32_t colour) {
    for (int x = inset; x < tip.width - inset; ++x)
      if (at(x, inset) != colour || at(x, tip.height - 1 - inset) != colour)
        return false;
    for (int y = inset; y < tip.height - inset; ++y)
      if (at(inset, y) != colour || at(tip.width - 1 - inset, y) != colour)
        return false;
    return true;
  };
  return ringIs(0, at(0, 0)) && at(1, 1) != at(0, 0) && ringIs(1, at(1, 1));
}

// A tip as the screen showed it.
struct STipSeen
{
  SScreenRect place;
  STipInk ink;
};

// The windows shown, in an order that compares as a set (GNUstep shows
// every tip in one window, so a tip adds one).
std::vector<XLib::Window> SortedTopLevels(CScreenHand& hand)
{
  std::vector<XLib::Window> windows = hand.TopLevels();
  std::sort(windows.begin(), windows.end());
  return windows;
}

// Whether a tip there lies beside the point, as every tip lies beside the
// pointer it shows for: right of it, or left where the screen ends, and
// level with it.
bool Beside(const SScreenRect& tip, int x, int y)
{
  const bool right = tip.x > x && tip.x - x <= kBesideThePointer;
  const bool left = tip.x + tip.width <= x && x - tip.x - tip.width <= kBesideThePointer;
  return (right || left) && tip.y <= y && y < tip.y + tip.height;
}

// The tip that shows once the pointer rests at the point: the one window
// shown beside it beyond those shown without a tip, once drawn (bordered,
// inked, and two grabs in a row alike); none when none came. A tip still
// shown for where the pointer was (the host not yet told of the move) lies
// elsewhere, and is waited out.
std::optional<STipSeen> TipAt(CScreenHand& hand, const std::vector<XLib::Window>& withoutTip, int x, int y)
{
  std::optional<STipSeen> seen;
  std::vector<std::uint32_t> last;
  CScreenHand::WaitFor([&] {
    for (XLib::Window window : hand.TopLevels())
    {
      const std::optional<SScreenRect> place = hand.PlaceOf(window);
      if (std::find(withoutTip.begin(), withoutTip.end(), window) != withoutTip.end() || !place ||
          !Beside(*place, x, y))
        continue;
      std::vector<std::uint32_t> pixels = hand.Grab(*place);
      const STipInk ink = InkOf(*place, pixels);
      const bool still = ink.Any() && LooksDrawn(*place, pixels) && pixels == last;
      last = std::move(pixels);
      if (still)
        seen = STipSeen{*place, ink};
      return still;
    }
    last.clear();
    return false;
  });
  return seen;
}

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
  const std::vector<XLib::Window> withoutTip = SortedTopLevels(hand);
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
    // The last row's tip has gone and the editor has drawn again where it
    // lay, before the value's picture: the tip may have lain over it.
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return SortedTopLevels(hand) == withoutTip; }));
    ASSERT_TRUE(user.SeesTheSkin());
    ASSERT_TRUE(user.Drawn(value));
    const std::vector<std::uint32_t> valueShown = hand.Grab(value);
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

// A tip shows its whole text, wrapped the same way at every showing: the
// first tip since the editor opened filled its box, later ones wrapped a
// line's last word onto the next line (About's tip lost "Phaser" below its
// box). Feedback's tip, over two lines, shows first, then About's, on one
// line, then each again. The tip is as wide as its text's widest line: its
// ink ends as near its right edge as it starts from its left. And a later
// showing is the first one again: the same window, its ink in the same
// place.
TEST_P(ScreenToolTip, ATipShowsItsWholeTextWrappedAlikeAtEveryShowing)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  const std::vector<XLib::Window> withoutTip = SortedTopLevels(hand);
  struct STip
  {
    const char* name;
    const char* attribute;
    const char* value;
  };
  const STip tips[] = {
    {"Feedback's tip, over two lines", "param_id", "dsp.input4"},
    {"About's tip, on one line", "action", "DisplayAbout"},
  };
  // Beyond the ink's gap on the left, what its gap on the right may add:
  // the glyphs' side bearings and the pixel that rounds the text's width
  // up. A word lost or wrapped away leaves a gap of a word.
  constexpr int kMoreRightThanLeft = 4;
  std::vector<STipSeen> first;
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < std::size(tips); ++i)
    {
      const STip& tip = tips[i];
      SCOPED_TRACE(std::string(tip.name) + (round == 0 ? ", first showing" : ", later showing"));
      const SScreenRect editor = desktop.Editor();
      const SScreenRect control = user.Control(tip.attribute, tip.value);
      const int x = control.x + control.width / 2, y = control.y + control.height / 2;
      // Off the editor until the last tip has gone, then as a hand comes:
      // over the editor's background, onto the control.
      hand.MoveTo(editor.x + 10, editor.y + editor.height + 40);
      ASSERT_TRUE(CScreenHand::WaitFor([&] { return SortedTopLevels(hand) == withoutTip; }));
      hand.MoveTo(editor.x + 4, editor.y + editor.height - 4);
      user.RestAt(x, y);
      const std::optional<STipSeen> seen = TipAt(hand, withoutTip, x, y);
      ASSERT_TRUE(seen) << "no tool tip near the pointer";
      const SScreenRect& place = seen->place;
      const STipInk& ink = seen->ink;
      SCOPED_TRACE("the tip " + std::to_string(place.width) + " x " + std::to_string(place.height) + ", its ink " +
                   std::to_string(ink.left) + "," + std::to_string(ink.top) + " to " + std::to_string(ink.right) +
                   "," + std::to_string(ink.bottom));
      EXPECT_LE(place.width - 1 - ink.right, ink.left + kMoreRightThanLeft) << "the text ends short of its box";
      if (round == 0)
        first.push_back(*seen);
      else
      {
        const STipSeen& before = first[i];
        EXPECT_EQ(place.width, before.place.width);
        EXPECT_EQ(place.height, before.place.height);
        EXPECT_TRUE(ink == before.ink) << "the first showing's ink: " << before.ink.left << "," << before.ink.top
                                       << " to " << before.ink.right << "," << before.ink.bottom;
      }
    }
  hand.MoveTo(kWholeScreen.width / 2, kWholeScreen.height - 10);
  EXPECT_FALSE(desktop.Close().empty());
}

// A hand resting where a control appears as the editor opens sees the
// control's tip without moving: the host opened once to learn where the
// control shows, then again with the pointer resting there. Without a
// window manager no tip came until the pointer moved.
TEST_P(ScreenToolTip, ATipShowsForAHandRestingWhereAControlAppearsAsTheEditorOpens)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(user.EditorInFront());
  const SScreenRect editor = desktop.Editor();
  const SScreenRect control = user.Control("param_id", "dsp.input2");
  ASSERT_FALSE(desktop.Close().empty());

  const int x = control.x + control.width / 2, y = control.y + control.height / 2;
  user.RestAt(x, y);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(user.EditorInFront());
  const SScreenRect again = desktop.Editor();
  ASSERT_TRUE(again.x == editor.x && again.y == editor.y) << "the editor opened at " << again.x << "," << again.y
                                                          << ", first at " << editor.x << "," << editor.y;
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return user.ToolTipBeside(x, y); })) << "no tool tip beside the pointer";
  hand.MoveTo(kWholeScreen.width / 2, kWholeScreen.height - 10);
  EXPECT_FALSE(desktop.Close().empty());
}

// A hand resting on a control once the main menu closed with Escape sees
// the control's tip without moving: the menu's windows took the pointer
// while it was open (it grabs the pointer, and covers what lies under it),
// and no tip came until a move of a pixel. The menu opens at a right-click
// on the editor's background; the hand comes to rest on a control beside
// the menu, or on one the menu covered, before Escape.
TEST_P(ScreenToolTip, ATipShowsForAHandRestingOnAControlOnceTheMenuClosesWithEscape)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  const std::vector<XLib::Window> withoutTip = SortedTopLevels(hand);
  struct SRow
  {
    const char* name;
    const char* parameter;
    // Whether the menu opens over the control (at its top-left corner), and
    // the pointer rests on it through the menu.
    bool covered;
  };
  const SRow rows[] = {
    {"the Dry knob, beside the menu", "dsp.input2", false},
    {"the Stages slider, under the menu", "dsp.input5", true},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const SScreenRect editor = desktop.Editor();
    const SScreenRect control = user.Control("param_id", row.parameter);
    const int x = control.x + control.width / 4, y = control.y + control.height / 2;
    // Off the editor until the last tip has gone.
    hand.MoveTo(editor.x + 10, editor.y + editor.height + 40);
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return SortedTopLevels(hand) == withoutTip; }));
    if (row.covered)
      user.Click(control.x - 4, control.y - 4, CScreenHand::kRight);
    else
      user.Click(editor.x + editor.width / 2, editor.y + editor.height - 10, CScreenHand::kRight);
    const std::optional<SScreenRect> menu = user.Menu();
    ASSERT_TRUE(menu) << "no menu showed";
    ASSERT_EQ(Overlap(*menu, SScreenRect{x, y, 1, 1}), row.covered)
      << "the menu at " << menu->x << "," << menu->y << " (" << menu->width << " x " << menu->height << ")";
    // The menu's own window: the tip that shows once it has closed bears
    // the same name.
    const std::vector<XLib::Window> menus = hand.ShownNamed(kScreenMenuWindowName);
    user.RestAt(x, y);
    ASSERT_TRUE(hand.Type({"Escape"}));
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.NoneShown(menus); })) << "the menu stays open";
    EXPECT_TRUE(TipAt(hand, withoutTip, x, y)) << "no tool tip near the pointer";
  }
  hand.MoveTo(kWholeScreen.width / 2, kWholeScreen.height - 10);
  EXPECT_FALSE(desktop.Close().empty());
}

// A hand moving straight from one knob onto another sees the other's tip:
// Dry's tip, beside the pointer, lies over Wet's middle, so the pointer
// came onto the tip; the tip hid and gave the pointer back to the editor
// with no word of it, and no tip came on Wet until the pointer moved. The
// tip that shows is Wet's, right of Wet's middle. Then the hand comes onto
// Dry over its corner, inside its tip's rectangle but off the knob's body,
// and sees Dry's tip once it rests on the body: GNUstep asked for the tip
// at the corner, got none, and its delay ran on, with nothing to show,
// until the pointer left the rectangle (no tip rectangle could be added
// meanwhile); Wet's tip's going tells that the editor saw the pointer at
// the corner. Wet's tip shows again after.
TEST_P(ScreenToolTip, ATipShowsForAHandMovingStraightFromOneKnobOntoAnotherOrOverItsCorner)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  const std::vector<XLib::Window> withoutTip = SortedTopLevels(hand);
  const SScreenRect editor = desktop.Editor();
  const SScreenRect dry = user.Control("param_id", "dsp.input2");
  const SScreenRect wet = user.Control("param_id", "dsp.input3");
  const int dryX = dry.x + dry.width / 2, dryY = dry.y + dry.height / 2;
  const int wetX = wet.x + wet.width / 2, wetY = wet.y + wet.height / 2;
  hand.MoveTo(editor.x + 4, editor.y + editor.height - 4);
  user.RestAt(wetX, wetY);
  ASSERT_TRUE(TipAt(hand, withoutTip, wetX, wetY)) << "no tool tip on Wet";
  user.RestAt(dryX, dryY);
  const std::optional<STipSeen> dryTip = TipAt(hand, withoutTip, dryX, dryY);
  ASSERT_TRUE(dryTip && dryTip->place.x > dryX) << "no tool tip on Dry";
  ASSERT_TRUE(Overlap(dryTip->place, SScreenRect{wetX - 1, wetY, 2, 1})) << "Dry's tip is clear of Wet's middle";
  user.RestAt(wetX, wetY);
  const std::optional<STipSeen> wetTip = TipAt(hand, withoutTip, wetX, wetY);
  ASSERT_TRUE(wetTip) << "no tool tip on Wet after Dry";
  EXPECT_GT(wetTip->place.x, wetX) << "the tip shown is not Wet's";

  user.RestAt(dry.x + 2, dry.y + 2);
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return SortedTopLevels(hand) == withoutTip; })) << "Wet's tip stays";
  user.RestAt(dryX, dryY);
  EXPECT_TRUE(TipAt(hand, withoutTip, dryX, dryY)) << "no tool tip on Dry's body after its corner";
  user.RestAt(wetX, wetY);
  EXPECT_TRUE(TipAt(hand, withoutTip, wetX, wetY)) << "no tool tip on Wet after Dry's body";
  hand.MoveTo(kWholeScreen.width / 2, kWholeScreen.height - 10);
  EXPECT_FALSE(desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenToolTip, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
