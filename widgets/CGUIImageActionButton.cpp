/*
 * Connects the drawer and asks for the keyboard focus, so that Return can reach the action.
 */
#include "widgets/CGUIImageActionButton.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageActionButton::CGUIImageActionButton(Action& action) : m_action(action)
{
  ConnectGraphics();
  SetWantsKeyboardFocus(true);
}

CGUIImageActionButton::~CGUIImageActionButton()
{
  DisconnectGraphics();
}

} // namespace Tessel::DataModel::GUIWidgets
