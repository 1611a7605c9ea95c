// The keys and the wheel on the editor as a hand on a desktop gives them:
// the real host runs `tessel_host editor` on a display of the test's own,
// with the window manager as installed and without one; keys, the pointer
// and the wheel reach it only through the X server, and what they did is
// read from the screen, where each control writes its value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/CEditorPresetFiles.h"
#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/ManualGestures.h"

namespace {

using namespace Tessel::Testing;

constexpr char kDepthParam[] = "dsp.input6";
constexpr char kRateParam[] = "dsp.input7";
const char* const kLoadPanelTitle = Tessel::Audio::Plugin::CEditorPresetFiles::kLoadTitle;

class ScreenKeys : public CScreenFixture
{
protected:
  // What the screen shows of the parameter's control: the knob (one step
  // is one frame of its picture) and the text of its value (rounded: a step
  // may leave it as it was).
  std::vector<std::uint32_t> Shown(const char* parameter)
  {
    std::vector<std::uint32_t> pixels = desktop.Hand().Grab(user.Control("param_id", parameter));
    const std::vector<std::uint32_t> text = desktop.Hand().Grab(user.ValueText(parameter));
    pixels.insert(pixels.end(), text.begin(), text.end());
    return pixels;
  }

  // Whether the parameter's control changes on the screen after the action
  // (false: it could not be done).
  ::testing::AssertionResult Changes(const char* parameter, const std::function<bool()>& act)
  {
    const std::vector<std::uint32_t> before = Shown(parameter);
    if (!act())
      return ::testing::AssertionFailure() << "the action could not be done";
    if (CScreenHand::WaitFor([&] { return Shown(parameter) != before; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << parameter << "'s control did not change on the screen";
  }
  ::testing::AssertionResult TypeChanges(const char* parameter, const std::string& key)
  {
    return Changes(parameter, [&] { return desktop.Hand().Type({key}); });
  }
  // The key typed while Shift is held.
  bool TypeWithShift(const std::string& key)
  {
    CScreenHand& hand = desktop.Hand();
    const bool typed = hand.Key("Shift_L", true) && hand.Type({key});
    return hand.Key("Shift_L", false) && typed;
  }

  // The pointer onto the control as a hand brings it there, from its left,
  // and resting there until the control's tool tip shows: GNUstep saw it
  // there (the moves queued for it count as one).
  ::testing::AssertionResult RestOn(const char* parameter)
  {
    const SScreenRect control = user.Control("param_id", parameter);
    const int x = control.x + control.width / 2, y = control.y + control.height / 2;
    const int step = std::max(1, control.width / 4);
    for (int from = control.width; from >= 0; from -= step)
      desktop.Hand().MoveTo(x - from, y);
    m_restX = x;
    m_restY = y;
    if (CScreenHand::WaitFor([&] { return user.ToolTipBeside(x, y); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no tool tip of " << parameter << " showed";
  }

  // The pointer onto the skin's background, in a jump that crosses no
  // control (the control pointed at last keeps the keys), once the tool tip
  // shown is gone and the editor has drawn again where it lay. The tip lies
  // over the right of the control it tells of and of the ones beside it:
  // until the editor answered the tip's going, the screen showed the tip's
  // pixels there, and the editor's redraw, read as the change the first key
  // made, let the next key be typed before the editor had seen the key
  // before it (two keys read at once are drawn once: Right then Down showed
  // no change).
  ::testing::AssertionResult ToBackground()
  {
    const SScreenRect editor = user.Editor();
    const int x = editor.x + 4, y = editor.y + editor.height - 4;
    desktop.Hand().MoveTo(x, y);
    if (!CScreenHand::WaitFor([&] { return !user.ToolTipBeside(m_restX, m_restY); }))
      return ::testing::AssertionFailure() << "a tool tip stayed over the editor";
    return user.SeesTheSkin();
  }

  // A click gives the control the keys (it changes no knob). The pointer
  // rests on the control until its tool tip shows, and leaves once the
  // click hid the tip: the look the pointer and the click gave the knob is
  // on the screen by then. Drawn later, it would be the change the first
  // key is taken to make, and each key's after the one before it.
  ::testing::AssertionResult GiveKeys(const char* parameter)
  {
    if (::testing::AssertionResult rested = RestOn(parameter); !rested)
      return rested;
    desktop.Hand().Click(m_restX, m_restY);
    return ToBackground();
  }

  // Where the pointer rested last.
  int m_restX = 0;
  int m_restY = 0;
};

// Each key of the manual's table (tests/rtas/ManualGestures.h), typed to the
// control a click gave the keys, changes what the control shows; "e" opens
// the fine-edit dialog, which takes typed text and Return. Then the keys
// reach the control again once the dialog closed; a control the pointer
// enters takes them (and the wheel) while the editor's window is active;
// and again after the about box and the Load panel closed.
TEST_P(ScreenKeys, EveryKeyTheManualNamesDoesWhatItSays)
{
  ASSERT_TRUE(Open({"--set", "Depth=20"}));
  CScreenHand& hand = desktop.Hand();
  ASSERT_TRUE(user.EditorInFront());
  ASSERT_TRUE(user.SeesTheSkin());
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); })) << desktop.HostErrors();
  ASSERT_TRUE(GiveKeys(kDepthParam));
  const std::map<std::string, std::function<void()>> performances = {
    {"Up or Right",
     [&] {
       EXPECT_TRUE(TypeChanges(kDepthParam, "Up"));
       EXPECT_TRUE(TypeChanges(kDepthParam, "Right"));
     }},
    {"Down or Left",
     [&] {
       EXPECT_TRUE(TypeChanges(kDepthParam, "Down"));
       EXPECT_TRUE(TypeChanges(kDepthParam, "Left"));
     }},
    {"Page Up or Page Down",
     [&] {
       EXPECT_TRUE(TypeChanges(kDepthParam, "Prior"));
       EXPECT_TRUE(TypeChanges(kDepthParam, "Next"));
     }},
    {"- or keypad +",
     [&] {
       EXPECT_TRUE(TypeChanges(kDepthParam, "minus"));
       EXPECT_TRUE(TypeChanges(kDepthParam, "KP_Add"));
     }},
    {"+",
     [&] {
       // The main keyboard's plus, typed with Shift as on a US keyboard: a
       // tenth of a step shows in Rate's hundredths, not in Depth's whole
       // numbers or its knob's frame.
       ASSERT_TRUE(GiveKeys(kRateParam));
       EXPECT_TRUE(Changes(kRateParam, [&] { return TypeWithShift("plus"); }));
       ASSERT_TRUE(GiveKeys(kDepthParam));
     }},
    {"d", [&] { EXPECT_TRUE(TypeChanges(kDepthParam, "d")); }},
    {"e",
     [&] {
       // Seen once the dialog (shown over the knob) is gone.
       EXPECT_TRUE(Changes(kDepthParam, [&] {
         hand.Type({"e"});
         // Typed once the dialog has the keys.
         if (!CScreenHand::WaitFor([&] { return hand.HasFocus("Depth"); }) || !hand.Type({"4", "5", "Return"}))
           return false;
         EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); }));
         // And the editor drawn again where it lay: the next key's picture
         // is taken from it.
         EXPECT_TRUE(user.SeesTheSkin());
         return true;
       }));
     }},
  };
  for (const std::string& key : Manual::Keys())
  {
    SCOPED_TRACE(key);
    const auto performance = performances.find(key);
    ASSERT_NE(performance, performances.end()) << "the manual names a key nobody tried";
    performance->second();
  }
  EXPECT_EQ(performances.size(), Manual::Keys().size());
  {
    SCOPED_TRACE("the fine-edit dialog closed: the keys reach the control again");
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
    EXPECT_TRUE(TypeChanges(kDepthParam, "Up"));
  }
  {
    SCOPED_TRACE("the pointer enters Rate: Rate keeps the keys and the wheel");
    ASSERT_TRUE(RestOn(kRateParam));
    ASSERT_TRUE(ToBackground());
    EXPECT_TRUE(TypeChanges(kRateParam, "Up"));
    // Depth shows by now that it lost the keys.
    const std::vector<std::uint32_t> depth = Shown(kDepthParam);
    EXPECT_TRUE(TypeChanges(kRateParam, "Down"));
    // The wheel reaches the editor over a control (the pointer back on
    // Rate), and is seen once the pointer left again.
    EXPECT_TRUE(Changes(kRateParam, [&] {
      const SScreenRect rate = user.Control("param_id", kRateParam);
      hand.MoveTo(rate.x + rate.width / 2, rate.y + rate.height / 2);
      hand.Button(CScreenHand::kWheelUp, true);
      hand.Button(CScreenHand::kWheelUp, false);
      return ToBackground();
    }));
    EXPECT_EQ(Shown(kDepthParam), depth) << "Depth took keys meant for Rate";
  }
  // A dialog or panel opened from the editor, then closed by a key: the
  // control the pointer then enters takes the keys.
  struct SClosedRow
  {
    const char* name;
    // Whether it showed with the keys.
    std::function<bool()> open;
    const char* closingKey;
    const char* parameter;
    const char* key;
  };
  const SClosedRow closedRows[] = {
    {"the about box", [&] { return user.OpenAboutBox(); }, "Return", kDepthParam, "Down"},
    {"the Load panel",
     [&] {
       user.Click("action", "LoadPreset");
       return CScreenHand::WaitFor([&] { return hand.HasFocus(kLoadPanelTitle); });
     },
     "Escape", kRateParam, "Up"},
  };
  for (const SClosedRow& row : closedRows)
  {
    SCOPED_TRACE(std::string(row.name) + " closed: the keys reach the control the pointer enters");
    ASSERT_TRUE(row.open()) << desktop.HostErrors();
    user.Away();
    hand.Type({row.closingKey});
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); }));
    ASSERT_TRUE(RestOn(row.parameter));
    ASSERT_TRUE(ToBackground());
    EXPECT_TRUE(TypeChanges(row.parameter, row.key));
  }
  EXPECT_FALSE(desktop.Close().empty());
}

// How far the keys of the manual's plus and minus rows move a control, as
// the host prints Rate at its end (0 to 20 Hz over 128 frames: a step is
// 0.157 Hz, a tenth 0.016): "-" and the keypad's plus a step, the main
// keyboard's plus, which takes Shift on a US keyboard, a tenth, as Up does
// with Shift. Each from a frame of the knob, in a run of the host of its own.
TEST_P(ScreenKeys, EachPlusOrMinusKeyStepsAsFarAsTheManualSays)
{
  struct SCase
  {
    const char* typed;
    const char* start;
    bool shift;
    const char* key;
    const char* printed;
  };
  const SCase cases[] = {
    {"-", "Rate=20", false, "minus", "8 Rate: 19.84"},
    {"keypad +", "Rate=0", false, "KP_Add", "8 Rate: 0.16"},
    {"+ with Shift", "Rate=0", true, "plus", "8 Rate: 0.02"},
    {"Up with Shift", "Rate=0", true, "Up", "8 Rate: 0.02"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(Open({"--set", c.start}));
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return desktop.Hand().HasFocus(kScreenEditorTitle); }))
      << desktop.HostErrors();
    ASSERT_TRUE(GiveKeys(kRateParam));
    EXPECT_TRUE(
      Changes(kRateParam, [&] { return c.shift ? TypeWithShift(c.key) : desktop.Hand().Type({c.key}); }));
    const std::vector<std::string> controls = desktop.Close();
    EXPECT_NE(std::find(controls.begin(), controls.end(), c.printed), controls.end())
      << ::testing::PrintToString(controls);
  }
}

// Keys whose character lies beyond one byte (function keys, letters of
// other scripts) are none of a control's, whatever their low byte reads as:
// typed to Rate, they leave it as it was and open no dialog, and Down after
// them is its only change.
TEST_P(ScreenKeys, KeysOfCharactersBeyondOneByteAreNoneOfTheControls)
{
  // What each key's low byte reads as; "e" last, for the dialog it would
  // open takes the keys after it.
  const std::vector<std::string> keys = {
    "End",         // U+F72B: "+"
    "Home",        // U+F729: ")"
    "Thai_hohip",  // U+0E2B: "+"
    "Thai_oang",   // U+0E2D: "-"
    "Tcaron",      // U+0164: "d"
    "tcaron",      // U+0165: "e"
  };
  ASSERT_TRUE(desktop.IsReady());
  CScreenHand& hand = desktop.Hand();
  for (const std::string& key : keys)
    ASSERT_TRUE(hand.AddKey(key)) << key;
  ASSERT_TRUE(Open({"--set", "Rate=10"}));
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); })) << desktop.HostErrors();
  ASSERT_TRUE(GiveKeys(kRateParam));
  const std::vector<std::uint32_t> before = Shown(kRateParam);
  ASSERT_TRUE(hand.Type(keys));
  ASSERT_TRUE(hand.Type({"Down"}));
  constexpr char kRateDialogTitle[] = "Rate";
  EXPECT_TRUE(CScreenHand::WaitFor(
    [&] { return Shown(kRateParam) != before || hand.FindWindow(kRateDialogTitle).has_value(); }));
  EXPECT_FALSE(hand.FindWindow(kRateDialogTitle).has_value()) << "a key opened Rate's fine-edit dialog";
  // Where Down alone takes Rate from 10 Hz.
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "8 Rate: 9.92"), controls.end())
    << ::testing::PrintToString(controls);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenKeys, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
