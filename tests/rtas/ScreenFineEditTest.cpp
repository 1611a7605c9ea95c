// The fine-edit window of the editor's knobs as a hand on a desktop meets
// it: the real host runs `tessel_host editor` on a display of the test's own,
// with and without a window manager (as installed); input reaches it only
// through the X server at screen positions, what it shows is read from the
// root window's pixels, and the values from what the host prints at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/EditorRuns.h"

namespace {

using namespace Tessel::Testing;

// The leftmost and rightmost columns of the rectangle's picture that hold a
// dark pixel (text ink); {-1, -1} for none.
std::pair<int, int> InkColumns(const std::vector<std::uint32_t>& words, int width)
{
  std::pair<int, int> ink{-1, -1};
  for (std::size_t i = 0; i < words.size(); ++i)
  {
    if (Luminance(words[i]) >= 96)
      continue;
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    ink.first = ink.first < 0 ? x : std::min(ink.first, x);
    ink.second = std::max(ink.second, x);
  }
  return ink;
}

class ScreenFineEdit : public CScreenFixture
{
protected:
  // The host's editor on its own desktop with Feedback at +50.
  void SetUp() override
  {
    ASSERT_TRUE(Open({"--set", "Feedback=50"}));
    m_editor = desktop.Editor();
  }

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

  // Moves the pointer off the editor.
  void Away() { user.Hand().MoveTo(m_editor.x + m_editor.width + 40, m_editor.y + m_editor.height + 40); }

  SScreenRect m_editor;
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
  Away();
  ASSERT_TRUE(user.Drawn(value));
  const std::vector<std::uint32_t> valueBefore = hand.Grab(value);
  const std::vector<std::uint32_t> undoBefore = hand.Grab(undo);
  ASSERT_TRUE(OpenFineEdit("dsp.input6", "Depth").has_value()) << desktop.HostErrors();
  ASSERT_TRUE(hand.Type({"3", "3", "Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); }));
  Away();
  ASSERT_TRUE(OpenFineEdit("dsp.input9", "Stereo").has_value()) << desktop.HostErrors();
  EXPECT_EQ(hand.Grab(value), valueBefore) << "Depth's value changed";
  EXPECT_EQ(hand.Grab(undo), undoBefore) << "Undo has something to undo";
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Stereo").has_value(); }));
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "7 Depth: 70"), controls.end())
    << ::testing::PrintToString(controls);
}

// The box shows the value as the parameter's own text does (Feedback's
// "+50", once "50.000000"), all of it selected: its ink spans what the same
// text typed over it at once spans. The keys are typed the moment the
// window has the keyboard focus, as a hand types on: none is lost.
TEST_P(ScreenFineEdit, TheBoxShowsTheValueInTheParametersOwnFormat)
{
  CScreenHand& hand = user.Hand();
  const std::optional<SScreenRect> window = OpenFineEdit("dsp.input4", "Feedback");
  ASSERT_TRUE(window.has_value()) << desktop.HostErrors();
  // The box is the left part of the window's content, its height the
  // content's (the unit's label sits right of it).
  const SScreenRect box{window->x, window->y + window->height - 23, 75, 23};
  const std::vector<std::uint32_t> opening = hand.Grab(box);
  ASSERT_TRUE(hand.Key("Shift_L", true));
  ASSERT_TRUE(hand.Type({"plus"}));
  ASSERT_TRUE(hand.Key("Shift_L", false));
  ASSERT_TRUE(hand.Type({"5", "0"}));
  ASSERT_TRUE(user.Changes(box, opening));
  const std::pair<int, int> openingInk = InkColumns(opening, box.width);
  std::pair<int, int> typed;
  EXPECT_TRUE(CScreenHand::WaitFor([&] {
    typed = InkColumns(hand.Grab(box), box.width);
    return std::abs(typed.first - openingInk.first) <= 1 && std::abs(typed.second - openingInk.second) <= 1;
  })) << "the opening text's ink spans columns " << openingInk.first << " to " << openingInk.second << ", \"+50\" "
      << typed.first << " to " << typed.second;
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
  Away();
  ASSERT_TRUE(user.Drawn(value));
  const std::vector<std::uint32_t> before = hand.Grab(value);
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
  const auto [x, y] = Centre("dsp.input6");
  user.RestAt(x, y);
  hand.DoubleClick(x, y);
  ASSERT_TRUE(hand.Type({"2", "5", "Return"}));
  // Off the knob, whose tool tip would cover the value.
  Away();
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value() && hand.Grab(value) != before; }))
    << "the Depth window stayed or its value did not change";
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "7 Depth: 25"), controls.end())
    << ::testing::PrintToString(controls);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenFineEdit, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
