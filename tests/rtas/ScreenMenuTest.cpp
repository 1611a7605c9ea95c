// The editor's main menu as a hand on a desktop meets it: the real host runs
// `tessel_host editor` on a display of the test's own, with and without a
// window manager (as installed); input reaches it only through the X server
// at screen positions, what it shows is read from the root window's pixels,
// and what was chosen from the state the host saves at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/DSP/ILegacyPresets.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "editor/CEditorMenu.h"
#include "tests/rtas/CScreenFixture.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/support/COtherXProgram.h"

namespace {

using namespace Tessel::Testing;
using Tessel::Audio::Plugin::CEditorMenu;

// The factory presets as the submenu lists them: the bank is written from
// the phaser's own presets that hold values (not the random one), in their
// order.
const Tessel::Audio::DSP::ILegacyPresets& FactoryPresets()
{
  static const PluginsFilters::CStereoPhaser phaser;
  return phaser.GetLegacyPresets();
}

std::vector<std::string> FactoryPresetNames()
{
  std::vector<std::string> names;
  for (int i = 0; i < FactoryPresets().GetPresetCount(); ++i)
    if (FactoryPresets().GetPreset(i).GetKind() == 0)
      names.emplace_back(FactoryPresets().GetPreset(i).GetName());
  return names;
}

// Whether the controls the host printed ("7 Depth: 30"; the plug-in's
// parameters from control 2 on, in order) hold the preset's values, but for
// the step ones (Shape), whose texts are names.
::testing::AssertionResult HoldThePreset(const std::vector<std::string>& controls, const std::string& name)
{
  int index = 0;
  while (index < FactoryPresets().GetPresetCount() && FactoryPresets().GetPreset(index).GetName() != name)
    ++index;
  if (index == FactoryPresets().GetPresetCount())
    return ::testing::AssertionFailure() << "no preset " << name;
  const auto& values = FactoryPresets().GetPreset(index).GetValues();
  for (int i = 0; i < values.GetCount(); ++i)
  {
    const std::string number = std::to_string(i + 2) + " ";
    const auto line = std::find_if(controls.begin(), controls.end(),
                                   [&](const std::string& control) { return control.rfind(number, 0) == 0; });
    if (line == controls.end() || line->find(": ") == std::string::npos)
      return ::testing::AssertionFailure() << "no control " << i + 2;
    const std::string text = line->substr(line->find(": ") + 2);
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text.back())) != 0) &&
        std::abs(std::atof(text.c_str()) - values.GetValue(i)) > 0.05)
      return ::testing::AssertionFailure() << *line << " is not " << values.GetValue(i);
  }
  return ::testing::AssertionSuccess();
}

class ScreenMenu : public CScreenFixture
{
};

// The main menu opened with the Menu button at the right of the title bar,
// as the manual's quick start says, and "Factory Presets" clicked.
struct SFactoryPresets
{
  SScreenRect item;
  // Where the submenu shows; none once it does not.
  std::function<std::optional<SScreenRect>()> submenu;
};

SFactoryPresets OpenFactoryPresets(CDesktop& desktop, CScreenUser& user, int clicks)
{
  CScreenHand& hand = user.Hand();
  const SScreenRect editor = desktop.Editor();
  const FactorySkin::SRect menuButton = ControlRect(FactorySkin::Read(), "action", "OpenMenu");
  const CScreenUser::SMenuShown menu = user.OpenMainMenu(
    std::make_pair(editor.x + menuButton.CentreX(), editor.y + menuButton.CentreY()));
  EXPECT_TRUE(menu.shown) << desktop.HostErrors();
  SFactoryPresets shown;
  shown.item = CScreenUser::RowOf(menu.rect, CScreenUser::MainMenuRows(), CEditorMenu::kFactoryPresetsTitle);
  // The menu opens with its first item, this one, under the pointer.
  const int itemX = shown.item.x + shown.item.width / 2, itemY = shown.item.y + shown.item.height / 2;
  // The submenu shows right of the menu, level with the item.
  const SScreenRect menuRect = menu.rect;
  shown.submenu = [&hand, menuRect, itemX, itemY]() -> std::optional<SScreenRect> {
    const XLib::Window window = hand.TopLevelAt(menuRect.x + menuRect.width + 6, itemY);
    const XLib::Window main = hand.TopLevelAt(itemX, itemY);
    if (window == 0 || window == main || window == hand.TopLevelOf(kScreenEditorTitle))
      return std::nullopt;
    return hand.PlaceOf(window);
  };
  for (int click = 0; click < clicks; ++click)
  {
    SCOPED_TRACE(click == 0 ? "a click on the item" : "another click on it");
    hand.Click(itemX, itemY);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return shown.submenu().has_value(); })) << "no submenu";
  }
  return shown;
}

// The manual's quick start: the Menu button, then "Factory Presets" and a
// preset. A click on "Factory Presets" opens its submenu and the menu
// stays, a second click on it keeps the submenu open, and a click on a
// preset there chooses it: the menus go, the title bar names the preset,
// and the state the host saves is the preset's.
TEST_P(ScreenMenu, AClickOnFactoryPresetsOpensItsSubmenuWhereAClickChoosesAPreset)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  const SScreenRect name = OnScreen(desktop.Editor(), PresetNameRect(FactorySkin::Read()));
  // Once the editor is drawn: its first drawing would pass for the name's
  // change.
  ASSERT_TRUE(user.SeesTheSkin());
  const std::vector<std::uint32_t> nameBefore = hand.Grab(name);

  const SFactoryPresets presets = OpenFactoryPresets(desktop, user, 2);
  const std::optional<SScreenRect> submenu = presets.submenu();
  ASSERT_TRUE(submenu.has_value());
  {
    SCOPED_TRACE("the submenu's preset is highlighted under the pointer, then clicked");
    // Its items are as high as the menu's, below the submenu's title bar.
    const std::vector<std::string> names = FactoryPresetNames();
    const int itemsHeight = presets.item.height * static_cast<int>(names.size());
    const SScreenRect items{submenu->x, submenu->y + submenu->height - itemsHeight, submenu->width, itemsHeight};
    const SScreenRect vibe = CScreenUser::RowOf(items, names, "Vibe");
    ASSERT_TRUE(user.PointAt(items, vibe)) << "the submenu does not follow the pointer: the menu closed";
    hand.Click(vibe.x + vibe.width / 2, vibe.y + vibe.height / 2);
  }
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !hand.FindWindow(kScreenMenuWindowName).has_value(); }));
  EXPECT_TRUE(user.Changes(name, nameBefore)) << "the title bar does not name the preset";
  EXPECT_TRUE(HoldThePreset(desktop.Close(), "Vibe"));
}

// With the submenu open, Escape or a click on the bare desktop closes the
// menu and its submenu, and the menu opens again.
TEST_P(ScreenMenu, EscapeOrAClickAwayClosesTheMenuAndItsSubmenu)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  struct SCase
  {
    const char* name;
    std::function<void()> close;
  };
  const SCase cases[] = {
    {"Escape", [&] { EXPECT_TRUE(hand.Type({"Escape"})); }},
    // The screen's far corner, over no window.
    {"a click away", [&] { user.Click(1270, 1014); }},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const SFactoryPresets presets = OpenFactoryPresets(desktop, user, 1);
    ASSERT_TRUE(presets.submenu().has_value());
    // The menu and its submenu: windows of that name, both (and so is a
    // tool tip that may show once they have gone).
    const std::vector<XLib::Window> menus = hand.ShownNamed(kScreenMenuWindowName);
    EXPECT_FALSE(menus.empty());
    c.close();
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.NoneShown(menus); }));
  }
  // A host that died at the dismissal would pass the wait above too.
  EXPECT_FALSE(desktop.Close().empty());
}

// With the keyboard focus given to another program's window while the menu
// is open (a host window not focused, a desktop that gave the focus
// elsewhere), the menu still takes the keys: Escape closes it choosing
// nothing, and then the keys go to that window again.
TEST_P(ScreenMenu, EscapeClosesTheMenuWhileAnotherProgramHasTheKeyboardFocus)
{
  ASSERT_TRUE(Open());
  CScreenHand& hand = user.Hand();
  // At the screen's bottom-left corner, away from the host's windows.
  COtherXProgram other(desktop.DisplayName(), 0, kWholeScreen.height - 40);
  ASSERT_TRUE(other.IsOpen());
  // The windows whose titles say what they are (menus and tool tips have
  // none of their own).
  const auto titled = [&hand] {
    std::vector<std::string> titles;
    for (XLib::Window window : hand.TopLevels())
      if (const std::string title = hand.TitleOf(window); !title.empty() && title != kScreenMenuWindowName)
        titles.push_back(title);
    std::sort(titles.begin(), titles.end());
    return titles;
  };
  const std::vector<std::string> before = titled();
  const SScreenRect editor = desktop.Editor();
  const FactorySkin::SRect menuButton = ControlRect(FactorySkin::Read(), "action", "OpenMenu");
  ASSERT_TRUE(user.OpenMainMenu(std::make_pair(editor.x + menuButton.CentreX(), editor.y + menuButton.CentreY()))
                .shown);
  // The menu's windows: a tool tip on the menu's button, once the menu has
  // gone, bears their name.
  const std::vector<XLib::Window> menus = hand.ShownNamed(kScreenMenuWindowName);
  ASSERT_FALSE(menus.empty());
  const auto menuShown = [&] { return !hand.NoneShown(menus); };

  other.Focus();
  ASSERT_TRUE(other.HasFocus());
  // Escape is typed once the menu holds the keyboard (typed while the menu
  // is still being shown, it would go to the focus), or once the menu
  // closed as its program lost the focus (GNUstep's way without a window
  // manager).
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return other.GrabsSeen() > 0 || !menuShown(); }))
    << "the open menu does not hold the keyboard";
  EXPECT_TRUE(hand.Type({"Escape"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !menuShown(); })) << "the menu stays open";
  EXPECT_EQ(titled(), before) << "Escape opened a window";
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return !other.SeesTheKeyboardGrabbed(); })) << "the keyboard stays grabbed";
  const int keys = other.KeysTaken();
  EXPECT_TRUE(hand.Type({"a"}));
  EXPECT_TRUE(CScreenHand::WaitFor([&] { return other.KeysTaken() > keys; }))
    << "the keys do not go back to the window";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenMenu, ::testing::Values(false, true),
                         CScreenFixture::WindowManagerName);

} // namespace
