// The keys and the wheel on the editor as a hand on a desktop gives them:
// the real host runs `tessel_host editor` on a display of the test's own,
// with the window manager as installed and without one; keys, the pointer
// and the wheel reach it only through the X server, and what they did is
// read from the screen, where each control writes its value.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/rtas/ManualGestures.h"
// Last: it brings Xlib's macros.
#include "tests/rtas/CScreenEditor.h"

namespace {

using namespace Tessel::Testing;

constexpr char kDepthParam[] = "dsp.input6";

class ScreenKeys : public ::testing::TestWithParam<bool>
{
protected:
  // What the screen shows of the parameter's control: the knob (one step
  // is one frame of its picture) and the text of its value (rounded: a step
  // may leave it as it was).
  std::vector<std::uint32_t> Shown(const char* parameter)
  {
    std::vector<std::uint32_t> pixels = m_desktop.Hand().Grab(m_shown.Control("param_id", parameter));
    const std::vector<std::uint32_t> text = m_desktop.Hand().Grab(m_shown.ValueText(parameter));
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
    return Changes(parameter, [&] { return m_desktop.Hand().Type({key}); });
  }

  // The pointer off the editor, where it shows no tool tip: GNUstep gives
  // the moves of the pointer to a tool tip shown, not to the window below.
  void Away()
  {
    const SScreenRect editor = m_shown.Rect();
    m_desktop.Hand().MoveTo(editor.x + editor.width + 40, editor.y + editor.height + 40);
  }

  CDesktop m_desktop{GetParam()};
  CScreenEditor m_shown{m_desktop};
};

// Each key of the manual's table (tests/rtas/ManualGestures.h), typed to the
// control a click gave the keys, changes what the control shows; "e" opens
// the fine-edit dialog, which takes typed text and Return. Then the keys
// reach the control again once the dialog closed.
TEST_P(ScreenKeys, EveryKeyTheManualNamesDoesWhatItSays)
{
  ASSERT_TRUE(m_desktop.IsReady());
  ASSERT_TRUE(m_desktop.Open({"--set", "Depth=20"})) << m_desktop.HostErrors();
  CScreenHand& hand = m_desktop.Hand();
  ASSERT_TRUE(m_shown.InFront());
  ASSERT_TRUE(m_shown.ShowsTheSkin());
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenEditorTitle); })) << m_desktop.HostErrors();
  // A press gives a control the keys (a click changes no knob).
  m_shown.Click("param_id", kDepthParam);
  Away();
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
    {"+ or -",
     [&] {
       // The keypad's plus: the main keyboard's needs Shift.
       EXPECT_TRUE(TypeChanges(kDepthParam, "KP_Add"));
       EXPECT_TRUE(TypeChanges(kDepthParam, "minus"));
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
  EXPECT_FALSE(m_desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenKeys, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
