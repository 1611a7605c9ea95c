#pragma once

#include "datamodel/Objects/IConstAction.h"
#include "foundation/Core/TConnectablePointer.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CActionButtonUserControl.h"
#include "widgets/CActionEnabledFollower.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

// A button of state images that runs a model action on a click or on
// Return (CActionButtonUserControl says when). It is enabled exactly when
// its action is, and follows the action the skin connects later: each
// connection moves its enabled-state subscription to the new action.
//
// Threads: the GUI thread.
class CGUIImageActionButton : public GUI::CLightWidget
{
public:
  using Action = Objects::IConstAction;

  // Runs action until another one is connected; every action it holds must
  // outlive that hold.
  explicit CGUIImageActionButton(Action& action);
  ~CGUIImageActionButton() override;

  CPushableImageWidgetGraphics* GetGraphics() override { return &m_drawer; }
  const CPushableImageWidgetGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_userControl; }
  GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }

  // Binds the button to the action a skin names.
  Core::TIConnect<Action>& GetActionConnector() { return m_action; }
  Action& GetAction() const { return m_action.Get(); }

private:
  Core::TConnectablePointer<Action> m_action;
  CPushableWidgetState m_state{*this};
  CPushableImageWidgetGraphics m_drawer{m_state};
  CActionButtonUserControl m_userControl{CLightWidget::GetUserMouseTarget(), CLightWidget::GetUserKeyboardTarget(),
                                         *this, m_action, m_state};
  CActionEnabledFollower m_follower{*this, m_action};
};

} // namespace Tessel::DataModel::GUIWidgets
