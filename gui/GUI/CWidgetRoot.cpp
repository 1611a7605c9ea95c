/*
 * Keeps a widget's state and mirrors it onto a native view through the NativeViews helpers. While
 * a view is attached, position and size are read from it and overwrite the stored copies, which
 * serve on their own when there is none. For the enabled and visible flags and alpha the stored
 * value decides instead whether anything changed. Listeners run inside the setter, after the new
 * value is stored.
 */
#include "gui/GUI/CWidgetRoot.h"

#include <cmath>

#include "gui/GUI/ICursor.h"
#include "gui/GUI/NativeViews.h"

namespace Tessel::GUI {

CWidgetRoot::~CWidgetRoot()
{
  m_deleted.Notify();
  // The handle is only forgotten here; taking the view out of its superview is the work of
  // DestroyNative.
  m_nativeView = nullptr;
  delete m_cursor;
  m_cursor = nullptr;
}

IWidget* CWidgetRoot::FromNativeView(NativeViewHandle view)
{
  // The cast yields null when the object found does not implement IWidget.
  return dynamic_cast<IWidget*>(NativeViews::WidgetFromView(view));
}

void CWidgetRoot::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  // Stored before the event fires, so a listener reads the new value, and one that sets the same
  // value again returns at once instead of recursing.
  m_enabled = enabled;
  NativeViews::SetViewEnabled(m_nativeView, enabled);
  m_enabledChanged.Notify();
}

NativeWindowHandle CWidgetRoot::GetNativeWindow()
{
  return NativeViews::GetViewWindow(m_nativeView);
}

void CWidgetRoot::SetEnabledFlag(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  m_enabledChanged.Notify();
}

void CWidgetRoot::SetVisibleFlag(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  m_visibleChanged.Notify();
}

void CWidgetRoot::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  NativeViews::SetViewVisible(m_nativeView, visible);
  m_visibleChanged.Notify();
}

bool CWidgetRoot::IsShown()
{
  return m_nativeView == nullptr || NativeViews::IsViewShown(m_nativeView);
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
  // Compared with the view, not the stored copy: MoveBy moves the view alone.
  m_position = position;
  if (m_nativeView != nullptr && GetPosition() != position)
  {
    NativeViews::SetViewPosition(m_nativeView, position);
    // Stored again because GetPosition above overwrote it with the view's old place: with the view
    // at (5, 5) and (10, 20) wanted, the copy goes (10, 20), (5, 5), (10, 20).
    m_position = position;
  }
}

void CWidgetRoot::MoveBy(const Core::C2DPoint& delta)
{
  if (m_nativeView == nullptr)
  {
    m_position = Core::C2DPoint(m_position.x + delta.x, m_position.y + delta.y);
    return;
  }
  // The helper moves by (d.x, -d.y) in Cocoa's coordinates, nothing for (0, 0).
  NativeViews::MoveViewBy(m_nativeView, delta);
}

Core::C2DPoint CWidgetRoot::GetPosition()
{
  if (m_nativeView != nullptr)
    m_position = NativeViews::GetViewPosition(m_nativeView);
  return m_position;
}

void CWidgetRoot::BringToFront()
{
  NativeViews::BringViewToFront(m_nativeView);
}

bool CWidgetRoot::IsTransparent()
{
  return m_nativeView == nullptr || !NativeViews::IsViewOpaque(m_nativeView);
}

void CWidgetRoot::SetFocus(bool focus)
{
  if (focus)
    NativeViews::SetViewFocus(m_nativeView);
  else
    NativeViews::RemoveViewFocus(m_nativeView);
}

bool CWidgetRoot::HasFocus()
{
  return NativeViews::HasViewFocus(m_nativeView);
}

void CWidgetRoot::SetAlpha(float alpha)
{
  // NaN fails every comparison, so it would pass the clamp and then differ from the stored alpha
  // on each call.
  if (std::isnan(alpha))
    return;
  alpha = alpha > 1.0f ? 1.0f : (alpha < 0.0f ? 0.0f : alpha);
  // Compared after clamping: 1.5 on a widget already at 1 becomes 1 and fires nothing.
  if (alpha == m_alpha)
    return;
  m_alpha = alpha;
  // Alpha is not relayed to the view as a property; a redraw is requested instead.
  Invalidate();
  m_alphaChanged.Notify();
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point)
{
  return NativeViews::ViewHitTest(m_nativeView, point);
}

void CWidgetRoot::Invalidate()
{
  if (m_nativeView != nullptr && IsShown())
    InvalidateRect(GetClientRectangle());
}

void CWidgetRoot::SetCursor(const ICursor* cursor)
{
  // Cloned before the old one goes: the caller may hand back GetCursor().
  ICursor* clone = cursor != nullptr ? cursor->Clone() : nullptr;
  delete m_cursor;
  m_cursor = clone;
}

IWidget* CWidgetRoot::GetParent()
{
  return NativeViews::AdaptView(NativeViews::GetParentView(m_nativeView));
}

Containers::TIIterator<IWidget>* CWidgetRoot::GetChildren()
{
  return NativeViews::NewChildIterator(this);
}

void CWidgetRoot::SetParent(IWidget& parent)
{
  if (m_nativeView != nullptr)
    NativeViews::SetViewParent(m_nativeView, parent.GetNativeView());
}

void CWidgetRoot::PlaceAbove(IWidget& other)
{
  NativeViews::PlaceViewAbove(m_nativeView, other.GetNativeView());
}

Core::C2DPoint CWidgetRoot::GetNativePosition()
{
  return m_nativeView != nullptr ? NativeViews::GetViewPosition(m_nativeView) : GetScreenPosition();
}

Core::C2DPoint CWidgetRoot::GetScreenPosition()
{
  return m_nativeView != nullptr ? NativeViews::GetViewScreenPosition(m_nativeView) : m_position;
}

Core::C2DSize CWidgetRoot::GetNativeSize()
{
  return m_nativeView != nullptr ? NativeViews::GetViewSize(m_nativeView) : m_size;
}

Core::C2DRectangle CWidgetRoot::GetClientRectangle()
{
  if (m_nativeView != nullptr)
    return NativeViews::GetViewClientRectangle(m_nativeView);
  return Core::C2DRectangle(0, 0, m_size.width, m_size.height);
}

Core::C2DSize CWidgetRoot::GetSize() const
{
  if (m_nativeView != nullptr)
    m_size = NativeViews::GetViewSize(m_nativeView);
  return m_size;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
  m_size = size;
  // Asks the view directly, since GetSize would replace the size just stored with the view's old
  // one.
  if (m_nativeView != nullptr && NativeViews::GetViewSize(m_nativeView) != size)
    NativeViews::ResizeView(m_nativeView, size);
}

void CWidgetRoot::DestroyNative()
{
  // Removed while the handle is still known. The destroyed event is not fired here but through
  // NotifyDestroyed.
  NativeViews::RemoveView(m_nativeView);
  m_nativeView = nullptr;
}

} // namespace Tessel::GUI
