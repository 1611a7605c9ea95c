#include "widgets/CGUIImageActionButton.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIImageActionButton::CGUIImageActionButton(Action& action) : m_action(action)
{
  ConnectGraphics();
  m_action->GetEnabledChangedEvent().AddListener(m_enabledChangedCommand);
  SetEnabled(m_action->IsEnabled());
  SetWantsKeyboardFocus(true);
  m_action.GetAfterChangeEvent().AddListener(m_connectedCommand);
  m_action.GetBeforeChangeEvent().AddListener(m_disconnectingCommand);
}

CGUIImageActionButton::~CGUIImageActionButton()
{
  DisconnectGraphics();
  m_action.GetAfterChangeEvent().RemoveListener(&m_connectedCommand);
  m_action.GetBeforeChangeEvent().RemoveListener(&m_disconnectingCommand);
  m_action->GetEnabledChangedEvent().RemoveListener(&m_enabledChangedCommand);
}

void CGUIImageActionButton::OnActionDisconnecting()
{
  m_action->GetEnabledChangedEvent().RemoveListener(&m_enabledChangedCommand);
}

void CGUIImageActionButton::OnActionConnected()
{
  m_action->GetEnabledChangedEvent().AddListener(m_enabledChangedCommand);
  OnActionEnabledChanged();
}

void CGUIImageActionButton::OnActionEnabledChanged()
{
  SetEnabled(m_action->IsEnabled());
}

} // namespace Tessel::DataModel::GUIWidgets
