// The editor as a hand on a desktop meets it: the real host runs
// `tessel_host editor` without a script on a display of the test's own, with
// and without a window manager; input reaches it only through the X server
// at screen positions, and what it shows is read from the root window,
// never from a view.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/CEditorPresetFiles.h"
#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"

namespace {

using namespace Tessel::Testing;

const char* const kHostTitle = kScreenHostTitle;
const char* const kRoadLoadPanelTitle = Tessel::Audio::Plugin::CEditorPresetFiles::kLoadTitle;

class ScreenRoad : public CScreenFixture
{
};

// The editor's window is in front of its host window wherever it lies, at
// the host window's content, and the screen shows its skin there: once
// opened, once the host window's title was clicked (which raises the host
// window; the session's first press, which without a window manager once
// left GNUstep's title bar an exception for the exit), once the window's
// body was clicked (the skin's background), once the host window was moved
// (the editor moved with it). The rows act in turn on one host run, each
// measured from where the last left the windows. The host ends as a user
// closes its window.
TEST_P(ScreenRoad, TheEditorStaysAboveItsHostWindowAndMovesWithIt)
{
  struct SRow
  {
    const char* name;
    std::function<void(CDesktop&)> act;
    bool moves;  // the host window
  };
  const SRow rows[] = {
    {"opened", [](CDesktop&) {}, false},
    {"the host's title clicked",
     [](CDesktop& desktop) {
       const SScreenRect editor = desktop.Editor();
       desktop.Hand().Click(editor.x + 200, editor.y - 8);
     },
     false},
    {"the window's body clicked",
     [](CDesktop& desktop) {
       const SScreenRect editor = desktop.Editor();
       desktop.Hand().Click(editor.x + 4, editor.y + editor.height - 4);
     },
     false},
    {"the host window moved",
     [](CDesktop& desktop) {
       const SScreenRect host = desktop.Hand().FindWindow(kHostTitle).value_or(SScreenRect{});
       desktop.Hand().MoveWindow(kHostTitle, host.x + 120, host.y + 90);
     },
     true},
  };
  ASSERT_TRUE(Open());
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(user.EditorInFront()) << desktop.HostErrors();
    const SScreenRect editor = desktop.Editor();
    const SScreenRect host = desktop.Hand().FindWindow(kHostTitle).value_or(SScreenRect{});
    row.act(desktop);
    // Where the host window is now, and the editor as far from it.
    int x = 0, y = 0;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      const SScreenRect now = desktop.Hand().FindWindow(kHostTitle).value_or(SScreenRect{});
      x = editor.x + now.x - host.x;
      y = editor.y + now.y - host.y;
      return (now.x != host.x || now.y != host.y) == row.moves && desktop.Editor().x == x && desktop.Editor().y == y;
    })) << "the editor is at " << desktop.Editor().x << "," << desktop.Editor().y << ", not " << x << "," << y;
    EXPECT_TRUE(user.EditorInFront());
    EXPECT_TRUE(user.SeesTheSkin());
  }
  EXPECT_FALSE(desktop.Close().empty());
}

// The editor's controls answer a hand through the X server, and the screen
// shows each answer where the control's value is written: the session's
// first click (GNUstep read its mouse settings at the first press and lost
// that press's release), a double-click's fine-edit window taking typed
// text and Return, a reset by a right-click, and by a click with either Alt
// key where the desktop passes it on: the window manager as installed takes
// Alt with a button for itself (moving windows), and the value stays; a
// tool tip once the pointer rests. Each row works another control of one
// host run, the pointer taken off the editor after each; the state the host
// prints at the end holds what the rows set, and what they could not.
TEST_P(ScreenRoad, ItsControlsAnswerTheRealPointerAndKeys)
{
  const bool windowManager = GetParam();
  ASSERT_TRUE(Open({"--set", "Feedback=50", "--set", "Gain=6", "--set", "Wet=40"}));
  ASSERT_TRUE(user.EditorInFront()) << desktop.HostErrors();
  ASSERT_TRUE(user.SeesTheSkin());
  const SScreenRect editor = user.Editor();
  CScreenHand& hand = desktop.Hand();
  const auto centre = [&](const char* parameter) {
    const SScreenRect rect = user.Control("param_id", parameter);
    return std::make_pair(rect.x + rect.width / 2, rect.y + rect.height / 2);
  };
  struct SRow
  {
    const char* name;
    const char* parameter;  // the control worked; its value text is watched
    // At the control's centre; whether it could, and why not.
    std::function<::testing::AssertionResult(CScreenHand&, int, int)> act;
    // Whether the editor sees the gesture: a window manager takes Alt with
    // a button.
    bool altClick;
    // The control's line in the state printed at the end.
    const char* set;
    const char* kept;  // when the gesture did not reach the editor
  };
  const auto could = [](bool done, const char* otherwise) {
    return done ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << otherwise;
  };
  const SRow rows[] = {
    {"the session's first click, on Shape", "dsp.input8",
     [](CScreenHand& hand, int x, int y) {
       hand.Click(x, y);
       return ::testing::AssertionSuccess();
     },
     false, "9 Shape: Triangle", nullptr},
    {"Depth double-clicked, 25 typed and Return", "dsp.input6",
     [&](CScreenHand& hand, int x, int y) {
       hand.DoubleClick(x, y);
       if (!CScreenHand::WaitFor([&] { return hand.FindWindow("Depth").has_value(); }))
         return could(false, "no Depth window showed");
       // A hand types once the window has the keys (a window manager
       // hands them over a moment after it shows the window).
       if (!CScreenHand::WaitFor([&] { return hand.HasFocus("Depth"); }))
         return could(false, "the Depth window never got the keyboard focus");
       if (!hand.Type({"2", "5", "Return"}))
         return could(false, "the keyboard lacks a key");
       return could(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); }),
                    "the Depth window stayed after Return");
     },
     false, "7 Depth: 25", nullptr},
    {"Feedback right-clicked", "dsp.input4",
     [](CScreenHand& hand, int x, int y) {
       hand.Click(x, y, CScreenHand::kRight);
       return ::testing::AssertionSuccess();
     },
     false, "5 Feedback: +0", nullptr},
    {"Gain clicked with the left Alt key", "dsp.input1",
     [&](CScreenHand& hand, int x, int y) { return could(hand.ClickWith("Alt_L", x, y), "no left Alt key"); }, true,
     "2 Gain: +0.0", "2 Gain: +6.0"},
    {"Wet clicked with the right Alt key", "dsp.input3",
     [&](CScreenHand& hand, int x, int y) { return could(hand.ClickWith("Alt_R", x, y), "no right Alt key"); }, true,
     "4 Wet: +0", "4 Wet: +40"},
  };
  const int awayX = editor.x + editor.width + 40, awayY = editor.y + editor.height + 40;
  std::vector<std::string> expected;
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const bool reaches = !(row.altClick && windowManager);
    expected.push_back(reaches ? row.set : row.kept);
    // The value's picture once the editor has drawn again where the last
    // row's window lay (the Depth window, a tool tip): its redraw would
    // pass for this row's change.
    ASSERT_TRUE(user.AwayOnceRedrawn());
    const SScreenRect value = user.ValueText(row.parameter);
    const std::vector<uint32_t> before = hand.Grab(value);
    const auto [x, y] = centre(row.parameter);
    ASSERT_TRUE(row.act(hand, x, y));
    hand.MoveTo(awayX, awayY);
    // A gesture the editor never sees changes nothing: the state at the
    // end, printed once every event before it was handled, says so.
    if (reaches)
    {
      EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.Grab(value) != before; }))
        << "the value's text did not change on the screen";
    }
  }
  {
    SCOPED_TRACE("the pointer rests on Dry");
    const auto [x, y] = centre("dsp.input2");
    const SScreenRect tip = CScreenUser::ToolTipInside(x, y);
    ASSERT_TRUE(user.AwayOnceRedrawn());
    const std::vector<uint32_t> before = hand.Grab(tip);
    hand.MoveTo(x - 2, y - 2);
    hand.MoveTo(x, y);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return user.ToolTipBeside(x, y) && hand.Grab(tip) != before; }))
      << "no tool tip in front beside the pointer";
    hand.MoveTo(awayX, awayY);
  }
  const std::vector<std::string> controls = desktop.Close();
  for (const std::string& set : expected)
    EXPECT_NE(std::find(controls.begin(), controls.end(), set), controls.end())
      << set << " not in the state:\n"
      << ::testing::PrintToString(controls);
}

// The Load button is drawn lit while the pointer is over it (which gives it
// the keys: it then shows their ring); its file panel runs modally, and
// takes the pointer's moves away from the editor while it shows: once the
// panel closed with Escape and the pointer left the button, the screen
// shows the button unlit, as it was when the pointer left it before.
TEST_P(ScreenRoad, TheLoadButtonIsDrawnUnlitOnceItsPanelClosed)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = desktop.Hand();
  ASSERT_TRUE(user.EditorInFront()) << desktop.HostErrors();
  ASSERT_TRUE(user.SeesTheSkin());
  const SScreenRect editor = user.Editor();
  const int awayX = editor.x + editor.width + 40, awayY = editor.y + editor.height + 40;
  const SScreenRect button = user.Control("action", "LoadPreset");
  hand.MoveTo(awayX, awayY);
  const std::vector<std::uint32_t> untouched = hand.Grab(button);
  user.RestAt(button.x + button.width / 2, button.y + button.height / 2);
  ASSERT_TRUE(user.Changes(button, untouched)) << "the Load button did not light up under the pointer";
  const std::vector<std::uint32_t> lit = hand.Grab(button);
  hand.MoveTo(awayX, awayY);
  ASSERT_TRUE(user.Changes(button, lit)) << "the Load button stayed lit before its panel opened";
  const std::vector<std::uint32_t> unlit = hand.Grab(button);
  user.Click(button.x + button.width / 2, button.y + button.height / 2);
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kRoadLoadPanelTitle); })) << desktop.HostErrors();
  // The hand goes onto the panel, off the button, and Escape closes it.
  const SScreenRect panel = hand.FindWindow(kRoadLoadPanelTitle).value_or(SScreenRect{});
  user.RestAt(panel.x + panel.width / 2, panel.y + panel.height / 2);
  ASSERT_TRUE(hand.Type({"Escape"}));
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kRoadLoadPanelTitle).has_value(); }));
  hand.MoveTo(awayX, awayY);
  EXPECT_TRUE(user.ComesBack(button, unlit)) << "the Load button stayed lit";
  EXPECT_FALSE(desktop.Close().empty());
}

// A normal run of the editor on a display without a window manager (the
// host's own) says nothing of GNUstep's: neither its probing for a window
// manager's frames nor the X errors that come from having none.
TEST(ScreenRoadNotes, AnEditorRunWithoutAWindowManagerLeavesGNUstepsNotesOut)
{
  CEditorRunFolder run;
  const SHostRun result =
    run.Run({"editor", kScreenModule.string(), "--snapshot", run.File("shot.png").string(), "--step-limit", "30"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  for (const char* note : {"Failed to determine offsets", "X-Windows error"})
    EXPECT_EQ(result.err.find(note), std::string::npos) << note << " in:\n" << result.err;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenRoad, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
