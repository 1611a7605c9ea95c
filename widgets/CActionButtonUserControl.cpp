/*
 * Turns left clicks and Return into a pushed look and one run of an action. Down events go through
 * Press and up events through Release, while leave and enter change the shown state alone and keep
 * the pressed flag. Release compares the two, so the flag says whether there is a push to end and
 * the state whether it may run the action.
 */
#include "widgets/CActionButtonUserControl.h"

#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/IKeyEvent.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// IKeyEvent's code of the Return key.
constexpr int kReturnKey = 1;

bool IsReturn(const GUI::IKeyEvent& event)
{
  return event.GetKeyCode() == kReturnKey;
}

} // namespace

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget& nextMouseTarget,
                                                   GUI::IKeyboardTarget& nextKeyboardTarget,
                                                   GUI::CLightWidget& widget, ActionPointer& action,
                                                   CPushableWidgetState& state)
  : CMouseTarget(&nextMouseTarget),
    CKeyboardTarget(&nextKeyboardTarget),
    m_widget(widget),
    m_action(action),
    m_state(state)
{
}

void CActionButtonUserControl::Press()
{
  m_pressed = true;
  m_state.SetPushed(true);
}

void CActionButtonUserControl::Release(bool run)
{
  // A release without a press does nothing, such as a button pressed elsewhere and let go here.
  if (!m_pressed)
    return;
  // A disabled widget shows the disabled state, never pushed.
  const bool shownPushed = m_state.GetValue() == PushableWidget::kPushed;
  // The shown state had to be read first, since SetPushed(false) would wipe it. Flag and state are
  // both reset before Execute, so code the action runs finds the button already up.
  m_pressed = false;
  m_state.SetPushed(false);
  if (run && shownPushed && m_action->IsEnabled())
    m_action->Execute();
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  Press();
  CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
  // Let go outside the widget, the push ends without running the action.
  Release(m_widget.IsMouseOver());
  CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
  // The second click of a double click comes as this event alone.
  Press();
  // The next targets get a down and an up before the double click, so they too see a complete
  // second click.
  CMouseTarget::OnLeftButtonDown(event);
  Release(m_widget.IsMouseOver());
  CMouseTarget::OnLeftButtonUp(event);
  CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IMouseEvent& event)
{
  if (m_pressed)
    m_state.SetPushed(false);
  CMouseTarget::OnMouseLeave(event);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
  if (m_pressed)
    m_state.SetPushed(true);
  CMouseTarget::OnMouseEnter(event);
}

bool CActionButtonUserControl::AcceptsKeyEvent(const GUI::IKeyEvent& event)
{
  return IsReturn(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

void CActionButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
  if (IsReturn(event))
    Press();
  CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
  if (IsReturn(event))
    Release(true);
  CKeyboardTarget::OnKeyUp(event);
}

} // namespace Tessel::DataModel::GUIWidgets
