#include "widgets/CButtonUserControl.h"

#include <cmath>

#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/EModifier.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/PressKeys.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

bool IsResetKey(const GUI::IKeyEvent& event)
{
  return event.GetKeyCode() == 0 && event.GetCharacter() == 'd';
}

} // namespace

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget& nextMouseTarget, GUI::IKeyboardTarget& nextKeyboardTarget,
                                       GUI::CLightWidget& widget, Controls::IParamControl& control,
                                       CPushableWidgetState& state)
  : CMouseTarget(&nextMouseTarget),
    CKeyboardTarget(&nextKeyboardTarget),
    m_widget(widget),
    m_control(control),
    m_state(state)
{
}

void CButtonUserControl::SetPushed(bool pushed, bool step)
{
  if (pushed == m_pressed)
    return;
  m_pressed = pushed;
  if (pushed)
  {
    m_control.BeginCapture();
  }
  else
  {
    // A disabled widget shows the disabled state, never pushed.
    if (step && m_state.GetValue() == PushableWidget::kPushed)
      Step();
    m_control.EndCapture();
  }
  m_state.SetPushed(pushed);
}

void CButtonUserControl::Step()
{
  // The positions in view, whole; a continuous control (-1) has none.
  // Truncated in floating point: a skin's count may pass any int.
  const float n = std::trunc(m_control.GetVisiblePositionsCount());
  if (n <= 1.0f)
    return;
  // Nearest position, the product in single precision and the half added
  // in double, so that a position just below a half still rounds down.
  const float product = m_control.GetPosition() * (n - 1.0f);
  const float k = static_cast<float>(std::trunc(static_cast<double>(product) + 0.5));
  if (k < n - 1.0f)
    m_control.SetPosition((k + 1.0f) / (n - 1.0f));
  else if (m_loop)
    m_control.SetPosition(0.0f);
}

void CButtonUserControl::Release(bool step)
{
  SetPushed(false, step);
  m_pressedAtLeave = false;
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  if (event.IsModifierDown(GUI::kModifierOption))
  {
    m_control.BeginCapture();
    m_control.ResetToDefault();
    m_control.EndCapture();
  }
  else
  {
    SetPushed(true, true);
  }
  CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
  // Shift at the release decides the step's size.
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  Release(m_widget.IsMouseOver());
  CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
  // The second click of a double click comes as this event alone.
  OnLeftButtonDown(event);
  OnLeftButtonUp(event);
  CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
  m_rightReset.Press(m_control);
  CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
  m_rightReset.Release(m_control);
  CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseLeave(const GUI::IMouseEvent& event)
{
  m_pressedAtLeave = m_pressed;
  SetPushed(false, false);
  CMouseTarget::OnMouseLeave(event);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
  SetPushed(m_pressedAtLeave, false);
  CMouseTarget::OnMouseEnter(event);
}

bool CButtonUserControl::AcceptsKeyEvent(const GUI::IKeyEvent& event)
{
  return IsPressKey(event) || IsResetKey(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

void CButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
  if (IsPressKey(event))
    SetPushed(true, true);
  else if (IsResetKey(event))
    m_control.ResetToDefault();
  CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
  if (IsPressKey(event))
    Release(true);
  CKeyboardTarget::OnKeyUp(event);
}

} // namespace Tessel::DataModel::GUIWidgets
