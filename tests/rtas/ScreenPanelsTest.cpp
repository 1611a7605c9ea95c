// The editor's file panels as a hand on a desktop meets them: the real host
// runs `tessel_host editor` on a display of the test's own, with and
// without a window manager (as installed); input reaches it only through the
// X server at screen positions, and each panel's title is read as the
// screen shows it (the window manager's frame, or GNUstep's own title bar
// without one).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/CEditorMenu.h"
#include "editor/CEditorPresetFiles.h"
#include "editor/CEditorSkinChoice.h"
#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/CScreenSettingsDialog.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"

namespace {

using namespace Tessel::Testing;
using namespace Tessel::Testing::ScreenSettingsDialog;
using Tessel::Audio::Plugin::CEditorMenu;
using Tessel::Audio::Plugin::CEditorPresetFiles;
using Tessel::Audio::Plugin::CEditorSkinChoice;

// Part of a settings dialog's page, from its content's corner: blank on the
// skin page (below its rows), the MIDI page's table there.
constexpr SScreenRect kBelowTheSkinRows{8, 110, 670, 400};

class ScreenPanels : public CScreenFixture
{
};

// Every open and save panel says in its title what it is for (the Browse...
// panel was "Unnamed Window"): each row opens one as the user does, takes
// the window that showed for it, reads its title as the screen shows it,
// and closes it with Escape once it has the keys. A settings dialog that
// Browse... opened from has the keys again then, answers a click on its
// tab, and goes with Escape. The rows act in turn on one host run.
TEST_P(ScreenPanels, EveryPanelIsTitledForWhatItDoes)
{
  ASSERT_TRUE(Open());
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
  // The dialog from the menu's item, with the keys; then its Browse...
  // clicked, after "Use global skin" is unchecked where there is one
  // (Browse... is there once the skin is no longer the global one).
  const auto browse = [&](const char* item, const char* dialogTitle, bool useGlobalBox, SScreenPlace button) {
    return [&, item, dialogTitle, useGlobalBox, button] {
      user.Choose(item);
      if (!CScreenHand::WaitFor([&] { return hand.HasFocus(dialogTitle); }))
        return;
      const SScreenRect dialog = user.Content(dialogTitle);
      if (useGlobalBox)
      {
        const SScreenRect box = Around(dialog, kUseGlobalBox, 8);
        const std::vector<std::uint32_t> checked = hand.Grab(box);
        user.Click(dialog, kUseGlobalBox);
        user.Changes(box, checked);
      }
      user.Click(dialog, button);
    };
  };
  struct SRow
  {
    const char* name;
    std::function<void()> open;
    const char* title;
    // The dialog the panel opened from; nullptr for none.
    const char* dialog;
  };
  const SRow rows[] = {
    {"the Load button", clickButton("LoadPreset"), CEditorPresetFiles::kLoadTitle, nullptr},
    {"the Save button", clickButton("SavePreset"), CEditorPresetFiles::kSaveTitle, nullptr},
    {"Load Preset... in the menu", choose(CEditorMenu::kLoadPresetTitle), CEditorPresetFiles::kLoadTitle, nullptr},
    {"Save Preset... in the menu", choose(CEditorMenu::kSavePresetTitle), CEditorPresetFiles::kSaveTitle, nullptr},
    {"Set Preset Skin... in the menu", choose(CEditorMenu::kSetPresetSkinTitle),
     CEditorSkinChoice::kChoosePresetSkinTitle, nullptr},
    {"Browse... on the skin page of the preset's settings",
     browse(CEditorMenu::kPresetSettingsTitle, kPresetDialogTitle, true, kBrowse),
     CEditorSkinChoice::kChoosePresetSkinTitle, kPresetDialogTitle},
    {"Browse... on the skin page of the global settings",
     browse(CEditorMenu::kGlobalSettingsTitle, kGlobalDialogTitle, false, kGlobalBrowse),
     CEditorSkinChoice::kChooseGlobalSkinTitle, kGlobalDialogTitle},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::vector<XLib::Window> before = hand.TopLevels();
    row.open();
    // The panel: a window shown since, with the keys.
    XLib::Window panel = 0;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      for (XLib::Window window : hand.TopLevels())
        if (std::find(before.begin(), before.end(), window) == before.end() && hand.HasFocus(window) &&
            (row.dialog == nullptr || hand.TitleOf(window) != row.dialog))
          panel = window;
      return panel != 0;
    })) << "no panel took the keys\n"
        << desktop.HostErrors();
    EXPECT_EQ(hand.TitleOf(panel), row.title);
    ASSERT_TRUE(hand.Type({"Escape"}));
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panel).has_value(); })) << "the panel stayed";
    if (row.dialog == nullptr)
      continue;
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(row.dialog); })) << "the dialog lost the keys";
    const SScreenRect dialog = user.Content(row.dialog);
    const SScreenRect below = OnScreen(dialog, kBelowTheSkinRows);
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      const std::vector<std::uint32_t> pixels = hand.Grab(below);
      return !pixels.empty() &&
             std::count(pixels.begin(), pixels.end(), pixels.front()) == static_cast<std::ptrdiff_t>(pixels.size());
    })) << "the panel's pixels stayed on the dialog";
    user.Click(dialog, kMIDIInputTab);
    EXPECT_TRUE(user.Drawn(below)) << "the dialog's tab did not answer the click";
    ASSERT_TRUE(hand.Type({"Escape"}));
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(row.dialog).has_value(); }))
      << "the dialog did not go with Escape";
  }
  EXPECT_FALSE(desktop.Close().empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenPanels, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
