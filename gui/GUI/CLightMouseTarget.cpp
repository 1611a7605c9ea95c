#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/IWidget.h"
#include "gui/GUI/LightWidgetScreen.h"

namespace Tessel::GUI {

void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
  m_mouseOver = over;
  m_owner.UpdateState();
}

void CLightWidget::CLightMouseTarget::Tell(const IEvent& event)
{
  m_owner.m_inputEvents.Notify(event);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
  SetMouseOver(true);
  m_owner.GetUserMouseTarget().OnLeftButtonDown(event);
  Tell(event);
  m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
  SetMouseOver(true);
  m_owner.GetUserMouseTarget().OnRightButtonDown(event);
  Tell(event);
  m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnLeftButtonUp(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnLeftClick(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnLeftDoubleClick(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnRightButtonUp(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnRightClick(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnRightDoubleClick(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnMouseMove(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
  m_owner.GetUserMouseTarget().OnMouseDrag(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
  m_owner.GetUserMouseTarget().OnMouseWheel(event);
  Tell(event);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
  SetMouseOver(true);
  m_owner.GetUserMouseTarget().OnMouseEnter(event);
  Tell(event);
  m_owner.m_mouseOverChanged.Notify();
  // Entering takes the focus only from a window the user is typing into.
  if (m_wantsKeyboardFocus && m_owner.GetHost() != nullptr && IsKeyNativeWindow(m_owner.GetNativeWindow()))
    m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
  SetMouseOver(true);
  m_owner.GetUserMouseTarget().OnMouseHover(event);
  Tell(event);
  m_owner.m_mousePosition.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IMouseEvent& event)
{
  SetMouseOver(false);
  m_owner.GetUserMouseTarget().OnMouseLeave(event);
  Tell(event);
  m_owner.m_mouseOverChanged.Notify();
}

} // namespace Tessel::GUI
