// The settings dialog's MIDI page as a hand on a desktop meets it: the real
// host runs `tessel_host editor` on a display of the test's own, with and
// without a window manager (as installed); input reaches it only through the
// X server at screen positions, what it shows is read from the root
// window's pixels, and what Ok kept from the state the host saves at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/CEditorSkinChoice.h"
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

// How a row opens Gain's Response list, and what the hand then does in it.
enum class EOpening
{
  kKeys,  // a click in Gain's controller number, Tab to Response, Space
  kClick, // a click on Response
};
enum class EGesture
{
  kClickEntry, // a click on the entry "to"
  kDrag,       // a press on the entry "from" dragged to the entry "to"
  kClickOk,    // a click on Ok
  kKeys,       // the keys typed
};
struct SListRow
{
  const char* name;
  EOpening opening;
  EGesture gesture;
  int from;
  int to;
  std::vector<std::string> keys;
  // The curve then chosen; kNone: none.
  int chosen;
};
constexpr int kNone = -1;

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

  // Opens a Response list with the gesture and waits until the list shows
  // drawn over what the screen showed before; none when it does not.
  std::optional<SScreenRect> OpenList(const std::function<void()>& gesture)
  {
    CScreenHand& hand = user.Hand();
    const std::vector<std::uint32_t> screen = hand.Grab(kWholeScreen);
    gesture();
    const auto rows = static_cast<int>(ResponseLabels().size());
    std::optional<SScreenRect> list;
    CScreenHand::WaitFor([&] {
      list = hand.FindWindow(kScreenMenuWindowName);
      return list.has_value() && list->height >= rows * 10 && hand.Grab(*list) != PartOf(screen, *list);
    });
    return list;
  }

  bool ListCloses()
  {
    return CScreenHand::WaitFor([&] { return !user.Hand().FindWindow(kScreenMenuWindowName).has_value(); });
  }

  // Gives Gain's Response button the keyboard focus, as a user does: a
  // click in the controller number (its place in the dialog's content),
  // then Tab past Enable and Learn.
  void FocusResponse(const SScreenRect& number)
  {
    // The keys once the click has reached the box: a window manager holds
    // a click until it has seen it, and keys typed meanwhile overtake it.
    CScreenHand& hand = user.Hand();
    const std::vector<std::uint32_t> unfocused = hand.Grab(number);
    user.Click(number.x + number.width / 2, number.y + number.height / 2);
    EXPECT_TRUE(user.Changes(number, unfocused)) << "the controller number took no click";
    EXPECT_TRUE(hand.Type({"Tab", "Tab", "Tab"}));
  }

  // Opens Gain's Response list as the row does; none when no list shows.
  std::optional<SScreenRect> OpenResponseList(const SScreenRect& dialog, EOpening opening)
  {
    if (opening == EOpening::kClick)
      return OpenList([&] { user.Click(dialog, kGainResponse); });
    return OpenList([&] {
      FocusResponse(OnScreen(dialog, kGainNumber));
      EXPECT_TRUE(user.Hand().Type({"space"}));
    });
  }

  // The entry a shown Response list of Gain's row shows selected: the list
  // lies with that entry over its button.
  static int SelectedIn(const SScreenRect& dialog, const SScreenRect& list)
  {
    const int entry = list.height / static_cast<int>(ResponseLabels().size());
    return entry > 0 && dialog.y + kGainResponse.y >= list.y ? (dialog.y + kGainResponse.y - list.y) / entry : -1;
  }

  // Whether the window in front where the list shows is the list's own,
  // with no frame of a window manager's around it.
  bool Unframed(const SScreenRect& list)
  {
    CScreenHand& hand = user.Hand();
    return hand.IsNamed(hand.TopLevelAt(list.x + list.width / 2, list.y + list.height / 2), kScreenMenuWindowName);
  }

  // What the row's hand does in the open list.
  void Act(const SScreenRect& dialog, const SScreenRect& list, const SListRow& row)
  {
    CScreenHand& hand = user.Hand();
    const std::vector<std::string> labels = ResponseLabels();
    const SScreenRect to = CScreenUser::RowOf(list, labels, labels[std::max(row.to, 0)]);
    const SScreenRect from = CScreenUser::RowOf(list, labels, labels[std::max(row.from, 0)]);
    const int x = list.x + list.width / 2;
    switch (row.gesture)
    {
      case EGesture::kClickEntry:
        user.Click(x, to.y + to.height / 2);
        break;
      case EGesture::kDrag:
        user.RestAt(x, from.y + from.height / 2);
        hand.Button(CScreenHand::kLeft, true);
        hand.MoveTo(x, (from.y + from.height / 2 + to.y + to.height / 2) / 2);
        hand.MoveTo(x, to.y + to.height / 2);
        hand.Button(CScreenHand::kLeft, false);
        break;
      case EGesture::kClickOk:
        user.Click(dialog, kOk);
        break;
      case EGesture::kKeys:
        EXPECT_TRUE(hand.Type(row.keys));
        break;
    }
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
  const auto openList = [&] { return OpenList([&] { user.Click(dialog, kGainResponse); }); };
  {
    SCOPED_TRACE("Escape closes the list alone, and the dialog then takes a click");
    const std::vector<std::uint32_t> curve = hand.Grab(button);
    const std::optional<SScreenRect> list = openList();
    ASSERT_TRUE(list.has_value()) << "no list";
    ASSERT_TRUE(hand.Type({"Escape"}));
    EXPECT_TRUE(ListCloses()) << "the list stayed open";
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
    EXPECT_TRUE(ListCloses());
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
    EXPECT_TRUE(ListCloses());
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

// A Response list is one list however it opened, from the keyboard or by a
// click on its button: it shows with no frame of a window manager's; a
// click on an entry, or a press dragged to one, chooses it; the arrows and
// Return choose; a click on Ok while the list is open closes the list
// alone. The list that GNUstep opened from the keyboard (a window manager
// framed it) chose nothing at the mouse and closed the dialog as well at a
// click on Ok, and one opened by a click took no arrows. What a row chose
// the next list shows selected, over the button, and Ok keeps the last.
TEST_P(ScreenMIDIPage, AResponseListOpenedFromTheKeyboardOrByAClickIsOneList)
{
  using namespace Tessel::DataModel::Objects;
  const SListRow rows[] = {
    {"from the keyboard, a click on an entry", EOpening::kKeys, EGesture::kClickEntry, kNone,
     kParamValueCurveSquareRoot, {}, kParamValueCurveSquareRoot},
    {"by a click, Down, Down and Return", EOpening::kClick, EGesture::kKeys, kNone, kNone,
     {"Down", "Down", "Return"}, kParamValueCurveLinear},
    {"from the keyboard, a press dragged to an entry", EOpening::kKeys, EGesture::kDrag, kParamValueCurveLog1,
     kParamValueCurveSquareRoot, {}, kParamValueCurveSquareRoot},
    {"from the keyboard, a click on Ok", EOpening::kKeys, EGesture::kClickOk, kNone, kNone, {}, kNone},
    {"by a click, a click on Ok", EOpening::kClick, EGesture::kClickOk, kNone, kNone, {}, kNone},
  };
  const SScreenRect dialog = OpenThePage();
  ASSERT_FALSE(HasFailure());
  CScreenHand& hand = user.Hand();
  int chosen = kParamValueCurveLinear;
  for (const SListRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::optional<SScreenRect> list = OpenResponseList(dialog, row.opening);
    ASSERT_TRUE(list.has_value()) << "no list";
    EXPECT_EQ(SelectedIn(dialog, *list), chosen) << "the list shows another entry selected than was chosen last";
    EXPECT_TRUE(Unframed(*list)) << "a window manager framed the list";
    Act(dialog, *list, row);
    if (!ListCloses())
    {
      ADD_FAILURE() << "the list stayed open";
      hand.Type({"Escape"});
      ListCloses();
    }
    ASSERT_TRUE(hand.FindWindow(kPresetDialogTitle).has_value()) << "the dialog closed";
    if (row.chosen != kNone)
      chosen = row.chosen;
  }
  const std::string state = OkAndClose(dialog);
  EXPECT_TRUE(StateHas(state, "curve", ParamValueCurveNames[chosen], "setting1")) << state;
}

// What the hand does before the Escape on Gain's Response button.
enum class EBeforeEscape
{
  kNothing,
  kListClosedByEscape, // Space opens the list, Escape closes it
  kSpaceHeld,          // Space opens the list, Space is held on it
};

// Escape with no list open closes the dialog as Cancel whatever control has
// the focus: Gain's Response button, reached with Tab, and so once a list
// opened from the keyboard (which leaves its button the focus) was closed
// by Escape, and once Space was held on such a list; in the preset dialog
// and the global one. GNUstep's pop-up button took every Escape to close a
// list of its own, never open (our loop tracks the lists): the dialog
// stayed. Space held on the list chooses at its press and closes the list,
// and the server's repeats of the key neither open the list again nor
// choose in it: they once closed and opened it in turn, leaving it open or
// closed by chance. Nothing any dialog changed is kept.
TEST_P(ScreenMIDIPage, EscapeOnAListsButtonCancelsTheDialogAndAHeldKeyActsOnce)
{
  const struct
  {
    const char* name;
    const char* title;
    EBeforeEscape before;
  } rows[] = {
    {"the preset dialog, Escape on Response", kPresetDialogTitle, EBeforeEscape::kNothing},
    {"the preset dialog, a list closed by Escape, then Escape", kPresetDialogTitle,
     EBeforeEscape::kListClosedByEscape},
    {"the preset dialog, Space held on a list, then Escape", kPresetDialogTitle, EBeforeEscape::kSpaceHeld},
    {"the global dialog, Escape on Response", kGlobalDialogTitle, EBeforeEscape::kNothing},
  };
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const bool preset = row.title == std::string(kPresetDialogTitle);
    ASSERT_TRUE(user.Choose(preset ? "Preset Settings..." : "Global Settings...").shown) << desktop.HostErrors();
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.FindWindow(row.title).has_value(); })) << desktop.HostErrors();
    const SScreenRect dialog = user.Content(row.title);
    // A change for Cancel to drop: the preset's MIDI input no longer the
    // global one, the global Gain's mapping enabled.
    if (preset)
      ShowGainRowEnabled(user, dialog);
    else
      for (const SScreenPlace place : {kMIDIInputTab, kGlobalGainEnable})
      {
        const SScreenRect box = Around(dialog, kGlobalGainEnable, 8);
        const std::vector<std::uint32_t> before = hand.Grab(box);
        user.Click(dialog, place);
        EXPECT_TRUE(user.Changes(box, before));
      }
    if (row.before == EBeforeEscape::kNothing)
      FocusResponse(OnScreen(dialog, preset ? kGainNumber : kGlobalGainNumber));
    else
    {
      const std::optional<SScreenRect> list = OpenResponseList(dialog, EOpening::kKeys);
      ASSERT_TRUE(list.has_value()) << "no list";
      if (row.before == EBeforeEscape::kListClosedByEscape)
        EXPECT_TRUE(hand.Type({"Escape"}));
      else
      {
        hand.WatchMaps(hand.TopLevelAt(list->x + list->width / 2, list->y + list->height / 2));
        ASSERT_TRUE(hand.HoldKey("space", 8)) << "the display's keyboard does not repeat Space";
      }
      EXPECT_TRUE(ListCloses()) << "the list stayed open";
    }
    ASSERT_TRUE(hand.Type({"Escape"}));
    const bool closed = CScreenHand::WaitFor([&] { return !hand.FindWindow(row.title).has_value(); });
    // Every key went before that Escape, which the dialog, or a list the
    // held key opened again, has taken.
    if (row.before == EBeforeEscape::kSpaceHeld)
    {
      EXPECT_EQ(hand.MapsSinceWatched(), 0) << "the held key opened the list again";
    }
    ASSERT_TRUE(closed) << "the dialog stayed";
    EXPECT_FALSE(hand.FindWindow(kScreenMenuWindowName).has_value()) << "a list is open";
  }
  EXPECT_FALSE(StateHas(StoredGlobalSettings(desktop), "enabled", "1", "item1"));
  EXPECT_FALSE(desktop.Close().empty());
  const std::string state = ReadFile(desktop.File("end.state"));
  EXPECT_TRUE(StateHas(state, "MIDIInputDefault", "1")) << state;
}

// A picture of the screen told by its pixels: equal pictures give equal
// prints (a walk's stops are kept as prints, not whole pictures).
std::uint64_t Print(const std::vector<std::uint32_t>& pixels)
{
  std::uint64_t print = 14695981039346656037u;
  for (std::uint32_t pixel : pixels)
    print = (print ^ pixel) * 1099511628211u;
  return print;
}

// The pixels of a rectangle of the dialog (from its content's corner) in a
// picture of the dialog's content.
std::vector<std::uint32_t> PartOfDialog(const std::vector<std::uint32_t>& picture, const SScreenRect& dialog,
                                        const SScreenRect& rect)
{
  std::vector<std::uint32_t> part;
  if (picture.size() != static_cast<std::size_t>(dialog.width) * dialog.height)
    return part;
  for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, dialog.height); ++y)
    for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, dialog.width); ++x)
      part.push_back(picture[static_cast<std::size_t>(y) * dialog.width + x]);
  return part;
}

// Tab goes round every control of the settings dialog, each once, and back
// to the first (after its tabs, where a click on one leaves the focus), and
// Shift+Tab through the same stops the other way: in the global dialog, and
// in the preset's, where the MIDI page's rows follow the global setting,
// disabled, and are passed over. Tab once went down the rows to Ok and
// Cancel and stopped there: the tabs, next in the loop, took no focus (a
// disabled row's control stopped it so too). Each stop shows its focus:
// every press changes the picture of the dialog, and the stops all differ.
TEST_P(ScreenMIDIPage, TabGoesRoundEveryControlOfTheDialogAndShiftTabTheOtherWay)
{
  // The shipped plug-in's MIDI page: "All Parameters" (channel, enable,
  // response), then a row of five controls (channel, controller, enable,
  // Learn, response) for each of its ten parameters.
  constexpr int kParameters = 10;
  constexpr int kRowControls = 5;
  constexpr int kAllParametersControls = 3;
  // The tabs, Ok and Cancel.
  constexpr int kDialogControls = 3;
  // How far from a control's centre its focus shows, at most.
  constexpr int kFocusSeen = 12;
  // Gain's row is the second: the last lies this far below it.
  const int lastRowBelowGain = (kParameters - 2) * kRowPitch;
  const struct
  {
    const char* name;
    const char* title;
    int stops;
    // Places that take the focus on the way, and that never do.
    std::vector<SScreenPlace> reached;
    std::vector<SScreenPlace> passed;
  } rows[] = {
    {"the global dialog",
     kGlobalDialogTitle,
     kDialogControls + kAllParametersControls + kParameters * kRowControls,
     {kMIDIInputTab, kGlobalGainEnable, {kGainLearn.x, kGlobalGainEnable.y},
      {kGainResponse.x, kGlobalGainEnable.y + lastRowBelowGain}, kOk, kCancel},
     {}},
    {"the preset dialog, its rows following the global setting",
     kPresetDialogTitle,
     kDialogControls + 1,
     {kMIDIInputTab, kUseGlobalBox, kOk, kCancel},
     {kGainEnable, kGainLearn, kGainResponse, {kGainResponse.x, kGainResponse.y + lastRowBelowGain}}},
  };
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const bool preset = row.title == std::string(kPresetDialogTitle);
    ASSERT_TRUE(user.Choose(preset ? "Preset Settings..." : "Global Settings...").shown) << desktop.HostErrors();
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(row.title); })) << desktop.HostErrors();
    const SScreenRect dialog = user.Content(row.title);
    const SScreenRect page = OnScreen(dialog, kPage);
    const std::vector<std::uint32_t> skinPage = hand.Grab(page);
    user.Click(dialog, kMIDIInputTab);
    ASSERT_TRUE(user.Changes(page, skinPage)) << "the tab \"MIDI Input\" showed no page";

    // The dialog once a key changed it and it then stayed so from one look
    // to the next; false when it stays as it was.
    std::vector<std::uint32_t> shown = hand.Grab(dialog);
    const auto press = [&](bool shift) {
      if (shift)
      {
        EXPECT_TRUE(hand.Key("Shift_L", true));
      }
      EXPECT_TRUE(hand.Type({"Tab"}));
      if (shift)
      {
        EXPECT_TRUE(hand.Key("Shift_L", false));
      }
      std::vector<std::uint32_t> last;
      return CScreenHand::WaitFor([&] {
        std::vector<std::uint32_t> now = hand.Grab(dialog);
        const bool settled = now == last && now != shown;
        last = std::move(now);
        if (settled)
          shown = last;
        return settled;
      });
    };
    // Each stop after a Tab from the tabs, until the first comes again;
    // kept as prints, and the places' pixels.
    struct SStop
    {
      std::uint64_t print;
      std::vector<std::vector<std::uint32_t>> reached;
      std::vector<std::vector<std::uint32_t>> passed;
    };
    const auto stop = [&] {
      SStop taken{Print(shown), {}, {}};
      for (const SScreenPlace& place : row.reached)
        taken.reached.push_back(PartOfDialog(shown, dialog, Around({}, place, kFocusSeen)));
      for (const SScreenPlace& place : row.passed)
        taken.passed.push_back(PartOfDialog(shown, dialog, Around({}, place, kFocusSeen)));
      return taken;
    };
    std::vector<SStop> stops;
    {
      SCOPED_TRACE("Tab");
      constexpr std::size_t kMostStops = 200;
      bool round = false;
      while (!round && stops.size() < kMostStops)
      {
        ASSERT_TRUE(press(false)) << "Tab moved the focus no further after " << stops.size() << " stops";
        round = !stops.empty() && Print(shown) == stops.front().print;
        if (!round)
          stops.push_back(stop());
      }
      ASSERT_TRUE(round) << "Tab never came back to the first control";
      EXPECT_EQ(static_cast<int>(stops.size()), row.stops);
      std::vector<std::uint64_t> prints;
      for (const SStop& taken : stops)
        prints.push_back(taken.print);
      std::sort(prints.begin(), prints.end());
      EXPECT_EQ(std::unique(prints.begin(), prints.end()), prints.end()) << "a stop came twice";
      // A place took the focus where it looks otherwise at one stop than
      // at another.
      for (std::size_t i = 0; i < row.reached.size(); ++i)
        EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                                [&](const SStop& taken) { return taken.reached[i] != stops.front().reached[i]; }))
          << "the control at " << row.reached[i].x << "," << row.reached[i].y << " never took the focus";
      for (std::size_t i = 0; i < row.passed.size(); ++i)
        EXPECT_TRUE(std::all_of(stops.begin(), stops.end(),
                                [&](const SStop& taken) { return taken.passed[i] == stops.front().passed[i]; }))
          << "the disabled control at " << row.passed[i].x << "," << row.passed[i].y << " took the focus";
    }
    {
      SCOPED_TRACE("Shift+Tab, from the first control");
      for (std::size_t i = stops.size(); i-- > 0;)
      {
        SCOPED_TRACE(i);
        ASSERT_TRUE(press(true)) << "Shift+Tab moved the focus no further";
        EXPECT_EQ(Print(shown), stops[i].print) << "Shift+Tab went another way";
      }
    }
    ASSERT_TRUE(hand.Type({"Escape"}));
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(row.title).has_value(); }));
  }
  EXPECT_FALSE(desktop.Close().empty());
}

// The rectangle's pixels once two grabs in a row agree.
std::vector<std::uint32_t> Settled(CScreenHand& hand, const SScreenRect& rect)
{
  std::vector<std::uint32_t> last = hand.Grab(rect);
  CScreenHand::WaitFor([&] {
    std::vector<std::uint32_t> now = hand.Grab(rect);
    const bool still = now == last;
    last = std::move(now);
    return still;
  });
  return last;
}

// Opens the global dialog from the editor's menu, on the skin page as it
// opens or, after a click on its tab (which leaves the tabs the focus), on
// the MIDI page: its content on the screen; none when it does not show with
// the keys, or the tab shows no page.
std::optional<SScreenRect> OpenTheGlobalDialog(CScreenUser& user, CDesktop& desktop, bool midiPage)
{
  CScreenHand& hand = user.Hand();
  if (!user.Choose("Global Settings...").shown ||
      !CScreenHand::WaitFor([&] { return hand.HasFocus(kGlobalDialogTitle); }))
  {
    ADD_FAILURE() << "no dialog: " << desktop.HostErrors();
    return std::nullopt;
  }
  const SScreenRect dialog = user.Content(kGlobalDialogTitle);
  if (midiPage)
  {
    const SScreenRect page = OnScreen(dialog, kPage);
    const std::vector<std::uint32_t> skinPage = hand.Grab(page);
    user.Click(dialog, kMIDIInputTab);
    // The page draws in more than one paint: its table's first and last
    // rows drawn, then the whole page still.
    const SScreenPlace lastResponse{kGainResponse.x, kGlobalGainEnable.y + 8 * kRowPitch};
    if (!user.Changes(page, skinPage) || !user.Drawn(OnScreen(dialog, kGlobalAllChannel)) ||
        !user.Drawn(Around(dialog, lastResponse, 10)))
    {
      ADD_FAILURE() << "the tab \"MIDI Input\" showed no page";
      return std::nullopt;
    }
    Settled(hand, page);
  }
  return dialog;
}

// Gives a control of a page of the global dialog the focus as a user does:
// a click in the text field before it, then Tab as often as asked; the
// control's look once it shows the focus.
std::vector<std::uint32_t> FocusAfter(CScreenUser& user, const SScreenRect& dialog, const SScreenRect& field, int tabs,
                                      const SScreenRect& control)
{
  CScreenHand& hand = user.Hand();
  const SScreenRect clicked = OnScreen(dialog, field);
  const std::vector<std::uint32_t> unfocused = hand.Grab(clicked);
  user.Click(clicked.x + clicked.width / 2, clicked.y + clicked.height / 2);
  EXPECT_TRUE(user.Changes(clicked, unfocused)) << "the field took no click";
  const std::vector<std::uint32_t> before = Settled(hand, control);
  std::vector<std::string> keys(static_cast<std::size_t>(tabs), "Tab");
  EXPECT_TRUE(hand.Type(keys));
  EXPECT_TRUE(user.Changes(control, before)) << "the control shows no focus";
  return Settled(hand, control);
}

// What Space does on the control with the focus, as the screen shows it.
enum class ESpaceShows
{
  kControl, // the control changes: a box ticked, Learn on
  kList,    // its list opens
  kPanel,   // a file panel shows
};

// Left or Right on a focused control of a settings page leaves the page
// and the focus as they were, and Space then acts on that control: the
// arrow, which the control does not take, went up to the tabs and chose the
// page beside, the focus lost with the page (no control showed it, and
// Space did nothing). Browse... on the skin page; Gain's Enable box (the
// controller number's neighbour), Learn and Response on the MIDI page;
// each reached with Tab from the text field before it, in a dialog of its
// own, closed with Escape (Cancel), or with Ok, which keeps the box ticked.
TEST_P(ScreenMIDIPage, AnArrowOnAPagesControlLeavesThePageAndSpaceActsOnTheControl)
{
  const struct
  {
    const char* name;
    bool midiPage;
    SScreenRect field;
    int tabs;
    const char* arrow;
    SScreenPlace control;
    ESpaceShows shows;
    bool ok;
  } rows[] = {
    {"Right on Browse...", false, kGlobalPathField, 1, "Right", kGlobalBrowse, ESpaceShows::kPanel, false},
    {"Left on Gain's Enable", true, kGlobalGainNumber, 1, "Left", kGlobalGainEnable, ESpaceShows::kControl, true},
    {"Left on Gain's Learn", true, kGlobalGainNumber, 2, "Left", {kGainLearn.x, kGlobalGainEnable.y},
     ESpaceShows::kControl, false},
    {"Left on Gain's Response", true, kGlobalGainNumber, 3, "Left", {kGainResponse.x, kGlobalGainEnable.y},
     ESpaceShows::kList, false},
  };
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const char* const panelTitle = Tessel::Audio::Plugin::CEditorSkinChoice::kChooseGlobalSkinTitle;
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::optional<SScreenRect> opened = OpenTheGlobalDialog(user, desktop, row.midiPage);
    ASSERT_TRUE(opened.has_value());
    const SScreenRect dialog = *opened;
    const SScreenRect tabs = OnScreen(dialog, kTabs);
    const SScreenRect control = Around(dialog, row.control, 10);
    const std::vector<std::uint32_t> focused = FocusAfter(user, dialog, row.field, row.tabs, control);
    const std::vector<std::uint32_t> chosen = Settled(hand, tabs);
    ASSERT_TRUE(hand.Type({row.arrow, "space"}));
    const auto acted = [&] {
      switch (row.shows)
      {
        case ESpaceShows::kControl:
          return hand.Grab(control) != focused;
        case ESpaceShows::kList:
          return hand.FindWindow(kScreenMenuWindowName).has_value();
        case ESpaceShows::kPanel:
          return hand.HasFocus(panelTitle);
      }
      return false;
    };
    // Until Space acts, or the arrow shows another page chosen.
    CScreenHand::WaitFor([&] { return acted() || hand.Grab(tabs) != chosen; });
    EXPECT_EQ(hand.Grab(tabs), chosen) << "the arrow chose another page";
    EXPECT_TRUE(acted()) << "Space did not act on the control";
    if (hand.FindWindow(kScreenMenuWindowName).has_value())
    {
      ASSERT_TRUE(hand.Type({"Escape"}));
      ASSERT_TRUE(ListCloses()) << "the list stayed open";
    }
    else if (hand.HasFocus(panelTitle))
    {
      ASSERT_TRUE(hand.Type({"Escape"}));
      ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kGlobalDialogTitle); })) << "the panel stayed";
    }
    if (row.ok)
      user.Click(dialog, kOk);
    else
      ASSERT_TRUE(hand.Type({"Escape"}));
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value(); }));
  }
  EXPECT_FALSE(desktop.Close().empty());
  EXPECT_TRUE(StateHas(StoredGlobalSettings(desktop), "enabled", "1", "item1")) << "Gain's mapping not enabled";
}

// Space held on a focused check box or Learn acts once, at its press: each
// of the server's repeats of the key acted too, the box flipping at every
// one and ending ticked or not by chance. The control is watched while the
// key is held: once Space acted, it never shows its look from before the
// press again. Ok keeps Gain's box ticked.
TEST_P(ScreenMIDIPage, SpaceHeldOnACheckBoxOrLearnActsOnce)
{
  const struct
  {
    const char* name;
    int tabs;
    SScreenPlace control;
  } rows[] = {
    {"Gain's Enable", 1, kGlobalGainEnable},
    {"Gain's Learn", 2, {kGainLearn.x, kGlobalGainEnable.y}},
  };
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const std::optional<SScreenRect> opened = OpenTheGlobalDialog(user, desktop, true);
  ASSERT_TRUE(opened.has_value());
  const SScreenRect dialog = *opened;
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const SScreenRect control = Around(dialog, row.control, 10);
    const std::vector<std::uint32_t> focused = FocusAfter(user, dialog, kGlobalGainNumber, row.tabs, control);
    // How often the control came back to its look before the press after
    // it had left it.
    int comebacks = 0;
    bool away = false;
    ASSERT_TRUE(hand.HoldKey("space", 8, [&] {
      const bool before = hand.Grab(control) == focused;
      comebacks += before && away ? 1 : 0;
      away = !before;
    })) << "the display's keyboard does not repeat Space";
    EXPECT_TRUE(user.Changes(control, focused)) << "Space did not act";
    EXPECT_EQ(comebacks, 0) << "the held key acted again";
  }
  user.Click(dialog, kOk);
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value(); }));
  EXPECT_FALSE(desktop.Close().empty());
  EXPECT_TRUE(StateHas(StoredGlobalSettings(desktop), "enabled", "1", "item1")) << "Gain's mapping not enabled";
}

// Space pressed two or three times at once on a focused check box (keys a
// remote desktop forwards in a burst, which the server stamps alike)
// toggles it at every press: two presses of one millisecond were taken for
// a press and its repeat. The box is then left with Tab and come back to
// with Shift+Tab, once every key before has reached it, and shows whether
// it is ticked. A burst the server stamped apart is typed again.
TEST_P(ScreenMIDIPage, SpacePressedSeveralTimesAtOnceOnACheckBoxTogglesItAtEachPress)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const std::optional<SScreenRect> opened = OpenTheGlobalDialog(user, desktop, true);
  ASSERT_TRUE(opened.has_value());
  const SScreenRect dialog = *opened;
  const SScreenRect box = Around(dialog, kGlobalGainEnable, 10);
  const SScreenRect learn = Around(dialog, {kGainLearn.x, kGlobalGainEnable.y}, 10);
  const std::vector<std::uint32_t> unticked = FocusAfter(user, dialog, kGlobalGainNumber, 1, box);
  const std::vector<std::uint32_t> learnUnfocused = Settled(hand, learn);
  // The box's look once Tab has taken the focus on to Learn and Shift+Tab
  // back: every key before has reached it, and it shows no press.
  const auto leftAndComeBack = [&]() -> std::optional<std::vector<std::uint32_t>> {
    if (!hand.Type({"Tab"}) || !user.Changes(learn, learnUnfocused))
      return std::nullopt;
    const bool typed = hand.Key("Shift_L", true) && hand.Type({"Tab"});
    if (!hand.Key("Shift_L", false) || !typed || !user.ComesBack(learn, learnUnfocused))
      return std::nullopt;
    return Settled(hand, box);
  };
  ASSERT_TRUE(hand.Type({"space"}));
  ASSERT_TRUE(user.Changes(box, unticked)) << "Space did not act";
  const std::optional<std::vector<std::uint32_t>> ticked = leftAndComeBack();
  ASSERT_TRUE(ticked.has_value()) << "Tab and Shift+Tab did not leave the box and come back";
  ASSERT_NE(*ticked, unticked);
  bool isTicked = true;
  for (const int presses : {2, 3})
  {
    SCOPED_TRACE(std::to_string(presses) + " presses at once");
    bool stampedAlike = false;
    for (int attempt = 0; attempt < 10 && !stampedAlike; ++attempt)
    {
      SCOPED_TRACE(attempt);
      ASSERT_TRUE(hand.TypeAtOnce(std::vector<std::string>(static_cast<std::size_t>(presses), "space"), stampedAlike));
      isTicked = isTicked != (presses % 2 == 1);
      const std::optional<std::vector<std::uint32_t>> now = leftAndComeBack();
      ASSERT_TRUE(now.has_value()) << "Tab and Shift+Tab did not leave the box and come back";
      EXPECT_EQ(*now, isTicked ? *ticked : unticked) << "the box was toggled otherwise than at each press";
      if (*now == *ticked || *now == unticked)
        isTicked = *now == *ticked;
    }
    EXPECT_TRUE(stampedAlike) << "the server stamped every burst apart";
  }
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value(); }));
  EXPECT_FALSE(desktop.Close().empty());
}

// Tab from the tabs goes along the All Parameters row as along every row,
// left to right: its channel, its Enable box, its Response, then on to the
// first parameter's (Bypass's) channel. The loop is made from the controls'
// places, and the row's box, a few pixels above its field, came first.
// Each stop is told by the one of those controls that no longer looks as
// it did before the first Tab.
TEST_P(ScreenMIDIPage, TabGoesAlongTheAllParametersRowLeftToRight)
{
  const struct
  {
    const char* name;
    SScreenRect rect;
  } controls[] = {
    {"All Parameters' channel", kGlobalAllChannel},
    {"All Parameters' Enable", Around({}, kGlobalAllEnable, 10)},
    {"All Parameters' Response", Around({}, kGlobalAllResponse, 10)},
    {"Bypass's channel",
     {kGainChannel.x, kGlobalGainNumber.y - kRowPitch, kGainChannel.width, kGainChannel.height}},
  };
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  // On the MIDI page, the tabs with the focus.
  const std::optional<SScreenRect> opened = OpenTheGlobalDialog(user, desktop, true);
  ASSERT_TRUE(opened.has_value());
  const SScreenRect dialog = *opened;
  std::vector<SScreenRect> rects;
  std::vector<std::vector<std::uint32_t>> unfocused;
  for (const auto& control : controls)
  {
    rects.push_back(OnScreen(dialog, control.rect));
    unfocused.push_back(Settled(hand, rects.back()));
  }
  // The one control that looks otherwise than before, when one alone does.
  const auto focused = [&]() -> std::optional<std::size_t> {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (hand.Grab(rects[i]) != unfocused[i])
      {
        if (found)
          return std::nullopt;
        found = i;
      }
    return found;
  };
  std::optional<std::size_t> last;
  for (std::size_t stop = 0; stop < rects.size(); ++stop)
  {
    SCOPED_TRACE(controls[stop].name);
    ASSERT_TRUE(hand.Type({"Tab"}));
    std::optional<std::size_t> now;
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return (now = focused()).has_value() && now != last; }))
      << "Tab reached none of the row's controls";
    ASSERT_EQ(*now, stop) << "Tab went to " << controls[*now].name;
    last = now;
  }
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value(); }));
  EXPECT_FALSE(desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenMIDIPage, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
