// The close button on the frame of every window the editor shows, as a hand
// on a desktop meets it: the real host runs `tessel_host editor` on a
// display of the test's own, with the window manager as installed and
// without one; the button is clicked through the X server where the
// manager's frame shows it, and what the close did is read from the screen
// and from what the host leaves at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/CEditorMenu.h"
#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/CScreenSettingsDialog.h"
#include "tests/rtas/EditorRuns.h"

namespace {

using namespace Tessel::Testing;
using namespace Tessel::Testing::ScreenSettingsDialog;
using Tessel::Audio::Plugin::CEditorMenu;

// Openbox's title bar layout as it reads it (the run's own configuration
// first, then the system's): its letters, "C" the close button; empty when
// none is found.
std::string TitleLayout(const CDesktop& desktop)
{
  const std::filesystem::path files[] = {desktop.File("config") / "openbox" / "rc.xml", "/etc/xdg/openbox/rc.xml"};
  for (const std::filesystem::path& file : files)
  {
    const std::string text = ReadFile(file);
    const std::string open = "<titleLayout>";
    const std::size_t from = text.find(open);
    const std::size_t to = text.find("</titleLayout>", from);
    if (from != std::string::npos && to != std::string::npos)
      return text.substr(from + open.size(), to - from - open.size());
  }
  return {};
}

class ScreenCloseButtons : public CScreenFixture
{
protected:
  // The window shown since the windows before it that has the keys, in the
  // frame a window manager made for it (the client shows alone for a moment
  // as the manager takes it); 0 when none shows.
  XLib::Window ShownSince(const std::vector<XLib::Window>& before)
  {
    CScreenHand& hand = user.Hand();
    XLib::Window shown = 0;
    CScreenHand::WaitFor([&] {
      for (XLib::Window window : hand.TopLevels())
        if (std::find(before.begin(), before.end(), window) == before.end() && hand.HasFocus(window) &&
            (!GetParam() || !hand.IsNamed(window, hand.TitleOf(window))))
          shown = window;
      return shown != 0;
    });
    return shown;
  }

  // With a window manager, clicks the close button its frame shows for the
  // window, where the title layout puts it among the frame's buttons (its
  // first or its last letter). Without one, the window is its own: there is
  // no frame and no button to click, and Escape closes it.
  ::testing::AssertionResult CloseWithItsButton(XLib::Window window)
  {
    CScreenHand& hand = user.Hand();
    // A frame shows its buttons as it is drawn, which may come after the
    // client has the keys.
    std::vector<SScreenRect> buttons;
    if (GetParam())
      CScreenHand::WaitFor([&] { return !(buttons = hand.FrameButtons(window)).empty(); });
    else
      buttons = hand.FrameButtons(window);
    if (!GetParam())
    {
      if (!buttons.empty() || !hand.IsNamed(window, hand.TitleOf(window)))
        return ::testing::AssertionFailure() << "a window of the editor has a frame";
      return hand.Type({"Escape"}) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no Escape";
    }
    const std::string layout = TitleLayout(desktop);
    const std::string shown = layout.substr(0, layout.find_last_not_of(" \t\n") + 1);
    if (buttons.empty() || shown.empty() || (shown.front() != 'C' && shown.back() != 'C'))
      return ::testing::AssertionFailure() << buttons.size() << " buttons on the frame, title layout \"" << layout
                                           << "\": no close button at either end";
    const SScreenRect button = shown.back() == 'C' ? buttons.back() : buttons.front();
    user.Click(button.x + button.width / 2, button.y + button.height / 2);
    return ::testing::AssertionSuccess();
  }
};

// Each window the editor can show, opened as a user opens it, is closed
// with its frame's close button and acts as its Cancel (or Escape) does:
// the window goes and the window it came from has the keys again; the
// editor answers the next row; at the end the host ends well and writes
// its state. Without the protocol listed the window manager killed the
// host at the first click. A knob's box drops what was typed, the question
// keeps the preset it asked about and its panel, an alert goes with its
// default answer. The rows act in turn on one host run.
TEST_P(ScreenCloseButtons, EveryWindowCancelsAtItsCloseButtonAndTheEditorGoesOn)
{
  const std::filesystem::path presets = desktop.File("presets");
  std::filesystem::create_directories(presets);
  const std::filesystem::path preset = presets / "mine.preset";
  const std::string old = "<Preset>saved before</Preset>\n";
  std::ofstream(preset, std::ios::binary) << old;
  std::ofstream(desktop.Home() / "GNUstep" / "Defaults" / "NSGlobalDomain.plist")
    << "{\n  GSSuppressAppIcon = YES;\n  NSDefaultOpenDirectory = \"" << presets.string() << "\";\n}\n";
  // A desktop whose opener fails: Get More Skins says so in an alert.
  const std::filesystem::path bin = desktop.File("bin");
  std::filesystem::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit 1\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  ASSERT_TRUE(Open({"--set", "Feedback=50"}, kScreenModule,
                   {"PATH=" + bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")}));
  CScreenHand& hand = user.Hand();
  // A hand clicks once the editor's window is active: a window manager
  // takes a click on a window it has not yet made active.
  ASSERT_TRUE(CScreenHand::WaitFor([&] { return hand.HasFocus(kScreenHostTitle); }));

  const auto shownBy = [&](std::function<void()> gesture) {
    return [&, gesture] {
      const std::vector<XLib::Window> before = hand.TopLevels();
      gesture();
      return ShownSince(before);
    };
  };
  const auto choose = [&](const char* item) { return shownBy([&, item] { user.Choose(item); }); };
  XLib::Window panel = 0;
  struct SRow
  {
    const char* name;
    // Opens the window as a user does; 0 when none showed.
    std::function<XLib::Window()> open;
    // The window that has the keys again once it closed.
    std::function<bool()> back;
  };
  const auto editorsWindow = [&] { return hand.HasFocus(kScreenHostTitle); };
  const SRow rows[] = {
    {"a knob's box, a value typed",
     [&] {
       const SScreenRect knob = user.Control("param_id", "dsp.input4");
       const std::vector<XLib::Window> before = hand.TopLevels();
       user.RestAt(knob.x + knob.width / 2, knob.y + knob.height / 2);
       hand.DoubleClick(knob.x + knob.width / 2, knob.y + knob.height / 2);
       const XLib::Window box = ShownSince(before);
       hand.Type({"9", "9"});
       return box;
     },
     editorsWindow},
    {"About", shownBy([&] { user.Click("action", "DisplayAbout"); }), editorsWindow},
    {"the alert of Get More Skins", choose(CEditorMenu::kGetMoreSkinsTitle), editorsWindow},
    // Before the other panels, whose Cancel keeps the folder they show for
    // the next panel.
    {"the question of a save over a preset",
     [&] {
       panel = choose(CEditorMenu::kSavePresetTitle)();
       if (panel == 0 || !hand.Type({"m", "i", "n", "e"}))
         return XLib::Window{0};
       // Return once the panel shows the whole name.
       user.Still(hand.PlaceOf(panel).value_or(SScreenRect{}));
       const XLib::Window question = shownBy([&] { hand.Type({"Return"}); })();
       EXPECT_EQ(ReadFile(preset), old) << "the panel saved without asking";
       return question;
     },
     [&] { return hand.HasFocus(panel); }},
    {"Save Preset...'s panel", [&] { return panel; }, editorsWindow},
    {"Load Preset...'s panel", choose(CEditorMenu::kLoadPresetTitle), editorsWindow},
    {"Set Preset Skin...'s panel", choose(CEditorMenu::kSetPresetSkinTitle), editorsWindow},
    {"Browse... on the skin page of the preset's settings",
     [&] {
       user.Choose(CEditorMenu::kPresetSettingsTitle);
       if (!CScreenHand::WaitFor([&] { return hand.HasFocus(kPresetDialogTitle); }))
         return XLib::Window{0};
       const SScreenRect dialog = user.Content(kPresetDialogTitle);
       const SScreenRect box = Around(dialog, kUseGlobalBox, 8);
       const std::vector<std::uint32_t> checked = hand.Grab(box);
       user.Click(dialog, kUseGlobalBox);
       user.Changes(box, checked);
       return shownBy([&] { user.Click(dialog, kBrowse); })();
     },
     [&] { return hand.HasFocus(kPresetDialogTitle); }},
    {"the preset's settings", [&] { return hand.TopLevelOf(kPresetDialogTitle); }, editorsWindow},
    {"the global settings", choose(CEditorMenu::kGlobalSettingsTitle), editorsWindow},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const XLib::Window window = row.open();
    ASSERT_NE(window, 0u) << "no window took the keys\n" << desktop.HostErrors();
    ASSERT_TRUE(CloseWithItsButton(window));
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.PlaceOf(window).has_value(); }))
      << "the window stayed\n"
      << desktop.HostErrors();
    EXPECT_TRUE(CScreenHand::WaitFor(row.back)) << "the window it came from did not get the keys back\n"
                                                << desktop.HostErrors();
  }
  const std::vector<std::string> controls = desktop.Close();
  EXPECT_NE(std::find(controls.begin(), controls.end(), "5 Feedback: +50"), controls.end())
    << ::testing::PrintToString(controls);
  EXPECT_NE(ReadFile(desktop.File("end.state")).find("<"), std::string::npos) << "no state written";
  EXPECT_EQ(ReadFile(preset), old);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenCloseButtons, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
