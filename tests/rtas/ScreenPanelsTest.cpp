// The editor's file panels as a hand on a desktop meets them: the real host
// runs `tessel_host editor` on a display of the test's own, with and
// without a window manager (as installed); input reaches it only through the
// X server at screen positions, and each panel's title is read as the
// screen shows it (the window manager's frame, or GNUstep's own title bar
// without one).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/CEditorMenu.h"
#include "editor/CEditorPresetFiles.h"
#include "editor/CEditorSkinChoice.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
// Last: it brings Xlib's macros.
#include "tests/rtas/CScreenSettingsDialog.h"

namespace {

using namespace Tessel::Testing;
using namespace Tessel::Testing::ScreenSettingsDialog;
using Tessel::Audio::Plugin::CEditorMenu;
using Tessel::Audio::Plugin::CEditorPresetFiles;
using Tessel::Audio::Plugin::CEditorSkinChoice;

class ScreenPanels : public ::testing::TestWithParam<bool>
{
};

// Every open and save panel says in its title what it is for (the Browse...
// panel was "Unnamed Window"): each row opens one as the user does, takes
// the window that showed for it, reads its title as the screen shows it,
// and closes it with Escape once it has the keys. The rows act in turn on
// one host run; the settings dialog that Browse... opened from goes with
// Escape too.
TEST_P(ScreenPanels, EveryPanelIsTitledForWhatItDoes)
{
  CDesktop desktop(GetParam());
  ASSERT_TRUE(desktop.IsReady());
  ASSERT_TRUE(desktop.Open({})) << desktop.HostErrors();
  CScreenUser user(desktop);
  CScreenHand& hand = user.Hand();
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  const SScreenRect editor = desktop.Editor();
  const auto clickButton = [&](const char* action) {
    return [&, action] {
      const SScreenRect button = OnScreen(editor, ControlRect(skin, "action", action));
      user.Click(button.x + button.width / 2, button.y + button.height / 2);
    };
  };
  const auto choose = [&](const char* item) { return [&, item] { user.Choose(item); }; };
  struct SRow
  {
    const char* name;
    std::function<void()> open;
    const char* title;
  };
  const SRow rows[] = {
    {"the Load button", clickButton("LoadPreset"), CEditorPresetFiles::kLoadTitle},
    {"the Save button", clickButton("SavePreset"), CEditorPresetFiles::kSaveTitle},
    {"Load Preset... in the menu", choose(CEditorMenu::kLoadPresetTitle), CEditorPresetFiles::kLoadTitle},
    {"Save Preset... in the menu", choose(CEditorMenu::kSavePresetTitle), CEditorPresetFiles::kSaveTitle},
    {"Set Preset Skin... in the menu", choose(CEditorMenu::kSetPresetSkinTitle),
     CEditorSkinChoice::kChoosePresetSkinTitle},
    {"Browse... on the skin page of the preset's settings",
     [&] {
       user.Choose(CEditorMenu::kPresetSettingsTitle);
       if (!CScreenHand::WaitFor([&] { return hand.HasFocus(kPresetDialogTitle); }))
         return;
       const SScreenRect dialog = user.Content(kPresetDialogTitle);
       // Browse... is there once the skin is no longer the global one.
       const SScreenRect box = Around(dialog, kUseGlobalBox, 8);
       const std::vector<std::uint32_t> checked = hand.Grab(box);
       user.Click(dialog, kUseGlobalBox);
       user.Changes(box, checked);
       user.Click(dialog, kBrowse);
     },
     CEditorSkinChoice::kChoosePresetSkinTitle},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::vector<Window> before = hand.TopLevels();
    row.open();
    // The panel: a window shown since, with the keys.
    Window panel = 0;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      for (Window window : hand.TopLevels())
        if (std::find(before.begin(), before.end(), window) == before.end() && hand.HasFocus(window) &&
            hand.TitleOf(window) != kPresetDialogTitle)
          panel = window;
      return panel != 0;
    })) << "no panel took the keys\n"
        << desktop.HostErrors();
    EXPECT_EQ(hand.TitleOf(panel), row.title);
    ASSERT_TRUE(hand.Type({"Escape"}));
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panel).has_value(); })) << "the panel stayed";
  }
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kPresetDialogTitle); }));
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kPresetDialogTitle).has_value(); }));
  EXPECT_FALSE(desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenPanels, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
