#pragma once

#include "gui/cocoa/CMenuBase.h"

namespace Tessel::GUI {

// A plain menu (a submenu, for one): choosing an action item executes the
// action.
class CMenu : public CMenuBase
{
public:
  explicit CMenu(const char* title);

  void OnItemSelected(int index) override;
};

} // namespace Tessel::GUI
