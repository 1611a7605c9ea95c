// The editor's window and its host's on a desktop as a hand meets them: the
// real host runs `tessel_host editor` on a display of the test's own, with
// the window manager as installed and without one; input reaches it only
// through the X server at screen positions, and what it shows is read from
// the root window.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/rtas/CScreenFixture.h"

namespace {

using namespace Tessel::Testing;

// Moves the held pointer to the point, as a hand's drag goes there, until
// the condition holds. A window manager takes the first move past its
// threshold for the start of the drag and moves the window from the next one
// on (moves queued for it count as one): where nothing follows, the hand
// trembles and comes back, as often as it takes.
bool DragHeldPointerTo(CScreenHand& hand, int x, int y, const std::function<bool()>& there)
{
  constexpr int kTries = 45;
  for (int tries = 0; tries < kTries; ++tries)
  {
    if (tries > 0)
      hand.MoveTo(x - 1, y - 1);
    hand.MoveTo(x, y);
    if (CScreenHand::WaitFor(there, std::chrono::milliseconds(2000)))
      return true;
  }
  return false;
}

class ScreenWindows : public CScreenFixture
{
protected:
  // The editor opened and shown, with the keyboard focus.
  bool OpenEditor()
  {
    return Open() && user.EditorInFront() && user.SeesTheSkin() &&
           CScreenHand::WaitFor([&] { return desktop.Hand().HasFocus(kScreenEditorTitle); });
  }
};

// While a hand drags the host window by its title bar, the editor goes with
// it at each step, drawn there, before the button is released: a window
// manager tells a window of its moves only at the end of a drag.
TEST_P(ScreenWindows, TheEditorFollowsItsHostWindowWhileItIsDragged)
{
  ASSERT_TRUE(OpenEditor()) << desktop.HostErrors();
  CScreenHand& hand = desktop.Hand();
  const SScreenRect frame = user.HostFrame();
  const SScreenRect editor = user.Editor();
  // Its title bar, left of the middle: away from the buttons at its ends.
  const int x = editor.x + editor.width / 3, y = (frame.y + editor.y) / 2;
  constexpr int kSteps = 6, kDx = 15, kDy = 10;
  hand.MoveTo(x, y);
  hand.Button(CScreenHand::kLeft, true);
  for (int step = 1; step <= kSteps; ++step)
  {
    SCOPED_TRACE("step " + std::to_string(step));
    // The host window goes as far as the pointer, the editor with it.
    SScreenRect host, now;
    EXPECT_TRUE(DragHeldPointerTo(hand, x + step * kDx, y + step * kDy, [&] {
      host = user.HostFrame();
      now = user.Editor();
      return host.x == frame.x + step * kDx && host.y == frame.y + step * kDy && now.x == host.x + editor.x - frame.x &&
             now.y == host.y + editor.y - frame.y;
    })) << "the host window is at " << host.x << "," << host.y << ", the editor at " << now.x << "," << now.y;
    EXPECT_TRUE(user.SeesTheSkin());
  }
  hand.Button(CScreenHand::kLeft, false);
  EXPECT_TRUE(user.EditorInFront());
  EXPECT_FALSE(desktop.Close().empty());
}

// The about box, modal, stays in front of the host window it blocks when a
// hand clicks the host's close box (at the right end of its title bar, the
// window manager's as installed or GNUstep's own), and the host stays open:
// the box closes with Return, then the host with its window.
TEST_P(ScreenWindows, AModalBoxStaysAboveTheHostWindowWhoseCloseBoxIsClicked)
{
  ASSERT_TRUE(OpenEditor()) << desktop.HostErrors();
  CScreenHand& hand = desktop.Hand();
  // Where the box, centred on the screen, overlaps the host window.
  ASSERT_TRUE(hand.MoveWindow(kScreenHostTitle, 330, 260));
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return user.Editor().x >= 330 && user.Editor().y >= 260; }));
  ASSERT_TRUE(user.OpenAboutBox()) << desktop.HostErrors();
  const XLib::Window box = hand.TopLevelOf(kScreenAboutTitle);
  const SScreenRect boxFrame = hand.PlaceOf(box).value_or(SScreenRect{});
  const SScreenRect frame = user.HostFrame();
  const SScreenRect editor = user.Editor();
  const int left = std::max(boxFrame.x, frame.x), right = std::min(boxFrame.x + boxFrame.width, frame.x + frame.width);
  const int top = std::max(boxFrame.y, frame.y), bottom = std::min(boxFrame.y + boxFrame.height, frame.y + frame.height);
  ASSERT_LT(left, right);
  ASSERT_LT(top, bottom);
  const int overlapX = (left + right) / 2, overlapY = (top + bottom) / 2;
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.TopLevelAt(overlapX, overlapY) == box; }));

  hand.ClickAtRest(frame.x + frame.width - 12, (frame.y + editor.y) / 2);
  // A window manager handles the click before a move asked of it after.
  if (GetParam())
  {
    ASSERT_TRUE(hand.MoveWindow(kScreenAboutTitle, boxFrame.x + 1, boxFrame.y + 1));
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.PlaceOf(box).value_or(SScreenRect{}).x != boxFrame.x; }));
  }
  EXPECT_EQ(hand.TopLevelAt(overlapX, overlapY), box) << "the host window came in front of the about box";
  EXPECT_TRUE(hand.HasFocus(kScreenAboutTitle));
  hand.Type({"Return"});
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kScreenAboutTitle).has_value(); }));
  EXPECT_TRUE(hand.FindWindow(kScreenHostTitle).has_value());
  EXPECT_FALSE(desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenWindows, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

class ScreenWindowsFrame : public CScreenFixture
{
protected:
  ScreenWindowsFrame() : CScreenFixture(true) {}
};

// Under openbox as installed, the host's frame is drawn active while the
// editor inside it has the keyboard focus, as while the host itself had it:
// its title bar looks otherwise only while another window (the about box)
// has the focus, and again as at first once the box is gone and the editor
// has the keys again. (The manager draws a frame before it names its window
// the active one.)
TEST_F(ScreenWindowsFrame, TheHostFrameStaysDrawnActiveWhileTheEditorHasTheFocus)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = desktop.Hand();
  const auto focused = [&](const char* window, const char* active) {
    return CScreenHand::WaitFor([&] { return hand.HasFocus(window) && hand.IsActive(active); });
  };
  ASSERT_TRUE(focused(kScreenEditorTitle, kScreenHostTitle)) << "the editor has the keys, its host is not active";
  const SScreenRect frame = user.HostFrame();
  const SScreenRect editor = user.Editor();
  // The title bar, right of the window's icon.
  const SScreenRect title{frame.x + 24, frame.y + 2, editor.width / 4, editor.y - frame.y - 4};
  ASSERT_GT(title.height, 0);
  const std::vector<std::uint32_t> active = hand.Grab(title);
  ASSERT_TRUE(user.OpenAboutBox()) << desktop.HostErrors();
  ASSERT_TRUE(focused(kScreenAboutTitle, kScreenAboutTitle));
  EXPECT_NE(hand.Grab(title), active) << "the frame looks the same while the about box has the focus";
  hand.Type({"Return"});
  ASSERT_TRUE(focused(kScreenEditorTitle, kScreenHostTitle)) << "the editor has the keys, its host is not active";
  EXPECT_EQ(hand.Grab(title), active) << "the frame is drawn otherwise while the editor has the focus";
  EXPECT_FALSE(desktop.Close().empty());
}

} // namespace
