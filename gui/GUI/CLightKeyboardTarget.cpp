/*
 * Hands a widget's key and focus calls to its user keyboard target first and to its input event
 * listeners second. Focus calls also refresh the widget's state before that and notify the focus
 * change last.
 */
#include "gui/GUI/CLightWidget.h"

namespace Tessel::GUI {

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
  m_owner.GetUserKeyboardTarget().OnKeyDown(event);
  m_owner.m_inputEvents.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
  m_owner.GetUserKeyboardTarget().OnKeyUp(event);
  m_owner.m_inputEvents.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
  m_owner.GetUserKeyboardTarget().OnKeyEvent(event);
  m_owner.m_inputEvents.Notify(event);
}

bool CLightWidget::CLightKeyboardTarget::AcceptsKeyEvent(const IKeyEvent& event)
{
  const bool accepts = m_owner.GetUserKeyboardTarget().AcceptsKeyEvent(event);
  // Listeners hear of the question whatever the answer, which is already taken and stays
  // unchanged.
  m_owner.m_inputEvents.Notify(event);
  return accepts;
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(const IEvent& event)
{
  m_owner.UpdateState();
  m_owner.GetUserKeyboardTarget().OnFocusGained(event);
  m_owner.m_inputEvents.Notify(event);
  m_owner.m_focusChanged.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(const IEvent& event)
{
  // UpdateState asks the input manager who has the focus, not this event; a disabled or mouse-over
  // state still wins over it.
  m_owner.UpdateState();
  m_owner.GetUserKeyboardTarget().OnFocusLost(event);
  m_owner.m_inputEvents.Notify(event);
  m_owner.m_focusChanged.Notify();
}

} // namespace Tessel::GUI
