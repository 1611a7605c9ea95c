// The fine-edit window of the editor's knobs as a hand on a desktop meets
// it: the real host runs `tessel_host editor` on a display of the test's own,
// with and without a window manager (as installed); input reaches it only
// through the X server at screen positions, what it shows is read from the
// root window's pixels, and the values from what the host prints at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/EditorRuns.h"

namespace {

using namespace Tessel::Testing;

// Whether the picture (width pixels wide) shows a text selection: a column
// with a run of 12 pixels of one mid grey, which no text's anti-aliasing
// makes.
bool ShowsASelection(const std::vector<std::uint32_t>& words, int width)
{
  const std::size_t columns = static_cast<std::size_t>(width);
  int run = 0;
  for (std::size_t x = 0; x < columns; ++x)
    for (std::size_t i = x; i < words.size(); i += columns)
    {
      const bool grey = Luminance(words[i]) >= 96 && Luminance(words[i]) < 200;
      run = !grey ? 0 : i >= columns && words[i] == words[i - columns] ? run + 1 : 1;
      if (run >= 12)
        return true;
    }
  return false;
}

class ScreenFineEdit : public CScreenFixture
{
protected:
  // The host's editor on its own desktop with Feedback at +50.
  void SetUp() override { ASSERT_TRUE(Open({"--set", "Feedback=50"})); }

  // The control's centre on the screen.
  std::pair<int, int> Centre(const char* parameter)
  {
    const SScreenRect control = user.Control("param_id", parameter);
    return {control.x + control.width / 2, control.y + control.height / 2};
  }

  // Double-clicks the knob and waits until its window (titled with the
  // parameter's name) has the keys; where the window is, none when it did
  // not open.
  std::optional<SScreenRect> OpenFineEdit(const char* parameter, const char* name)
  {
    const auto [x, y] = Centre(parameter);
    user.RestAt(x, y);
    user.Hand().DoubleClick(x, y);
    if (!CScreenHand::WaitFor([&] { return user.Hand().HasFocus(name); }))
      return std::nullopt;
    return user.Hand().FindWindow(name);
  }
};

// Escape closes the window and leaves the parameter as it was before the
// window opened (it once applied what was typed), as no step of the undo
// history: the value's text and the dimmed Undo button show as before, and
// the host ends with the value it started with. Stereo's window, opened
// next away from both, shows that the editor has drawn what the Escape
// did.
TEST_P(ScreenFineEdit, EscapeClosesTheWindowAndChangesNothing)
{
  CScreenHand& hand = user.Hand();
  const SScreenRect value = user.ValueText("dsp.input6");
  const SScreenRect undo = user.Control("action", "Undo");
  // Not a tool tip of the pointer where the host opened, nor the spot it
  // lay on before the editor drew it again.
  ASSERT_TRUE(user.AwayOnceRedrawn());
  const std::vector<std::uint32_t> valueBefore = hand.Grab(value);
  const std::vector<std::uint32_t> undoBefore = hand.Grab(undo);
  ASSERT_TRUE(OpenFineEdit("dsp.input6", "Depth").has_value()) << desktop.HostErrors();
  ASSERT_TRUE(hand.Type({"3", "3", "Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); }));
  user.Away();
  ASSERT_TRUE(OpenFineEdit("dsp.input9", "Stereo").has_value()) << desktop.HostErrors();
  EXPECT_EQ(hand.Grab(value), valueBefore) << "Depth's value changed";
  EXPECT_EQ(hand.Grab(undo), undoBefore) << "Undo has something to undo";
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Stereo").has_value(); }));
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "7 Depth: 70"), controls.end())
    << ::testing::PrintToString(controls);
}

// The box shows a continuous value with six decimals (Feedback's
// "50.000000", not the "+50" of its own text), all of it selected: the same
// text typed over it and selected back from its end shows as the box
// opened.
TEST_P(ScreenFineEdit, TheBoxShowsAContinuousValueWithSixDecimals)
{
  CScreenHand& hand = user.Hand();
  const std::optional<SScreenRect> window = OpenFineEdit("dsp.input4", "Feedback");
  ASSERT_TRUE(window.has_value()) << desktop.HostErrors();
  // The box is the left part of the window's content, its height the
  // content's (the unit's label sits right of it).
  const SScreenRect box{window->x, window->y + window->height - 23, 75, 23};
  // Grabbed once the box is drawn (the window has the keys before it is
  // painted, over the dark editor): a white field, its text selected, the
  // same in two grabs in a row.
  std::vector<std::uint32_t> opening = hand.Grab(box);
  ASSERT_TRUE(CScreenHand::WaitFor([&] {
    std::vector<std::uint32_t> now = hand.Grab(box);
    const auto white = std::count(now.begin(), now.end(), 0xFFFFFFu);
    const bool shown = now == opening && white * 6 > static_cast<std::ptrdiff_t>(now.size()) &&
                       ShowsASelection(now, box.width);
    opening = std::move(now);
    return shown;
  })) << "the box showed no selected text";
  const std::vector<std::string> typed = {"5", "0", "period", "0", "0", "0", "0", "0", "0"};
  ASSERT_TRUE(hand.Type(typed));
  ASSERT_TRUE(user.Changes(box, opening));
  ASSERT_TRUE(hand.Key("Shift_L", true));
  ASSERT_TRUE(hand.Type(std::vector<std::string>(typed.size(), "Left")));
  ASSERT_TRUE(hand.Key("Shift_L", false));
  EXPECT_TRUE(user.ComesBack(box, opening)) << "the box did not show \"50.000000\" as it opened";
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Feedback").has_value(); }));
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "5 Feedback: +50"), controls.end())
    << ::testing::PrintToString(controls);
}

// Keys typed the moment the window shows, before it has the keyboard
// focus, reach its box (GNUstep read them while the keys changed windows,
// named no window for them and dropped them): Return applies what they
// typed.
TEST_P(ScreenFineEdit, KeysTypedAsTheWindowShowsReachTheBox)
{
  CScreenHand& hand = user.Hand();
  // A hand clicks once the editor is there: a window manager takes a click
  // on a window it has not yet made active.
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  const auto [x, y] = Centre("dsp.input6");
  user.RestAt(x, y);
  hand.DoubleClick(x, y);
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.FindWindow("Depth").has_value(); }));
  ASSERT_TRUE(hand.Type({"2", "5", "Return"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); }))
    << "the Depth window stayed";
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "7 Depth: 25"), controls.end())
    << ::testing::PrintToString(controls);
}

// Keys typed right after the double-click, before the window is made (a
// hand types on at once; the window shows later), are the window's too,
// in order: the box takes the digits and Return applies them.
TEST_P(ScreenFineEdit, KeysTypedBeforeTheWindowShowsReachTheBox)
{
  CScreenHand& hand = user.Hand();
  const SScreenRect value = user.ValueText("dsp.input6");
  ASSERT_TRUE(user.AwayOnceRedrawn());
  const std::vector<std::uint32_t> before = hand.Grab(value);
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  const auto [x, y] = Centre("dsp.input6");
  user.RestAt(x, y);
  hand.DoubleClick(x, y);
  ASSERT_TRUE(hand.Type({"2", "5", "Return"}));
  // Off the knob, whose tool tip would cover the value.
  user.Away();
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value() && hand.Grab(value) != before; }))
    << "the Depth window stayed or its value did not change";
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "7 Depth: 25"), controls.end())
    << ::testing::PrintToString(controls);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenFineEdit, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
