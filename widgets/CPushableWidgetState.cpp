/*
 * Merges the widget's own state with a pushed flag into one displayed value. Changes of either
 * lead to Update, which recomputes the value from scratch, so no earlier state has to be
 * remembered.
 */
#include "widgets/CPushableWidgetState.h"

#include "gui/GUI/CLightWidget.h"

namespace Tessel::DataModel::GUIWidgets {

CPushableWidgetState::CPushableWidgetState(GUI::CLightWidget& widget)
  : Core::TValue<PushableWidget::EStateValue, Core::CEventProvider>(PushableWidget::kNormal), m_widget(widget)
{
  m_widget.GetState().GetValueChangedEvent().AddListener(m_updateCommand);
  // The listener reports later changes only; this picks up a widget that is already disabled,
  // hovered or focused.
  Update();
}

CPushableWidgetState::~CPushableWidgetState()
{
  // The command is a member, so it has to be unregistered before it is destroyed.
  m_widget.GetState().GetValueChangedEvent().RemoveListener(&m_updateCommand);
}

void CPushableWidgetState::Update()
{
  PushableWidget::EStateValue state = PushableWidget::kNormal;
  if (!m_widget.IsEnabled())
    state = PushableWidget::kDisabled;
  else if (m_pushed)
    state = PushableWidget::kPushed;
  else if (m_widget.IsMouseOver())
    state = PushableWidget::kHover;
  else if (m_widget.HasFocus())
    state = PushableWidget::kFocus;
  SetValue(state);
}

void CPushableWidgetState::SetPushed(bool pushed)
{
  if (pushed == m_pushed)
    return;
  m_pushed = pushed;
  Update();
}

} // namespace Tessel::DataModel::GUIWidgets
