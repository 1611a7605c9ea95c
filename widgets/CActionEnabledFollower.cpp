/*
 * Copies an action's enabled state to a button through two layers of events: the pointer's events
 * move the subscription, the action's own event triggers the copy.
 */
#include "widgets/CActionEnabledFollower.h"

namespace Tessel::DataModel::GUIWidgets {

CActionEnabledFollower::CActionEnabledFollower(Core::IEnable& button, ActionPointer& action)
  : m_button(button), m_action(action)
{
  // The action already held is subscribed by hand, as the pointer's events serve later changes.
  m_action->GetEnabledChangedEvent().AddListener(m_enabledChangedCommand);
  OnActionEnabledChanged();
  m_action.GetAfterChangeEvent().AddListener(m_connectedCommand);
  m_action.GetBeforeChangeEvent().AddListener(m_disconnectingCommand);
}

CActionEnabledFollower::~CActionEnabledFollower()
{
  m_action.GetAfterChangeEvent().RemoveListener(&m_connectedCommand);
  m_action.GetBeforeChangeEvent().RemoveListener(&m_disconnectingCommand);
  m_action->GetEnabledChangedEvent().RemoveListener(&m_enabledChangedCommand);
}

void CActionEnabledFollower::OnActionDisconnecting()
{
  // Runs before the change, while m_action still leads to the old action; afterwards the listener
  // there would be out of reach.
  m_action->GetEnabledChangedEvent().RemoveListener(&m_enabledChangedCommand);
}

void CActionEnabledFollower::OnActionConnected()
{
  m_action->GetEnabledChangedEvent().AddListener(m_enabledChangedCommand);
  OnActionEnabledChanged();
}

void CActionEnabledFollower::OnActionEnabledChanged()
{
  m_button.SetEnabled(m_action->IsEnabled());
}

} // namespace Tessel::DataModel::GUIWidgets
