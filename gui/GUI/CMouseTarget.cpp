/*
 * Relays each mouse callback to the same callback of m_next, synchronously and with no state kept
 * between calls. The order and pairing of presses, releases, enters and leaves are therefore
 * whatever the caller delivers. The pointer is tested for null alone, so the next target has to
 * outlive the last event sent through here.
 */
#include "gui/GUI/CMouseTarget.h"

namespace Tessel::GUI {

void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnLeftButtonDown(event);
}

// Forwarded on its own, whatever happened to the press: a derived class that swallows the press
// without overriding this still lets the release through to m_next.
void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnMouseMove(event);
}

void CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnMouseHover(event);
}

void CMouseTarget::OnMouseLeave(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
  if (m_next != nullptr)
    m_next->OnMouseDrag(event);
}

// Stays an IMouseWheelEvent on the way, so m_next keeps access to the wheel data.
void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
  if (m_next != nullptr)
    m_next->OnMouseWheel(event);
}

} // namespace Tessel::GUI
