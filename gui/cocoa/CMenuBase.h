#pragma once

#include <memory>
#include <vector>

#include "foundation/Core/ICommand.h"
#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TOwnership.h"
#include "gui/cocoa/IMenu.h"

namespace Tessel::GUI {

// An NSMenu whose items report the index of the chosen one to
// OnItemSelected. Items are enabled only from here, never by Cocoa: an
// action item follows its action's enabled state as it changes.
//
// Threads: GUI thread only (menus are built and tracked there).
class CMenuBase : public virtual IMenu
{
public:
  explicit CMenuBase(const char* title);
  ~CMenuBase() override;
  CMenuBase(const CMenuBase&) = delete;
  CMenuBase& operator=(const CMenuBase&) = delete;

  const char* GetTitle() override;
  // A null action is logged and ignored. The action is executed when chosen,
  // whence it is held as a command despite the const.
  void AddAction(const DataModel::Objects::IConstAction* action, bool owned) override;
  void AddItem(const char* text) override;
  void AddSeparator() override;
  // A null submenu, one already in a menu, and one that holds this menu
  // are logged and ignored.
  void AddSubMenu(IMenu* submenu, bool owned) override;
  // Recursive: the submenus release theirs first.
  void ReleaseItems(bool recursive) override;
  // An index that denotes no item is logged and ignored.
  void SetItemChecked(int index, bool checked) override;
  NativeObjectHandle GetNativeMenu() override { return m_menu; }

  // Called with the index of the item the user chose.
  virtual void OnItemSelected(int index) = 0;

  // The action of the item at index as a command; null for other items and
  // indices.
  Core::ICommand* GetAction(int index);
  // The index of the item that shows the action; -1 for none (null too).
  int IndexOfAction(const DataModel::Objects::IConstAction* action) const;

protected:
  // Executes the chosen item's action (none for null), or keeps it while a
  // pop-up menu tracks (a CHeldChoice exists): an action that opens a
  // window or runs a modal loop (an alert, a dialog, a file panel) must
  // neither run inside the menu's tracking nor show while the menu does.
  static void ExecuteChosen(Core::ICommand* action);

  // The chosen action kept while it exists; the innermost one keeps it.
  class CHeldChoice
  {
  public:
    CHeldChoice();
    ~CHeldChoice();
    CHeldChoice(const CHeldChoice&) = delete;
    CHeldChoice& operator=(const CHeldChoice&) = delete;

    // The kept action (null for none), no longer kept.
    Core::ICommand* Take();

  private:
    friend class CMenuBase;
    Core::ICommand* m_action = nullptr;
    CHeldChoice* m_outer;
  };

private:
  // The innermost choice being held (GUI thread only).
  static CHeldChoice* s_heldChoice;

  // What the menu keeps of an action or submenu item.
  class CItemData
  {
  public:
    CItemData(DataModel::Objects::IConstAction* action, IMenu* submenu, bool owned, int index, CMenuBase* menu);
    ~CItemData();
    CItemData(const CItemData&) = delete;
    CItemData& operator=(const CItemData&) = delete;

    DataModel::Objects::IConstAction* GetAction() const { return m_action.GetObject(); }
    IMenu* GetSubMenu() const { return m_submenu.GetObject(); }

  private:
    // Greys or enables the native item as the action is.
    void OnEnabledChanged();

    Core::TOwnership<DataModel::Objects::IConstAction> m_action;
    Core::TOwnership<IMenu> m_submenu;
    Core::TCommand<CItemData> m_enabledCommand;
    int m_index;
    CMenuBase* m_menu;
  };

  // Appends a native item that reports to the item target.
  void AddTargetedItem(const char* title);
  void SetItemEnabled(int index, bool enabled);
  bool IsItemIndex(int index);

  NativeObjectHandle m_menu;
  Core::TArgCommand<CMenuBase, int> m_menuCommand;
  NativeObjectHandle m_itemTarget;
  // One entry per native item, null for plain items and separators (and
  // for every item once released).
  std::vector<std::unique_ptr<CItemData>> m_items;
};

} // namespace Tessel::GUI
