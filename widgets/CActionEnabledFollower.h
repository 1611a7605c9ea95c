#pragma once

#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConnectablePointer.h"

namespace Tessel::DataModel::GUIWidgets {

// Keeps a button's enabled flag equal to its action's, for whichever action
// the re-connectable pointer holds: each connection moves the subscription
// from the old action to the new one and takes the new one's state, so an
// action connected away no longer moves the button.
//
// Threads: the GUI thread.
class CActionEnabledFollower
{
public:
  using ActionPointer = Core::TConnectablePointer<Objects::IConstAction>;

  // Neither is owned; both must outlive the follower. Takes the held
  // action's state at once.
  CActionEnabledFollower(Core::IEnable& button, ActionPointer& action);
  ~CActionEnabledFollower();
  CActionEnabledFollower(const CActionEnabledFollower&) = delete;
  CActionEnabledFollower& operator=(const CActionEnabledFollower&) = delete;

private:
  void OnActionDisconnecting();
  void OnActionConnected();
  void OnActionEnabledChanged();

  Core::IEnable& m_button;
  ActionPointer& m_action;
  Core::TCommand<CActionEnabledFollower> m_connectedCommand{this, &CActionEnabledFollower::OnActionConnected};
  Core::TCommand<CActionEnabledFollower> m_disconnectingCommand{this, &CActionEnabledFollower::OnActionDisconnecting};
  Core::TCommand<CActionEnabledFollower> m_enabledChangedCommand{this, &CActionEnabledFollower::OnActionEnabledChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
