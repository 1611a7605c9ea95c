#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/cocoa/CMenu.h"
#include "gui/cocoa/CPopupMenu.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/gui/cocoa/CPopupMenuWindowTest.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CLoggedAction.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Platform::Cocoa::Testing::CGUITest;
using Testing::CPopupMenuDriver;
using Tessel::Testing::CLoggedAction;

class CLoggedMenu : public CMenu
{
public:
  CLoggedMenu(const char* title, std::vector<std::string>& log) : CMenu(title), m_name(title), m_log(log) {}
  ~CLoggedMenu() override { m_log.push_back(m_name + " deleted"); }

  void OnItemSelected(int index) override
  {
    m_log.push_back(m_name + " chose " + std::to_string(index));
    CMenu::OnItemSelected(index);
  }

private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

NSMenu* Native(IMenu& menu)
{
  return reinterpret_cast<NSMenu*>(menu.GetNativeMenu());
}

class MenusTest : public CGUITest
{
protected:
  std::vector<std::string> m_log;
};

// A pop-up menu is driven from inside its tracking loop the way a hand
// would: the X pointer moves, then the button comes up there.
class PopupMenuRealPointerTest : public Testing::CPopupMenuWindowTest
{
protected:
  // Pops the menu up and releases the button over the item at path (a
  // submenu's item through the submenu's index first), or away from the
  // menu for an empty path. onShown sees the menu while it is up.
  int PopupAndRelease(CPopupMenu& menu, std::vector<int> path, std::function<void(NSMenu*)> onShown = {})
  {
    CPopupMenuDriver driver(m_pointer, ParkPoint(), std::move(path), Native(menu), std::move(onShown));
    return Popup(menu);
  }

  std::vector<std::string> m_log;
};

TEST_F(MenusTest, ItemsAreNumberedInOrderWhateverTheirKind)
{
  CLoggedAction undo("Undo", m_log);
  CLoggedAction redo("Redo", m_log);
  CMenu menu("Edit");
  menu.AddAction(&undo, false);
  menu.AddAction(&redo, false);
  menu.AddSeparator();
  menu.AddItem("About");
  menu.AddAction(nullptr, true);
  menu.AddSubMenu(nullptr, true);

  EXPECT_STREQ(menu.GetTitle(), "Edit");
  NSMenu* native = Native(menu);
  ASSERT_EQ([native numberOfItems], 4);
  EXPECT_FALSE([native autoenablesItems]);
  const char* titles[] = {"Undo", "Redo", nullptr, "About"};
  for (int i = 0; i < 4; ++i)
  {
    SCOPED_TRACE(i);
    NSMenuItem* item = [native itemAtIndex:i];
    EXPECT_EQ([item isSeparatorItem], i == 2);
    if (titles[i] != nullptr)
    {
      EXPECT_STREQ([[item title] UTF8String], titles[i]);
    }
  }
  EXPECT_EQ(menu.GetAction(0), static_cast<Core::ICommand*>(&undo));
  EXPECT_EQ(menu.GetAction(1), static_cast<Core::ICommand*>(&redo));
  for (int index : {-1, 2, 3, 4})
  {
    SCOPED_TRACE(index);
    EXPECT_EQ(menu.GetAction(index), nullptr);
  }
  CMenu untitled(nullptr);
  EXPECT_STREQ(untitled.GetTitle(), "");
}

TEST_F(MenusTest, ActionItemsFollowTheirActionsEnabledState)
{
  CLoggedAction save("Save", m_log);
  CLoggedAction revert("Revert", m_log, false);
  CMenu menu("File");
  menu.AddAction(&save, false);
  menu.AddAction(&revert, false);
  NSMenu* native = Native(menu);
  EXPECT_TRUE([[native itemAtIndex:0] isEnabled]);
  EXPECT_FALSE([[native itemAtIndex:1] isEnabled]);

  save.SetEnabled(false);
  revert.SetEnabled(true);
  EXPECT_FALSE([[native itemAtIndex:0] isEnabled]);
  EXPECT_TRUE([[native itemAtIndex:1] isEnabled]);

  // An item taken away behind the menu's back is skipped, not indexed.
  [native removeItemAtIndex:1];
  revert.SetEnabled(false);
  EXPECT_EQ([native numberOfItems], 1);
  EXPECT_FALSE([[native itemAtIndex:0] isEnabled]);
}

TEST_F(PopupMenuRealPointerTest, PopupAnswersTheChosenIndexAfterTheActionRan)
{
  CLoggedAction copy("Copy", m_log);
  CPopupMenu menu;
  menu.AddAction(&copy, false);
  menu.AddSeparator();
  menu.AddItem("Plain");

  // Dismissed: nothing chosen, nothing run.
  EXPECT_EQ(PopupAndRelease(menu, {}), -1);
  EXPECT_TRUE(m_log.empty());

  EXPECT_EQ(PopupAndRelease(menu, {2}), 2);
  EXPECT_TRUE(m_log.empty());

  m_log.clear();
  EXPECT_EQ(PopupAndRelease(menu, {0}), 0);
  EXPECT_EQ(m_log, std::vector<std::string>{"Copy ran"});

  // Each pop-up starts again from nothing chosen.
  EXPECT_EQ(PopupAndRelease(menu, {}), -1);
  EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(PopupMenuRealPointerTest, CheckMarksAreTheCallersAndStayBetweenPopups)
{
  CPopupMenu menu;
  menu.AddItem("Zero");
  menu.AddItem("One");
  menu.AddItem("Two");
  menu.SetItemChecked(1, true);
  // No such items: logged, nothing changes.
  menu.SetItemChecked(3, true);
  menu.SetItemChecked(-1, true);

  NSMenu* native = Native(menu);
  auto states = [&] {
    std::vector<int> result;
    for (int i = 0; i < [native numberOfItems]; ++i)
      result.push_back(static_cast<int>([[native itemAtIndex:i] state]));
    return result;
  };
  const std::vector<int> marked = {NSOffState, NSOnState, NSOffState};
  std::vector<int> shown;
  EXPECT_EQ(PopupAndRelease(menu, {2}, [&](NSMenu*) { shown = states(); }), 2);
  EXPECT_EQ(shown, marked);
  // Choosing an item checks nothing.
  EXPECT_EQ(states(), marked);
  EXPECT_EQ(PopupAndRelease(menu, {}, [&](NSMenu*) { shown = states(); }), -1);
  EXPECT_EQ(shown, marked);

  menu.SetItemChecked(1, false);
  EXPECT_EQ(states(), (std::vector<int>{NSOffState, NSOffState, NSOffState}));
}

// A release over a submenu's item chooses it. A click on an item with a
// submenu opens (or keeps open) the submenu and the menu stays, as on every
// desktop; a click on the submenu's item then chooses it.
TEST_F(PopupMenuRealPointerTest, ASubmenusItemsReportToTheSubmenu)
{
  CLoggedAction factory("Factory", m_log);
  auto* presets = new CLoggedMenu("Presets", m_log);
  presets->AddItem("First");
  presets->AddAction(&factory, false);
  CPopupMenu menu;
  menu.AddItem("Top");
  menu.AddSubMenu(presets, true);
  EXPECT_STREQ([[[Native(menu) itemAtIndex:1] title] UTF8String], "Presets");
  constexpr int kClick = CPopupMenuDriver::kClick;

  struct SCase
  {
    const char* name;
    std::vector<int> path;
    std::vector<std::string> log;
  };
  const SCase cases[] = {
    {"released over the submenu's item", {1, 1}, {"Presets chose 1", "Factory ran"}},
    {"a click on it, then on the submenu's item", {1, kClick, 1}, {"Presets chose 1", "Factory ran"}},
    {"two clicks on it, then on the submenu's item", {1, kClick, kClick, 0}, {"Presets chose 0"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_log.clear();
    EXPECT_EQ(PopupAndRelease(menu, c.path), -1);
    EXPECT_EQ(m_log, c.log);
    EXPECT_FALSE([[[Native(menu) menuRepresentation] window] isVisible]);
  }
}

TEST_F(MenusTest, DeletingAMenuDeletesExactlyWhatItOwns)
{
  auto* owned = new CLoggedAction("owned", m_log);
  CLoggedAction borrowed("borrowed", m_log);
  auto* ownedMenu = new CLoggedMenu("owned menu", m_log);
  ownedMenu->AddAction(new CLoggedAction("nested", m_log), true);
  CLoggedMenu borrowedMenu("borrowed menu", m_log);
  {
    CPopupMenu menu;
    menu.AddAction(owned, true);
    menu.AddAction(&borrowed, false);
    menu.AddSubMenu(ownedMenu, true);
    menu.AddSubMenu(&borrowedMenu, false);
  }
  EXPECT_EQ(m_log, (std::vector<std::string>{"owned deleted", "owned menu deleted", "nested deleted"}));
  // The menu no longer listens: the event reaches nothing that is gone.
  borrowed.SetEnabled(false);
  EXPECT_EQ(m_log.size(), 3u);
}

TEST_F(MenusTest, ABorrowedSubmenuDeletedBeforeItsMenuLeavesItemsThatDoNothing)
{
  CLoggedAction factory("Factory", m_log);
  CMenu menu("Top");
  auto* presets = new CLoggedMenu("Presets", m_log);
  presets->AddItem("Init");
  presets->AddAction(&factory, false);
  menu.AddSubMenu(presets, false);
  delete presets;

  // The parent's item still holds the native submenu.
  NSMenu* native = [[Native(menu) itemAtIndex:0] submenu];
  ASSERT_NE(native, nil);
  ASSERT_EQ([native numberOfItems], 2);
  for (int index : {0, 1})
  {
    SCOPED_TRACE(index);
    [native performActionForItemAtIndex:index];
  }
  EXPECT_EQ(m_log, (std::vector<std::string>{"Presets deleted"}));
}

TEST_F(MenusTest, ASubmenuIsInOneMenuAtATimeAndNeverInsideItself)
{
  CMenu presets("Presets");
  presets.AddItem("Init");
  {
    CMenu first("First");
    first.AddSubMenu(&presets, false);
  }
  // Its first menu gone, it may go into another.
  CMenu second("Second");
  second.AddSubMenu(&presets, false);
  EXPECT_EQ([Native(presets) supermenu], Native(second));

  // Cocoa raises for a menu that already has one, and loops forever on a
  // menu inside itself: both are refused and leave the menus as they were.
  CMenu third("Third");
  third.AddSubMenu(&presets, false);
  second.AddSubMenu(&presets, false);
  second.AddSubMenu(&second, false);
  presets.AddSubMenu(&second, false);
  EXPECT_EQ([Native(third) numberOfItems], 0);
  EXPECT_EQ([Native(second) numberOfItems], 1);
  EXPECT_EQ([Native(presets) numberOfItems], 1);
  EXPECT_EQ([Native(presets) supermenu], Native(second));
}

TEST_F(PopupMenuRealPointerTest, NothingPopsUpWithoutAViewOrItems)
{
  CPopupMenu menu;
  CWidgetAdapter viewless(nullptr);
  C2DPoint origin;
  EXPECT_EQ(menu.Popup(&viewless, origin), -1);
  menu.AddItem("Item");
  EXPECT_EQ(menu.Popup(&viewless, origin), -1);
  EXPECT_EQ(menu.Popup(nullptr, origin), -1);
  EXPECT_FALSE([[Native(menu) window] isVisible]);

  CPopupMenu empty;
  EXPECT_EQ(empty.Popup(CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(m_view)), origin), -1);
}

} // namespace
} // namespace Tessel::GUI
