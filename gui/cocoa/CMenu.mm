#include "gui/cocoa/CMenu.h"

namespace Tessel::GUI {

CMenu::CMenu(const char* title) : CMenuBase(title) {}

void CMenu::OnItemSelected(int index)
{
  ExecuteChosen(GetAction(index));
}

} // namespace Tessel::GUI
