#pragma once

#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/TConnectablePointer.h"
#include "widgets/CActionButtonUserControl.h"
#include "widgets/CActionEnabledFollower.h"
#include "widgets/CInvisibleWidgetBase.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

// The action button without a picture, laid over the skin's artwork: it
// runs a model action on a click or on Return (CActionButtonUserControl
// says when), is enabled exactly when its action is, and follows the
// action the skin connects later.
//
// Threads: the GUI thread.
class CGUIInvisibleActionButton : public CInvisibleWidgetBase
{
public:
  using Action = Objects::IConstAction;

  // Runs action until another one is connected; every action it holds must
  // outlive that hold.
  explicit CGUIInvisibleActionButton(Action& action) : m_action(action) {}

  GUI::IMouseTarget& GetUserMouseTarget() override { return m_userControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }

  // Binds the button to the action a skin names.
  Core::TIConnect<Action>& GetActionConnector() { return m_action; }
  Action& GetAction() const { return m_action.Get(); }
  const CPushableWidgetState& GetPushableState() const { return m_state; }

private:
  Core::TConnectablePointer<Action> m_action;
  CPushableWidgetState m_state{*this};
  CActionButtonUserControl m_userControl{CLightWidget::GetUserMouseTarget(), CLightWidget::GetUserKeyboardTarget(),
                                         *this, m_action, m_state};
  CActionEnabledFollower m_follower{*this, m_action};
};

} // namespace Tessel::DataModel::GUIWidgets
