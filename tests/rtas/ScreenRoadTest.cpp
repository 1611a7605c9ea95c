// The editor as a hand on a desktop meets it: the real host runs
// `tessel_host editor` without a script on a display of the test's own, with
// and without a window manager; input reaches it only through the X server
// at screen positions, and what it shows is read from the root window,
// never from a view.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/support/TestPaths.h"
// Last: it brings Xlib's macros.
#include "tests/rtas/CScreenUser.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace Tessel::Testing;

const char* const kHostTitle = kScreenHostTitle;
const char* const kEditorTitle = kScreenEditorTitle;

// How many pixels of the skin's background (wherever no control or text
// lies) the screen shows otherwise at the editor's place; -1 when the
// screen cannot be read there.
int OffSkinPixels(CDesktop& desktop)
{
  static const FactorySkin::SReadSkin skin = FactorySkin::Read();
  static const SPicture background =
    LoadPicture(FactorySkin::kSkins / skin.elements.front().Get("background_image"));
  static const std::vector<FactorySkin::SRect> controls = [] {
    std::vector<FactorySkin::SRect> rects;
    for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
      rects.push_back(FactorySkin::ControlRect(element));
    return rects;
  }();
  const SScreenRect editor = desktop.Editor();
  SPicture shown{editor.width, editor.height, desktop.Hand().Grab(editor)};
  if (shown.words.size() != static_cast<std::size_t>(editor.width) * editor.height || shown.words.empty())
    return -1;
  return ComparePictures(shown, background, controls).differing;
}

// Waits until the screen shows the skin at the editor's place.
::testing::AssertionResult ShowsTheSkin(CDesktop& desktop)
{
  int off = -1;
  if (CScreenHand::WaitFor([&] { return (off = OffSkinPixels(desktop)) == 0; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << off << " of the skin's background pixels are not on the screen";
}

// Waits until the editor's window is in front on the screen wherever it
// lies (at its corners and its centre): no window, its host's included,
// covers it.
bool EditorInFront(CDesktop& desktop)
{
  return CScreenHand::WaitFor([&] {
    CScreenHand& hand = desktop.Hand();
    const Window editor = hand.TopLevelOf(kEditorTitle);
    const SScreenRect rect = desktop.Editor();
    if (editor == 0 || rect.width == 0)
      return false;
    const int xs[] = {rect.x + 1, rect.x + rect.width / 2, rect.x + rect.width - 2};
    const int ys[] = {rect.y + 1, rect.y + rect.height / 2, rect.y + rect.height - 2};
    for (int x : xs)
      for (int y : ys)
        if (hand.TopLevelAt(x, y) != editor)
          return false;
    return true;
  });
}

class ScreenRoad : public ::testing::TestWithParam<bool>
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
  CDesktop desktop(GetParam());
  ASSERT_TRUE(desktop.IsReady());
  ASSERT_TRUE(desktop.Open({})) << desktop.HostErrors();
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(EditorInFront(desktop)) << desktop.HostErrors();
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
    EXPECT_TRUE(EditorInFront(desktop));
    EXPECT_TRUE(ShowsTheSkin(desktop));
  }
  EXPECT_FALSE(desktop.Close().empty());
}

// The editor's controls answer a hand through the X server, and the screen
// shows each answer where the control's value is written: the session's
// first click (GNUstep read its mouse settings at the first press and lost
// that press's release), a double-click's fine-edit window taking typed
// text and Return, a reset by a click with either Alt key, a tool tip once
// the pointer rests. Each row works another control of one host run, the
// pointer taken off the editor after each; the state the host prints at the
// end holds what the rows set.
TEST_P(ScreenRoad, ItsControlsAnswerTheRealPointerAndKeys)
{
  CDesktop desktop(GetParam());
  ASSERT_TRUE(desktop.IsReady());
  ASSERT_TRUE(desktop.Open({"--set", "Feedback=50", "--set", "Gain=6"})) << desktop.HostErrors();
  ASSERT_TRUE(EditorInFront(desktop)) << desktop.HostErrors();
  ASSERT_TRUE(ShowsTheSkin(desktop));
  const SScreenRect editor = desktop.Editor();
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  CScreenHand& hand = desktop.Hand();
  const auto centre = [&](const char* parameter) {
    const FactorySkin::SRect rect = ControlRect(skin, "param_id", parameter);
    return std::make_pair(editor.x + rect.CentreX(), editor.y + rect.CentreY());
  };
  struct SRow
  {
    const char* name;
    const char* parameter;  // the control worked; its value text is watched
    // At the control's centre; whether it could, and why not.
    std::function<::testing::AssertionResult(CScreenHand&, int, int)> act;
  };
  const auto could = [](bool done, const char* otherwise) {
    return done ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << otherwise;
  };
  const SRow rows[] = {
    {"the session's first click, on Shape", "dsp.input8",
     [](CScreenHand& hand, int x, int y) {
       hand.Click(x, y);
       return ::testing::AssertionSuccess();
     }},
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
     }},
    {"Feedback clicked with the left Alt key", "dsp.input4",
     [&](CScreenHand& hand, int x, int y) { return could(hand.ClickWith("Alt_L", x, y), "no left Alt key"); }},
    {"Gain clicked with the right Alt key", "dsp.input1",
     [&](CScreenHand& hand, int x, int y) { return could(hand.ClickWith("Alt_R", x, y), "no right Alt key"); }},
  };
  const int awayX = editor.x + editor.width + 40, awayY = editor.y + editor.height + 40;
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    hand.MoveTo(awayX, awayY);
    const SScreenRect value = OnScreen(editor, ValueTextRect(skin, row.parameter));
    const std::vector<uint32_t> before = hand.Grab(value);
    const auto [x, y] = centre(row.parameter);
    ASSERT_TRUE(row.act(hand, x, y));
    hand.MoveTo(awayX, awayY);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.Grab(value) != before; }))
      << "the value's text did not change on the screen";
  }
  {
    SCOPED_TRACE("the pointer rests on Dry");
    const auto [x, y] = centre("dsp.input2");
    const Window editorWindow = hand.TopLevelOf(kEditorTitle);
    // Where a tool tip shows: below and right of the pointer.
    const SScreenRect tip{x + 10, y + 18, 60, 12};
    const std::vector<uint32_t> before = hand.Grab(tip);
    hand.MoveTo(x - 2, y - 2);
    hand.MoveTo(x, y);
    EXPECT_TRUE(CScreenHand::WaitFor([&] {
      const Window front = hand.TopLevelAt(tip.x + tip.width / 2, tip.y + tip.height / 2);
      return front != 0 && front != editorWindow && hand.Grab(tip) != before;
    })) << "no tool tip in front below the pointer";
    hand.MoveTo(awayX, awayY);
  }
  const std::vector<std::string> controls = desktop.Close();
  for (const char* set : {"9 Shape: Triangle", "7 Depth: 25", "5 Feedback: +0", "2 Gain: +0.0"})
    EXPECT_NE(std::find(controls.begin(), controls.end(), set), controls.end())
      << set << " not in the state:\n"
      << ::testing::PrintToString(controls);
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
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
