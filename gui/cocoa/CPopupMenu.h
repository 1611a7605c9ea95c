#pragma once

#include "foundation/Core/C2DPoint.h"
#include "gui/cocoa/CMenuBase.h"

namespace Tessel::GUI {

class IWidget;

// A context menu popped up at a screen point over a widget. Choosing an
// item executes its action, if any; Popup answers the chosen index.
class CPopupMenu : public CMenuBase
{
public:
  CPopupMenu();

  void OnItemSelected(int index) override;

  // Shows the menu with its first item under the point (toolkit screen
  // coordinates) and tracks it until the user chooses an item, whose action
  // (a submenu's item's too) runs once the menu is off the screen and has
  // run by the return, or dismisses the menu: -1. Nothing is shown (-1) for
  // an empty menu or a parent without a native view. Check marks set before
  // stay as they are. The menu is tracked as desktop menus are
  // (CMenuTracker.h): a button release over an item chooses it, one over an
  // item with a submenu opens (or keeps open) that submenu and the menu
  // stays; a click away from the menu or Escape dismisses it. A release
  // away from the menu dismisses it too: pop up on a click, once the button
  // is up, not on a press. Once the menu closed, the parent's window,
  // while key, hears where the pointer rests: a control under a resting
  // hand shows its tool tip.
  int Popup(IWidget* parent, Core::C2DPoint screenPoint);

  // The menu is a list of one level (a parameter's values): while shown it
  // also takes a list's keys (CMenuTracker.h), from nothing highlighted.
  void TakeListKeys() { m_listKeys = true; }

private:
  int m_chosenIndex = -1;
  bool m_listKeys = false;
};

} // namespace Tessel::GUI
