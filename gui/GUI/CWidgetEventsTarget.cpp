/*
 * Each handler makes one synchronous call with the caller's own event object, so the next target
 * has finished when the handler returns. Only a reference to that target is kept, so it must
 * outlive this object.
 */
#include "gui/GUI/CWidgetEventsTarget.h"

namespace Tessel::GUI {

void CWidgetEventsTarget::OnSizeChanged(const ISizeEvent& event)
{
  static_cast<IWidgetBaseEventsTarget&>(m_next).OnSizeChanged(event);
}

void CWidgetEventsTarget::OnPositionChanged(const IPositionEvent& event)
{
  static_cast<IWidgetBaseEventsTarget&>(m_next).OnPositionChanged(event);
}

void CWidgetEventsTarget::OnEnableChanged(const IEnableEvent& event)
{
  static_cast<IWidgetBaseEventsTarget&>(m_next).OnEnableChanged(event);
}

void CWidgetEventsTarget::OnWidgetEvent(const IEvent& event)
{
  static_cast<IWidgetBaseEventsTarget&>(m_next).OnWidgetEvent(event);
}

// An override that skips this call must supply its own answer.
bool CWidgetEventsTarget::OnOpen(const IWindowCreateEvent& event) { return m_next.OnOpen(event); }

void CWidgetEventsTarget::OnDestroy(const IEvent& event) { m_next.OnDestroy(event); }

void CWidgetEventsTarget::OnMovedToWindow(const IEvent& event) { m_next.OnMovedToWindow(event); }

} // namespace Tessel::GUI
