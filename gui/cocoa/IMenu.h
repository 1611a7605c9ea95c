#pragma once

#include "gui/GUI/NativeHandles.h"

namespace Tessel::DataModel::Objects {
class IConstAction;
}

namespace Tessel::GUI {

// A native menu of items of four kinds: actions (shown by their name,
// enabled with them, executed when chosen), plain text items known by their
// position, separators and submenus. Items are numbered from 0 in the order
// they were added, whatever their kind.
class IMenu
{
public:
  // UTF-8, valid until the current autorelease pool goes.
  virtual const char* GetTitle() = 0;
  // With owned set, the menu deletes the action when it releases its items.
  virtual void AddAction(const DataModel::Objects::IConstAction* action, bool owned) = 0;
  virtual void AddItem(const char* text) = 0;
  virtual void AddSeparator() = 0;
  // The submenu reports its own items' choices; with owned set, the menu
  // deletes it when it releases its items.
  virtual void AddSubMenu(IMenu* submenu, bool owned) = 0;
  // Lets go of the actions and submenus (deleting the owned ones); the
  // native items stay but no longer act.
  virtual void ReleaseItems(bool recursive) = 0;
  // Shows or hides the check mark of an item.
  virtual void SetItemChecked(int index, bool checked) = 0;
  // The NSMenu.
  virtual NativeObjectHandle GetNativeMenu() = 0;
  virtual ~IMenu() = default;
};

} // namespace Tessel::GUI
