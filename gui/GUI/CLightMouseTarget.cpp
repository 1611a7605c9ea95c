/*
 * Hands mouse calls to the widget's user mouse target and then to its input event listeners, both
 * through Forward. Presses, entering, hovering and leaving first update the mouse-over flag and
 * the widget's state, so that handlers see the new one. Focus requests and the mouse-over and
 * position notices follow after forwarding.
 */
#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/IWidget.h"
#include "gui/GUI/LightWidgetScreen.h"

namespace Tessel::GUI {

void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
  // Stored before UpdateState, which works out the state anew: disabled comes before mouse over,
  // and mouse over before focused.
  m_mouseOver = over;
  m_owner.UpdateState();
}

// The event type is a parameter so that wheel events take the same route as the other mouse
// events.
template <typename E>
void CLightWidget::CLightMouseTarget::Forward(void (IMouseTarget::*operation)(const E&), const E& event)
{
  (m_owner.GetUserMouseTarget().*operation)(event);
  m_owner.m_inputEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
  // A press always takes the keyboard focus.
  SetMouseOver(true);
  Forward(&IMouseTarget::OnLeftButtonDown, event);
  // Comes after forwarding, so the user target gets the press before the focus is asked for.
  // Without an input manager it does nothing.
  m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
  // A press always takes the keyboard focus.
  SetMouseOver(true);
  Forward(&IMouseTarget::OnRightButtonDown, event);
  m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
  // A release changes neither the mouse-over flag nor the focus.
  Forward(&IMouseTarget::OnLeftButtonUp, event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnLeftClick, event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnRightButtonUp, event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnRightClick, event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnMouseMove, event);
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
  Forward(&IMouseTarget::OnMouseDrag, event);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
  Forward(&IMouseTarget::OnMouseWheel, event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
  SetMouseOver(true);
  Forward(&IMouseTarget::OnMouseEnter, event);
  // Sent on each enter, without a check whether the flag was set already.
  m_owner.m_mouseOverChanged.Notify();
  // Entering takes the focus only from a window the user is typing into.
  if (m_wantsKeyboardFocus && m_owner.GetHost() != nullptr && IsKeyNativeWindow(m_owner.GetNativeWindow()))
    m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
  // Set again here, so a hover counts as mouse over even without an enter before it; the
  // mouse-over listeners are not told.
  SetMouseOver(true);
  Forward(&IMouseTarget::OnMouseHover, event);
  m_owner.m_mousePosition.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IMouseEvent& event)
{
  // Cleared first, so the widget has already left the mouse-over state when the handlers run.
  SetMouseOver(false);
  Forward(&IMouseTarget::OnMouseLeave, event);
  m_owner.m_mouseOverChanged.Notify();
}

} // namespace Tessel::GUI
