// The editor's main menu and settings dialog as a hand on a desktop meets
// them: the real host runs `tessel_host editor` on a display of the test's
// own, with and without a window manager; input reaches it only through the
// X server at screen positions, what it shows is read from the root window's
// pixels, and what the clicks did from the state the host saves at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/CScreenSettingsDialog.h"
#include "tests/rtas/EditorRuns.h"

namespace {

using namespace Tessel::Testing;

using namespace Tessel::Testing::ScreenSettingsDialog;
// GNUstep titles an informational alert's window so.
const char* const kAboutTitles[] = {"Information"};

using CUser = CScreenUser;

// A click in a dialog and every place of the screen it changes.
struct SDialogClick
{
  const char* name;
  SScreenPlace place;
  std::vector<SScreenRect> watched;
};

// Clicks each place of the dialog in turn; the screen must answer each. A
// click is handled once everything it changes shows: a check box draws its
// press before the release changes what it stands for, so a next click
// watched from then could pass on this one's effect.
void ClickEach(CUser& user, const SScreenRect& dialog, std::initializer_list<SDialogClick> clicks)
{
  for (const SDialogClick& click : clicks)
  {
    SCOPED_TRACE(click.name);
    std::vector<std::vector<std::uint32_t>> before;
    for (const SScreenRect& rect : click.watched)
      before.push_back(user.Hand().Grab(rect));
    user.Click(dialog, click.place);
    for (std::size_t i = 0; i < click.watched.size(); ++i)
      EXPECT_TRUE(user.Changes(click.watched[i], before[i])) << "place " << i << " did not change";
  }
}

// On the skin page, with "Use global skin" unchecked: "Browse..." opens the
// file panel from inside the modal dialog, in front of it and drawn on the
// screen (not only mapped over the dialog's pixels); Escape cancels it and
// the dialog shows again as it was.
void BrowseShowsAFilePanel(CUser& user, SScreenRect dialog)
{
  SCOPED_TRACE("Browse... shows a file panel on the screen, Escape closes it, the dialog shows again");
  CScreenHand& hand = user.Hand();
  const SScreenRect screen{0, 0, 1280, 1024};
  const std::vector<std::uint32_t> shot = hand.Grab(screen);
  const std::vector<std::uint32_t> dialogBefore = hand.Grab(dialog);
  ASSERT_EQ(shot.size(), static_cast<std::size_t>(screen.width) * screen.height);
  const XLib::Window dialogWindow = hand.TopLevelAt(dialog.x + dialog.width / 2, dialog.y + dialog.height / 2);
  ASSERT_NE(dialogWindow, 0u);
  user.Click(dialog, kBrowse);
  // The panel is centred over the dialog.
  XLib::Window panelWindow = 0;
  ASSERT_TRUE(CScreenHand::WaitFor([&] {
    panelWindow = hand.TopLevelAt(dialog.x + dialog.width / 2, dialog.y + dialog.height / 2);
    return panelWindow != 0 && panelWindow != dialogWindow;
  }));
  const std::optional<SScreenRect> panel = hand.PlaceOf(panelWindow);
  ASSERT_TRUE(panel.has_value());
  // The panel's place on the screen, as it was before and as it shows:
  // drawn means changed and not one flat colour.
  const SScreenRect place{std::max(panel->x, 0), std::max(panel->y, 0),
                          std::min(panel->x + panel->width, screen.width) - std::max(panel->x, 0),
                          std::min(panel->y + panel->height, screen.height) - std::max(panel->y, 0)};
  ASSERT_GT(place.width, 0);
  ASSERT_GT(place.height, 0);
  std::vector<std::uint32_t> before;
  for (int y = place.y; y < place.y + place.height; ++y)
    for (int x = place.x; x < place.x + place.width; ++x)
      before.push_back(shot[static_cast<std::size_t>(y) * screen.width + x]);
  std::size_t colours = 0;
  EXPECT_TRUE(CScreenHand::WaitFor([&] {
    std::vector<std::uint32_t> now = hand.Grab(place);
    if (now == before)
      return false;
    std::sort(now.begin(), now.end());
    colours = static_cast<std::size_t>(std::unique(now.begin(), now.end()) - now.begin());
    return colours > 8;
  })) << colours << " colours where the panel is";
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(panelWindow); }));
  hand.Type({"Escape"});
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panelWindow).has_value(); }));
  // The button may keep a focus mark: nearly all of the dialog is as before.
  std::size_t differing = 0;
  EXPECT_TRUE(CScreenHand::WaitFor([&] {
    const std::vector<std::uint32_t> now = hand.Grab(dialog);
    if (now.size() != dialogBefore.size())
      return false;
    differing = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
      differing += now[i] != dialogBefore[i] ? 1 : 0;
    return differing * 100 < now.size();
  })) << differing << " of the dialog's " << dialogBefore.size() << " pixels differ";
}

class ScreenDialog : public CScreenFixture
{
};

// One host on one desktop: the main menu opens the preset settings dialog,
// whose tabs and check boxes answer on the screen at once; Ok
// keeps what was clicked in the state the host saves. Choosing About leaves
// no menu on the screen behind the about box.
TEST_P(ScreenDialog, MenusAndTheSettingsDialogAnswerOnTheScreen)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();

  {
    SCOPED_TRACE("right-click on the background shows the main menu");
    const CUser::SMenuShown menu = user.Choose("Preset Settings...");
    ASSERT_TRUE(menu.shown) << desktop.HostErrors();
  }
  SScreenRect dialog;
  {
    SCOPED_TRACE("Preset Settings... opens the dialog");
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.FindWindow(kPresetDialogTitle).has_value(); }))
      << desktop.HostErrors();
    dialog = user.Content(kPresetDialogTitle);
  }

  ClickEach(user, dialog,
            {{"the check box \"Use global skin\" unchecks and enables \"Browse...\"",
              kUseGlobalBox,
              {Around(dialog, kUseGlobalBox, 8), Around(dialog, kBrowse, 10)}}});
  BrowseShowsAFilePanel(user, dialog);
  ShowGainRowEnabled(user, dialog);
  ClickEach(user, dialog, {{"Gain's \"Enable MIDI\" checks", kGainEnable, {Around(dialog, kGainEnable, 8)}}});
  {
    SCOPED_TRACE("Ok closes the dialog");
    user.Click(dialog, kOk);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kPresetDialogTitle).has_value(); }));
  }
  {
    SCOPED_TRACE("after About the menu's pixels are gone from the screen");
    const CUser::SMenuShown menu = user.Choose("About");
    ASSERT_TRUE(menu.shown) << desktop.HostErrors();
    const SScreenRect& menuRect = menu.rect;
    std::optional<SScreenRect> shownAbout;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      for (const char* title : kAboutTitles)
        if ((shownAbout = hand.FindWindow(title)))
          return true;
      return false;
    })) << desktop.HostErrors();
    // Where the about box does not cover the menu's place, nothing of the
    // menu's own drawing stays (what differs from the screen before it).
    const SScreenRect about = *shownAbout;
    std::size_t menuPixels = 0, left = 0;
    EXPECT_TRUE(CScreenHand::WaitFor([&] {
      const std::vector<std::uint32_t> now = hand.Grab(menuRect);
      menuPixels = left = 0;
      for (int y = 0; y < menuRect.height; ++y)
        for (int x = 0; x < menuRect.width; ++x)
        {
          const int sx = menuRect.x + x, sy = menuRect.y + y;
          const bool covered =
            sx >= about.x && sy >= about.y && sx < about.x + about.width && sy < about.y + about.height;
          const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(menuRect.width) + x;
          if (covered || i >= now.size() || menu.during[i] == menu.before[i])
            continue;
          ++menuPixels;
          left += now[i] == menu.during[i] ? 1 : 0;
        }
      return menuPixels > 0 && left * 50 < menuPixels;
    })) << left << " of the menu's " << menuPixels << " pixels outside the about box stayed";
    // Return reaches the about box once it has the keys.
    EXPECT_TRUE(CScreenHand::WaitFor([&] {
      for (const char* title : kAboutTitles)
        if (hand.HasFocus(title))
          return true;
      return false;
    }));
    hand.Type({"Return"});
    EXPECT_TRUE(CScreenHand::WaitFor([&] {
      for (const char* title : kAboutTitles)
        if (hand.FindWindow(title))
          return false;
      return true;
    }));
  }
  {
    SCOPED_TRACE("the stored state says what was clicked");
    EXPECT_FALSE(desktop.Close().empty());
    const std::string state = ReadFile(desktop.File("end.state"));
    EXPECT_TRUE(StateHas(state, "useDefault", "0", "GUI")) << state;
    EXPECT_TRUE(StateHas(state, "MIDIInputDefault", "0")) << state;
    EXPECT_TRUE(StateHas(state, "enabled", "1", "setting1")) << state;
  }
}

// A click off the host's windows while the main menu tracks closes the menu
// and chooses nothing: the menu has the pointer, also under a window manager
// (whose own button grabs on a window it manages would take the click).
TEST_P(ScreenDialog, AClickOffTheMenuClosesIt)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const CUser::SMenuShown menu = user.Choose("Preset Settings...", false);
  ASSERT_TRUE(menu.shown) << desktop.HostErrors();
  // To the screen's far corner, the bare desktop: once the menu shows the
  // item no longer highlighted, the click.
  const std::vector<std::uint32_t> highlighted = hand.Grab(menu.rect);
  hand.MoveTo(1269, 1014);
  hand.MoveTo(1270, 1014);
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.Grab(menu.rect) != highlighted; }));
  hand.Click(1270, 1014);
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kScreenMenuWindowName).has_value(); }));
  {
    SCOPED_TRACE("the menu answers again: About opens the about box, Return closes it");
    ASSERT_TRUE(user.Choose("About").shown) << desktop.HostErrors();
    const auto about = [&](bool focused) {
      for (const char* title : kAboutTitles)
        if (focused ? hand.HasFocus(title) : hand.FindWindow(title).has_value())
          return true;
      return false;
    };
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return about(true); })) << desktop.HostErrors();
    hand.Type({"Return"});
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !about(false); }));
  }
  EXPECT_FALSE(hand.FindWindow(kPresetDialogTitle).has_value());
  EXPECT_FALSE(desktop.Close().empty());
}

// "Global Settings..." from the editor's menu: the dialog answers on the
// screen as the preset one does, and Ok stores what its page changed in the
// settings every instance shares.
TEST_P(ScreenDialog, GlobalSettingsKeepWhatTheirPageChanged)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(user.Choose("Global Settings...").shown) << desktop.HostErrors();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.FindWindow(kGlobalDialogTitle).has_value(); }))
    << desktop.HostErrors();
  const SScreenRect dialog = user.Content(kGlobalDialogTitle);
  EXPECT_FALSE(StateHas(StoredGlobalSettings(desktop), "enabled", "1", "item1"));

  const SScreenRect page{dialog.x + kPage.x, dialog.y + kPage.y, kPage.width, kPage.height};
  ClickEach(user, dialog,
            {
              {"the tab \"MIDI Input\" shows its page", kMIDIInputTab, {page}},
              {"Gain's \"Enable MIDI\" checks", kGlobalGainEnable, {Around(dialog, kGlobalGainEnable, 8)}},
            });
  {
    SCOPED_TRACE("Ok closes the dialog and stores the change");
    user.Click(dialog, kOk);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value(); }));
    std::string stored;
    EXPECT_TRUE(CScreenHand::WaitFor([&] {
      stored = StoredGlobalSettings(desktop);
      return StateHas(stored, "enabled", "1", "item1");
    })) << stored;
    EXPECT_TRUE(StateHas(stored, "enabled", "0", "item0")) << stored;
  }
  EXPECT_FALSE(desktop.Close().empty());
}

class ScreenDialogTitle : public CScreenFixture
{
protected:
  ScreenDialogTitle() : CScreenFixture(false) {}
};

// Without a window manager GNUstep draws the title bar itself: a click on it
// (the first press of the run) and then closing the window end the host
// well, its notification server never asked to register it twice.
TEST_F(ScreenDialogTitle, AClickOnGNUstepsOwnTitleBarLeavesTheHostEndingWell)
{
  ASSERT_TRUE(Open());
  const SScreenRect host = user.Hand().FindWindow(kScreenHostTitle).value_or(SScreenRect{});
  const SScreenRect editor = desktop.Editor();
  user.Click(host.x + host.width / 2, host.y + (editor.y - host.y) / 2);
  EXPECT_FALSE(desktop.Close().empty());
  EXPECT_EQ(desktop.HostErrors().find("exception"), std::string::npos) << desktop.HostErrors();
}

// A copy of the module whose filter has two output parameters ("Left Level",
// "Right Level"), with the shipped data folder beside it, in the run's
// folder; empty when it cannot be made.
std::filesystem::path MeteredModule(const CDesktop& desktop)
{
  namespace fs = std::filesystem;
  const fs::path module = desktop.File("MeteredPhaser.so");
  const fs::path shipped(TESSEL_PLUGIN_MODULE_PATH);
  std::error_code error;
  fs::copy_file(TESSEL_METERED_MODULE_PATH, module, error);
  if (!error)
    fs::copy(shipped.parent_path() / (shipped.stem().string() + " data"), desktop.File("MeteredPhaser data"),
             fs::copy_options::recursive, error);
  return error ? fs::path() : module;
}

// The text inside the first element of that name; empty when there is none.
std::string Inside(const std::string& text, const std::string& element)
{
  const std::size_t from = text.find("<" + element + ">");
  const std::size_t to = text.find("</" + element + ">");
  if (from == std::string::npos || to == std::string::npos || to < from)
    return {};
  return text.substr(from, to - from);
}

// Whether the dialog's window is gone from the screen after a click that
// closes it.
bool Closes(CScreenHand& hand, const char* title)
{
  return CScreenHand::WaitFor([&] { return !hand.FindWindow(title).has_value(); });
}

// The automation page, shown only for a plug-in with output parameters:
// its tab shows it, its check boxes answer on the screen ("All Parameters "
// checks every parameter's box with its own), and Ok keeps in the state the
// host saves which outputs the host may automate.
TEST_P(ScreenDialog, TheAutomationPageAnswersOnTheScreen)
{
  const std::filesystem::path module = MeteredModule(desktop);
  ASSERT_FALSE(module.empty());
  ASSERT_TRUE(Open({}, module));
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(user.Choose("Preset Settings...").shown) << desktop.HostErrors();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.FindWindow(kPresetDialogTitle).has_value(); }))
    << desktop.HostErrors();
  const SScreenRect dialog = user.Content(kPresetDialogTitle);

  // Places on the automation page, as it lays itself out.
  constexpr SScreenPlace kAutomationTab{279, 12};
  constexpr SScreenPlace kAllParameters{174, 105};
  constexpr SScreenPlace kLeftLevel{174, 137};
  constexpr SScreenPlace kRightLevel{174, 161};
  const SScreenRect page{dialog.x + kPage.x, dialog.y + kPage.y, kPage.width, kPage.height};
  ClickEach(user, dialog,
            {
              {"the tab \"Automation Output\" shows its page", kAutomationTab, {page}},
              {"the check box \"Use global setting\" unchecks", kUseGlobalBox, {Around(dialog, kUseGlobalBox, 8)}},
            });
  {
    SCOPED_TRACE("\"All Parameters \" checks, and every parameter's box with it");
    const std::vector<std::uint32_t> left = hand.Grab(Around(dialog, kLeftLevel, 8));
    const std::vector<std::uint32_t> right = hand.Grab(Around(dialog, kRightLevel, 8));
    ClickEach(user, dialog, {{"\"All Parameters \"", kAllParameters, {Around(dialog, kAllParameters, 8)}}});
    EXPECT_TRUE(user.Changes(Around(dialog, kLeftLevel, 8), left));
    EXPECT_TRUE(user.Changes(Around(dialog, kRightLevel, 8), right));
  }
  ClickEach(user, dialog, {{"Right Level's box unchecks", kRightLevel, {Around(dialog, kRightLevel, 8)}}});
  {
    SCOPED_TRACE("Ok closes the dialog");
    user.Click(dialog, kOk);
    EXPECT_TRUE(Closes(hand, kPresetDialogTitle));
  }
  {
    SCOPED_TRACE("the stored state says what was clicked");
    EXPECT_FALSE(desktop.Close().empty());
    const std::string state = ReadFile(desktop.File("end.state"));
    EXPECT_TRUE(StateHas(state, "AutomationOutputDefault", "0")) << state;
    const std::string settings = Inside(state, "AutomationOutputSettings");
    EXPECT_TRUE(StateHas(settings, "enabled", "1", "setting0")) << state;
    EXPECT_TRUE(StateHas(settings, "enabled", "0", "setting1")) << state;
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenDialog, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
