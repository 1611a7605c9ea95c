// The settings dialog's MIDI page as a hand on a desktop meets it: the real
// host runs `tessel_host editor` on a display of the test's own, with and
// without a window manager (as installed); input reaches it only through the
// X server at screen positions, what it shows is read from the root
// window's pixels, and what Ok kept from the state the host saves at its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "math/EParamValueCurve.h"
#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/CScreenSettingsDialog.h"
#include "tests/rtas/EditorRuns.h"

namespace {

using namespace Tessel::Testing;
using namespace Tessel::Testing::ScreenSettingsDialog;

// The response curves as the lists show them, top to bottom.
std::vector<std::string> ResponseLabels()
{
  std::vector<std::string> labels;
  for (const char* label : Tessel::DataModel::Objects::ParamValueCurveLabels)
    labels.emplace_back(label);
  return labels;
}

class ScreenMIDIPage : public CScreenFixture
{
protected:
  // The host's editor on its own desktop, its preset settings dialog open
  // on the MIDI Input page with "Use global setting" unchecked and Gain's
  // row drawn enabled; the dialog's content on the screen.
  SScreenRect OpenThePage()
  {
    if (const ::testing::AssertionResult opened = Open(); !opened)
    {
      ADD_FAILURE() << opened.message();
      return {};
    }
    if (!user.Choose("Preset Settings...").shown ||
        !CScreenHand::WaitFor([&] { return user.Hand().FindWindow(kPresetDialogTitle).has_value(); }))
    {
      ADD_FAILURE() << "no dialog: " << desktop.HostErrors();
      return {};
    }
    const SScreenRect dialog = user.Content(kPresetDialogTitle);
    ShowGainRowEnabled(user, dialog);
    return dialog;
  }

  // Ok, then the host closed: the state it saved.
  std::string OkAndClose(const SScreenRect& dialog)
  {
    user.Click(dialog, kOk);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !user.Hand().FindWindow(kPresetDialogTitle).has_value(); }));
    EXPECT_FALSE(desktop.Close().empty());
    return ReadFile(desktop.File("end.state"));
  }
};

// Learn pressed before any control change arrived waits: Gain's controller
// number stays as it was on the screen, and Ok keeps the row's mapping
// (controller 1, as the default state maps Gain) where it once took
// controller 0 at once and stored it.
TEST_P(ScreenMIDIPage, LearnWithoutAMessageWaitsAndOkKeepsTheRowsMapping)
{
  const SScreenRect dialog = OpenThePage();
  ASSERT_FALSE(HasFailure());
  CScreenHand& hand = user.Hand();
  const SScreenRect number = OnScreen(dialog, kGainNumber);
  const std::vector<std::uint32_t> numberBefore = hand.Grab(number);
  const SScreenRect learn = Around(dialog, kGainLearn, 10);
  const std::vector<std::uint32_t> learnBefore = hand.Grab(learn);
  // The button shows pressed at the press, but the click is handled at the
  // release: Learn has taken it once its look changes again from the
  // pressed one.
  const int x = dialog.x + kGainLearn.x, y = dialog.y + kGainLearn.y;
  user.RestAt(x, y);
  hand.Button(CScreenHand::kLeft, true);
  EXPECT_TRUE(user.Changes(learn, learnBefore)) << "Learn did not show pressed";
  const std::vector<std::uint32_t> pressed = hand.Grab(learn);
  hand.Button(CScreenHand::kLeft, false);
  EXPECT_TRUE(user.Changes(learn, pressed)) << "Learn did not show on after the release";
  EXPECT_EQ(hand.Grab(number), numberBefore) << "Gain's controller number changed";
  const std::string state = OkAndClose(dialog);
  EXPECT_TRUE(StateHas(state, "MIDIInputDefault", "0")) << state;
  EXPECT_TRUE(StateHas(state, "number", "1", "setting1")) << state;
}

// A click on a Response pop-up button opens its list, which stays open
// after the click (it once closed at the button's release): Escape closes
// the list alone, a click away from the list closes it choosing nothing,
// and a click on an entry chooses it. The dialog keeps what was changed
// before and after the Escape, and Ok keeps it: the Escape once stayed
// queued while the list stayed open, and the click that then closed the
// list let the dialog take it and close as Cancel, losing every change.
// The choice comes last: the button's look is taken before each list opens,
// and only after a list that changed nothing is the screen known to show
// the button again (a closed list's place is repainted some time after).
TEST_P(ScreenMIDIPage, AResponseListStaysOpenUntilAnEntryElsewhereOrEscapeAndTheDialogKeepsItsChanges)
{
  const SScreenRect dialog = OpenThePage();
  ASSERT_FALSE(HasFailure());
  CScreenHand& hand = user.Hand();
  const SScreenRect button = Around(dialog, kGainResponse, 10);
  const std::vector<std::string> labels = ResponseLabels();
  const auto openList = [&]() -> std::optional<SScreenRect> {
    const std::vector<std::uint32_t> screen = hand.Grab(kWholeScreen);
    user.Click(dialog, kGainResponse);
    std::optional<SScreenRect> list;
    CScreenHand::WaitFor([&] {
      list = hand.FindWindow(kScreenMenuWindowName);
      return list.has_value() && list->height >= static_cast<int>(labels.size()) * 10 &&
             hand.Grab(*list) != PartOf(screen, *list);
    });
    return list;
  };
  const auto listCloses = [&] {
    return CScreenHand::WaitFor([&] { return !hand.FindWindow(kScreenMenuWindowName).has_value(); });
  };
  {
    SCOPED_TRACE("Escape closes the list alone, and the dialog then takes a click");
    const std::vector<std::uint32_t> curve = hand.Grab(button);
    const std::optional<SScreenRect> list = openList();
    ASSERT_TRUE(list.has_value()) << "no list";
    ASSERT_TRUE(hand.Type({"Escape"}));
    EXPECT_TRUE(listCloses()) << "the list stayed open";
    EXPECT_TRUE(user.ComesBack(button, curve)) << "the button shows another curve";
    // Gain's Enable box checks: the dialog took the click and still shows.
    const SScreenRect box = Around(dialog, kGainEnable, 8);
    const std::vector<std::uint32_t> unchecked = hand.Grab(box);
    user.Click(dialog, kGainEnable);
    EXPECT_TRUE(user.Changes(box, unchecked));
    EXPECT_TRUE(hand.FindWindow(kPresetDialogTitle).has_value()) << "the dialog closed";
  }
  {
    SCOPED_TRACE("a click away from the list closes it");
    const std::vector<std::uint32_t> curve = hand.Grab(button);
    const std::optional<SScreenRect> list = openList();
    ASSERT_TRUE(list.has_value()) << "no list";
    // Left of the list, on the page's bare background: once the list shows
    // its entry no longer highlighted, the click.
    const std::vector<std::uint32_t> highlighted = hand.Grab(*list);
    const int x = list->x - 40, y = list->y + list->height / 2;
    user.RestAt(x, y);
    EXPECT_TRUE(user.Changes(*list, highlighted));
    hand.Click(x, y);
    EXPECT_TRUE(listCloses());
    EXPECT_TRUE(user.ComesBack(button, curve)) << "the button shows another curve";
  }
  {
    SCOPED_TRACE("a click on an entry chooses it");
    const std::vector<std::uint32_t> curve = hand.Grab(button);
    const std::optional<SScreenRect> list = openList();
    ASSERT_TRUE(list.has_value()) << "no list";
    const SScreenRect entry =
      CScreenUser::RowOf(*list, labels, labels[Tessel::DataModel::Objects::kParamValueCurveExp0]);
    ASSERT_TRUE(user.PointAt(*list, entry)) << "the list does not follow the pointer: it closed";
    hand.Click(entry.x + entry.width / 2, entry.y + entry.height / 2);
    EXPECT_TRUE(listCloses());
    EXPECT_TRUE(user.Changes(button, curve)) << "the button does not show the curve chosen";
  }
  const std::string state = OkAndClose(dialog);
  EXPECT_TRUE(StateHas(state, "curve",
                       Tessel::DataModel::Objects::ParamValueCurveNames[Tessel::DataModel::Objects::kParamValueCurveExp0],
                       "setting1"))
    << state;
  EXPECT_TRUE(StateHas(state, "enabled", "1", "setting1")) << state;
  EXPECT_TRUE(StateHas(state, "MIDIInputDefault", "0")) << state;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenMIDIPage, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
