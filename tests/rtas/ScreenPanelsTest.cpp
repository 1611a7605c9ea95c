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
#include <filesystem>
#include <fstream>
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
protected:
  // The panel an action opened: a window shown since the windows before it,
  // with the keys, other than the dialog it opened from (nullptr for none);
  // 0 when none shows.
  XLib::Window PanelShownSince(const std::vector<XLib::Window>& before, const char* dialog)
  {
    CScreenHand& hand = user.Hand();
    XLib::Window panel = 0;
    CScreenHand::WaitFor([&] {
      for (XLib::Window window : hand.TopLevels())
        if (std::find(before.begin(), before.end(), window) == before.end() && hand.HasFocus(window) &&
            (dialog == nullptr || hand.TitleOf(window) != dialog))
          panel = window;
      return panel != 0;
    });
    return panel;
  }

  // The host's editor with its save panel open (Save Preset... in the menu)
  // in the folder presets, made now; 0 when none took the keys.
  XLib::Window OpenTheSavePanelIn(const std::filesystem::path& presets)
  {
    std::filesystem::create_directories(presets);
    std::ofstream(desktop.Home() / "GNUstep" / "Defaults" / "NSGlobalDomain.plist")
      << "{\n  GSSuppressAppIcon = YES;\n  NSDefaultOpenDirectory = \"" << presets.string() << "\";\n}\n";
    if (const ::testing::AssertionResult opened = Open(); !opened)
    {
      ADD_FAILURE() << opened.message();
      return 0;
    }
    const std::vector<XLib::Window> before = user.Hand().TopLevels();
    if (!user.Choose(CEditorMenu::kSavePresetTitle).shown)
      return 0;
    return PanelShownSince(before, nullptr);
  }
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
    const XLib::Window panel = PanelShownSince(before, row.dialog);
    ASSERT_NE(panel, 0u) << "no panel took the keys\n" << desktop.HostErrors();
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

// Escape held in the panel that Browse... opened from the global settings
// closes the panel at its press and does nothing more: its repeats, which
// reach the dialog once the panel is gone, once closed the dialog as
// Cancel, losing what was changed in it. The dialog then shows its change
// (after a click, which came after every repeat), and a new Escape closes
// it as Cancel.
TEST_P(ScreenPanels, AnEscapeHeldInAPanelClosesThePanelAloneAndANewEscapeTheDialog)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(user.Choose(CEditorMenu::kGlobalSettingsTitle).shown) << desktop.HostErrors();
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kGlobalDialogTitle); })) << desktop.HostErrors();
  const SScreenRect dialog = user.Content(kGlobalDialogTitle);
  const SScreenRect page = OnScreen(dialog, kPage);
  const SScreenRect box = Around(dialog, kGlobalGainEnable, 8);
  // A change for Cancel to drop: Gain's mapping enabled.
  std::vector<std::uint32_t> checked;
  {
    SCOPED_TRACE("Gain's \"Enable MIDI\" checked on the MIDI page");
    const std::vector<std::uint32_t> skinPage = hand.Grab(page);
    user.Click(dialog, kMIDIInputTab);
    ASSERT_TRUE(user.Changes(page, skinPage));
    // The page draws its table after its first change: a box taken blank
    // then would make its own drawing, unchecked, the click's effect. Gain's
    // box is drawn once it shows as Dry's below it, unchecked too.
    const SScreenRect dryBox = Around(dialog, {kGlobalGainEnable.x, kGlobalGainEnable.y + kRowPitch}, 8);
    std::vector<std::uint32_t> unchecked;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      unchecked = hand.Grab(box);
      return !unchecked.empty() && unchecked == hand.Grab(dryBox) &&
             std::count(unchecked.begin(), unchecked.end(), unchecked.front()) !=
               static_cast<std::ptrdiff_t>(unchecked.size());
    })) << "Gain's box was not drawn";
    user.Click(dialog, kGlobalGainEnable);
    ASSERT_TRUE(user.Changes(box, unchecked));
    checked = hand.Grab(box);
    const std::vector<std::uint32_t> midiPage = hand.Grab(page);
    user.Click(dialog, kSkinTab);
    ASSERT_TRUE(user.Changes(page, midiPage));
  }
  const std::vector<XLib::Window> before = hand.TopLevels();
  user.Click(dialog, kGlobalBrowse);
  const XLib::Window panel = PanelShownSince(before, kGlobalDialogTitle);
  ASSERT_NE(panel, 0u) << "no panel took the keys\n" << desktop.HostErrors();
  EXPECT_EQ(hand.TitleOf(panel), CEditorSkinChoice::kChooseGlobalSkinTitle);

  ASSERT_TRUE(hand.HoldKey("Escape", 8)) << "the display's keyboard does not repeat Escape";
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panel).has_value(); })) << "the panel stayed";
  user.Click(dialog, kMIDIInputTab);
  CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value() || hand.Grab(box) == checked; });
  ASSERT_TRUE(hand.FindWindow(kGlobalDialogTitle).has_value()) << "the held Escape closed the dialog";
  EXPECT_EQ(hand.Grab(box), checked) << "the dialog does not show its change";

  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kGlobalDialogTitle).has_value(); }))
    << "a new Escape left the dialog open";
  EXPECT_FALSE(desktop.Close().empty());
  EXPECT_FALSE(StateHas(StoredGlobalSettings(desktop), "enabled", "1", "item1")) << "the dialog's change was kept";
}

// Save Preset... with the name of a preset saved before, then Return: the
// panel asks before it replaces the file (it wrote it again at once: the
// name is typed without the extension it is saved with). Escape, Return
// and a Return held each cancel the question at their press: the file and
// the panel stay as they were, and a held Return's repeats, which reach
// the panel once the question has gone, do not ask again (a letter typed
// after them reaches the panel's name). A Return held in the panel asks
// once, at its press, and its repeats answer nothing: a Tab after them
// moves the question's focus to Replace, and Space presses it: the preset
// is written and the panel goes.
TEST_P(ScreenPanels, ASaveOverAPresetAsksFirstAndAHeldReturnAnswersNothing)
{
  const std::filesystem::path presets = desktop.File("presets");
  std::filesystem::create_directories(presets);
  const std::filesystem::path preset = presets / "mine.preset";
  const std::string old = "<Preset>saved before</Preset>\n";
  std::ofstream(preset, std::ios::binary) << old;
  const auto fileText = [&] { return ReadFile(preset); };
  // The save panel opens in the presets' folder.
  std::ofstream(desktop.Home() / "GNUstep" / "Defaults" / "NSGlobalDomain.plist")
    << "{\n  GSSuppressAppIcon = YES;\n  NSDefaultOpenDirectory = \"" << presets.string() << "\";\n}\n";
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const std::vector<XLib::Window> before = hand.TopLevels();
  ASSERT_TRUE(user.Choose(CEditorMenu::kSavePresetTitle).shown) << desktop.HostErrors();
  const XLib::Window panel = PanelShownSince(before, nullptr);
  ASSERT_NE(panel, 0u) << "no panel took the keys\n" << desktop.HostErrors();
  ASSERT_TRUE(hand.Type({"m", "i", "n", "e"}));
  const SScreenRect panelRect = hand.PlaceOf(panel).value_or(SScreenRect{});
  constexpr CScreenUser::ECompare kButForACaret = CScreenUser::ECompare::kButForACaret;
  // The panel as it shows the name typed, its pictures compared but for the
  // name's caret, which blinks. A still picture may be one of an editor
  // stalled with part of the name drawn; one that comes back after a letter
  // is typed and erased shows the whole name, for the name only grows until
  // that letter, drawn after every key before it.
  std::vector<std::uint32_t> shown = user.Still(panelRect, kButForACaret);
  for (int attempt = 0; attempt < 5; ++attempt)
  {
    ASSERT_TRUE(hand.Type({"s"}));
    ASSERT_TRUE(user.Changes(panelRect, shown, kButForACaret)) << "the name did not take a letter";
    ASSERT_TRUE(hand.Type({"BackSpace"}));
    std::vector<std::uint32_t> erased = user.Still(panelRect, kButForACaret);
    if (CScreenUser::Alike(erased, shown, panelRect.width, kButForACaret))
      break;
    shown = std::move(erased);
  }
  ASSERT_FALSE(shown.empty());
  const std::vector<XLib::Window> withPanel = hand.TopLevels();
  // The question that a Return, pressed or held, shows; 0 for none (the
  // panel went: the file was written).
  const auto asked = [&](bool held) -> XLib::Window {
    if (!(held ? hand.HoldKey("Return", 8) : hand.Type({"Return"})))
      return 0;
    XLib::Window question = 0;
    CScreenHand::WaitFor([&] {
      for (XLib::Window window : hand.TopLevels())
        if (std::find(withPanel.begin(), withPanel.end(), window) == withPanel.end() && hand.HasFocus(window))
          question = window;
      return question != 0 || !hand.PlaceOf(panel).has_value();
    });
    return question;
  };

  struct SAnswer
  {
    const char* name;
    std::function<bool()> press;
  };
  const SAnswer answers[] = {
    {"Escape", [&] { return hand.Type({"Escape"}); }},
    {"Return", [&] { return hand.Type({"Return"}); }},
    {"Return held", [&] { return hand.HoldKey("Return", 8); }},
  };
  for (const SAnswer& answer : answers)
  {
    SCOPED_TRACE(std::string("Return, then ") + answer.name);
    const XLib::Window question = asked(false);
    ASSERT_NE(question, 0u) << "no question: the file was " << (fileText() == old ? "kept" : "written");
    ASSERT_TRUE(answer.press());
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(question).has_value(); }))
      << "the question stayed";
    ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(panel); })) << "the panel lost the keys";
    EXPECT_TRUE(user.ComesBack(panelRect, shown, kButForACaret)) << "the panel changed";
    // A letter after every repeat: the panel's name takes it, no question
    // having come back.
    ASSERT_TRUE(hand.Type({"s"}));
    EXPECT_TRUE(user.Changes(panelRect, shown, kButForACaret)) << "the name did not take a letter";
    EXPECT_TRUE(hand.HasFocus(panel) && !hand.PlaceOf(question).has_value()) << "the repeats asked again";
    ASSERT_TRUE(hand.Type({"BackSpace"}));
    EXPECT_TRUE(user.ComesBack(panelRect, shown, kButForACaret)) << "the name is not as typed";
    EXPECT_EQ(fileText(), old);
  }

  SCOPED_TRACE("Return held in the panel");
  const XLib::Window question = asked(true);
  ASSERT_NE(question, 0u) << "no question: the file was " << (fileText() == old ? "kept" : "written");
  const SScreenRect questionRect = hand.PlaceOf(question).value_or(SScreenRect{});
  // The question as it shows with Cancel focused.
  const std::vector<std::uint32_t> cancelFocused = user.Still(questionRect);
  ASSERT_FALSE(cancelFocused.empty());
  ASSERT_TRUE(hand.Type({"Tab"}));
  EXPECT_TRUE(user.Changes(questionRect, cancelFocused) && hand.PlaceOf(question).has_value())
    << "the held Return answered the question";
  EXPECT_EQ(fileText(), old);
  ASSERT_TRUE(hand.Type({"space"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panel).has_value(); })) << "the panel stayed";
  EXPECT_TRUE(CScreenHand::WaitFor([&] {
    const std::string text = fileText();
    return text.find("<Preset>") != std::string::npos && text != old;
  })) << "Replace wrote nothing";
  EXPECT_FALSE(desktop.Close().empty());
}

// A name typed at once into the save panel (keys a remote desktop forwards
// in a burst, which the server stamps alike) is saved whole: both letters of
// each doubled pair were lost, their two presses of one millisecond taken
// for a press and its repeat. A burst the server stamped apart is erased
// and typed again.
TEST_P(ScreenPanels, ANameTypedAtOnceIntoTheSavePanelIsSavedWhole)
{
  const std::filesystem::path presets = desktop.File("presets");
  const XLib::Window panel = OpenTheSavePanelIn(presets);
  ASSERT_NE(panel, 0u) << "no panel took the keys\n" << desktop.HostErrors();
  CScreenHand& hand = user.Hand();
  const std::vector<std::string> name = {"b", "o", "o", "k", "k", "e", "e", "p", "e", "r", "1", "1"};
  bool stampedAlike = false;
  for (int attempt = 0; attempt < 10 && !stampedAlike; ++attempt)
  {
    if (attempt > 0)
    {
      ASSERT_TRUE(hand.Type(std::vector<std::string>(name.size(), "BackSpace")));
    }
    ASSERT_TRUE(hand.TypeAtOnce(name, stampedAlike));
  }
  EXPECT_TRUE(stampedAlike) << "the server stamped every burst apart";
  ASSERT_TRUE(hand.Type({"Return"}));
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panel).has_value(); })) << "the panel stayed";
  EXPECT_FALSE(desktop.Close().empty());
  std::vector<std::string> saved;
  for (const auto& entry : std::filesystem::directory_iterator(presets))
    saved.push_back(entry.path().filename().string());
  EXPECT_EQ(saved, std::vector<std::string>{"bookkeeper11.preset"});
}

// A folder where the preset would go ("gdir.preset" for the name "gdir") is
// refused: the panel says so, titled as its refusals are, with nothing to
// answer but OK (it asked to replace "the file", and Replace failed to save),
// and stays as it was; nothing is written.
TEST_P(ScreenPanels, AFolderWhereThePresetWouldGoIsRefusedAndThePanelStays)
{
  const std::filesystem::path presets = desktop.File("presets");
  std::filesystem::create_directories(presets / "gdir.preset");
  const XLib::Window panel = OpenTheSavePanelIn(presets);
  ASSERT_NE(panel, 0u) << "no panel took the keys\n" << desktop.HostErrors();
  CScreenHand& hand = user.Hand();
  ASSERT_TRUE(hand.Type({"g", "d", "i", "r"}));
  const std::vector<XLib::Window> withPanel = hand.TopLevels();
  ASSERT_TRUE(hand.Type({"Return"}));
  XLib::Window refusal = 0;
  ASSERT_TRUE(CScreenHand::WaitFor([&] {
    for (XLib::Window window : hand.TopLevels())
      if (std::find(withPanel.begin(), withPanel.end(), window) == withPanel.end() && hand.HasFocus(window))
        refusal = window;
    return refusal != 0;
  })) << "nothing answered Return\n" << desktop.HostErrors();
  EXPECT_EQ(hand.TitleOf(refusal), "Save");
  // Tab, then Space: OK, its only button (on the question, Replace).
  ASSERT_TRUE(hand.Type({"Tab", "space"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(refusal).has_value(); })) << "the refusal stayed";
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(panel); })) << "the panel lost the keys";
  ASSERT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(panel).has_value(); })) << "the panel stayed";
  EXPECT_FALSE(desktop.Close().empty());
  EXPECT_EQ(desktop.HostErrors().find("Could not save"), std::string::npos) << desktop.HostErrors();
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(presets))
    entries.push_back(entry.path().lexically_relative(presets).string());
  EXPECT_EQ(entries, std::vector<std::string>{"gdir.preset"});
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenPanels, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
