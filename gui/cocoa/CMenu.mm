#include "gui/cocoa/CMenu.h"

namespace Tessel::GUI {

CMenu::CMenu(const char* title) : CMenuBase(title) {}

void CMenu::OnItemSelected(int index)
{
  if (Core::ICommand* action = GetAction(index))
    action->Execute();
}

} // namespace Tessel::GUI
