// The fine-edit window of the editor's knobs as a hand on a desktop meets
// it: the real host runs `tessel_host editor` on a display of the test's own,
// with and without a window manager (as installed); input reaches it only
// through the X server at screen positions, what it shows is read from the
// root window's pixels, and the values from what the host prints at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
// Last: it brings Xlib's macros.
#include "tests/rtas/CScreenUser.h"

namespace {

using namespace Tessel::Testing;

class ScreenFineEdit : public ::testing::TestWithParam<bool>
{
protected:
  // The host's editor on its own desktop with Feedback at +50.
  void SetUp() override
  {
    ASSERT_TRUE(m_desktop.IsReady());
    ASSERT_TRUE(m_desktop.Open({"--set", "Feedback=50"})) << m_desktop.HostErrors();
    m_editor = m_desktop.Editor();
  }

  // The control's centre on the screen.
  std::pair<int, int> Centre(const char* parameter)
  {
    const FactorySkin::SRect rect = ControlRect(m_skin, "param_id", parameter);
    return {m_editor.x + rect.CentreX(), m_editor.y + rect.CentreY()};
  }
  SScreenRect Shown(const FactorySkin::SRect& rect) { return OnScreen(m_editor, rect); }

  // Double-clicks the knob and waits until its window (titled with the
  // parameter's name) has the keys; where the window is, none when it did
  // not open.
  std::optional<SScreenRect> OpenFineEdit(const char* parameter, const char* name)
  {
    const auto [x, y] = Centre(parameter);
    m_user.RestAt(x, y);
    m_user.Hand().DoubleClick(x, y);
    if (!CScreenHand::WaitFor([&] { return m_user.Hand().HasFocus(name); }))
      return std::nullopt;
    return m_user.Hand().FindWindow(name);
  }

  // Moves the pointer off the editor.
  void Away() { m_user.Hand().MoveTo(m_editor.x + m_editor.width + 40, m_editor.y + m_editor.height + 40); }

  CDesktop m_desktop{GetParam()};
  CScreenUser m_user{m_desktop};
  const FactorySkin::SReadSkin m_skin = FactorySkin::Read();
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
  CScreenHand& hand = m_user.Hand();
  const SScreenRect value = Shown(ValueTextRect(m_skin, "dsp.input6"));
  const SScreenRect undo = Shown(ControlRect(m_skin, "action", "Undo"));
  Away();
  ASSERT_TRUE(m_user.Drawn(value));
  const std::vector<std::uint32_t> valueBefore = hand.Grab(value);
  const std::vector<std::uint32_t> undoBefore = hand.Grab(undo);
  ASSERT_TRUE(OpenFineEdit("dsp.input6", "Depth").has_value()) << m_desktop.HostErrors();
  ASSERT_TRUE(hand.Type({"3", "3", "Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); }));
  Away();
  ASSERT_TRUE(OpenFineEdit("dsp.input9", "Stereo").has_value()) << m_desktop.HostErrors();
  EXPECT_EQ(hand.Grab(value), valueBefore) << "Depth's value changed";
  EXPECT_EQ(hand.Grab(undo), undoBefore) << "Undo has something to undo";
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow("Stereo").has_value(); }));
  const std::vector<std::string> controls = m_desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "7 Depth: 70"), controls.end())
    << ::testing::PrintToString(controls);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenFineEdit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
