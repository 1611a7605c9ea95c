#include "widgets/CToggleSwitchUserControl.h"

#include "widgets/CPushableWidgetState.h"
#include "widgets/PressKeys.h"

namespace Tessel::DataModel::GUIWidgets {

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget& nextMouseTarget,
                                                   GUI::IKeyboardTarget& nextKeyboardTarget,
                                                   Controls::IParamControl& control, CPushableWidgetState& state)
  : CMouseTarget(&nextMouseTarget), CKeyboardTarget(&nextKeyboardTarget), m_control(control), m_state(state)
{
}

void CToggleSwitchUserControl::SetPressed(bool pressed)
{
  if (pressed == m_pressed)
    return;
  m_pressed = pressed;
  // The value moves inside the gesture, both ways.
  if (pressed)
  {
    m_control.BeginCapture();
    m_control.SetPosition(1.0f);
  }
  else
  {
    m_control.SetPosition(0.0f);
    m_control.EndCapture();
  }
  m_state.SetPushed(pressed);
}

void CToggleSwitchUserControl::Release()
{
  SetPressed(false);
  m_pressedAtLeave = false;
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  SetPressed(true);
  CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
  Release();
  CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
  // The second click of a double click comes as this event alone.
  SetPressed(true);
  CMouseTarget::OnLeftButtonDown(event);
  Release();
  CMouseTarget::OnLeftButtonUp(event);
  CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IMouseEvent& event)
{
  m_pressedAtLeave = m_pressed;
  SetPressed(false);
  CMouseTarget::OnMouseLeave(event);
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
  SetPressed(m_pressedAtLeave);
  CMouseTarget::OnMouseEnter(event);
}

bool CToggleSwitchUserControl::AcceptsKeyEvent(const GUI::IKeyEvent& event)
{
  return IsPressKey(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

void CToggleSwitchUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
  if (IsPressKey(event))
    SetPressed(true);
  CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
  // Also forgets a hold the pointer took away when it left: nothing holds
  // the switch any more, and a later pass of the pointer must not press it.
  if (IsPressKey(event))
    Release();
  CKeyboardTarget::OnKeyUp(event);
}

} // namespace Tessel::DataModel::GUIWidgets
