/*
 * Reduces a light widget's state to normal or disabled, recomputed each time the widget's state
 * value changes.
 */
#include "widgets/CInactiveWidgetState.h"

#include "gui/GUI/CLightWidget.h"

namespace Tessel::DataModel::GUIWidgets {

CInactiveWidgetState::CInactiveWidgetState(GUI::CLightWidget& widget)
  : Core::TValue<InactiveWidget::EStateValue, Core::CEventProvider>(InactiveWidget::kNormal), m_widget(widget)
{
  m_widget.GetState().GetValueChangedEvent().AddListener(m_updateCommand);
  // The listener hears only later changes, so a widget already disabled needs this first
  // computation.
  Update();
}

CInactiveWidgetState::~CInactiveWidgetState()
{
  m_widget.GetState().GetValueChangedEvent().RemoveListener(&m_updateCommand);
}

void CInactiveWidgetState::Update()
{
  SetValue(m_widget.IsEnabled() ? InactiveWidget::kNormal : InactiveWidget::kDisabled);
}

} // namespace Tessel::DataModel::GUIWidgets
