/*
 * Keeps a window's state and relays it to the native window through the NativeWindowRelays
 * functions. Position, size and title are refreshed from the native window when read, while the
 * enabled and visible flags and alpha are compared with the stored value alone. The fit command
 * ties the window to its content: once attached to the content's size-changed event, it resizes
 * the window to follow.
 */
#include "gui/GUI/CWindowRoot.h"

#include <algorithm>

#include "gui/GUI/IWidget.h"
#include "gui/GUI/NativeWindowRelays.h"

namespace Tessel::GUI {

namespace Relays = NativeWindowRelays;

CWindowRoot::CWindowRoot() : m_fitCommand(this, &CWindowRoot::FitToContent) {}

CWindowRoot::~CWindowRoot()
{
  // Listeners still find the native handle and the content widget in place.
  m_deleted.Notify();
  m_nativeWindow = nullptr;
  // The command is a member and is destroyed before the content holder, and content that is not
  // owned outlives the window, so the listener must be detached here.
  if (IWidget* content = m_contentWidget.GetObject())
    content->GetSizeChangedEvent().RemoveListener(&m_fitCommand);
}

IWindow* CWindowRoot::FromNativeWindow(NativeWindowHandle window)
{
  return Relays::WindowFromNative(window);
}

void CWindowRoot::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Relays::SetEnabled(m_nativeWindow, enabled);
  m_enabledChanged.Notify();
}

NativeWindowHandle CWindowRoot::GetNativeWindow()
{
  // This answers the parent; the window's own handle comes from GetNativeWindowHandle.
  return Relays::GetParentWindow(m_nativeWindow);
}

void CWindowRoot::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  Relays::Show(m_nativeWindow, visible);
  m_visibleChanged.Notify();
}

bool CWindowRoot::IsShown()
{
  return Relays::IsVisible(m_nativeWindow);
}

void CWindowRoot::SetPosition(const Core::C2DPoint& position)
{
  m_position = position;
  if (m_nativeWindow != nullptr && GetPosition() != position)
  {
    Relays::SetPosition(m_nativeWindow, position);
    // GetPosition has just replaced the stored value with the old place, so the wanted one is
    // stored again.
    m_position = position;
  }
}

void CWindowRoot::MoveBy(const Core::C2DPoint& delta)
{
  if (m_nativeWindow == nullptr)
    m_position += delta;
  else if (delta != Core::C2DPoint())
    Relays::MoveBy(m_nativeWindow, delta);
}

Core::C2DPoint CWindowRoot::GetPosition()
{
  if (m_nativeWindow != nullptr)
    m_position = Relays::GetPosition(m_nativeWindow);
  return m_position;
}

void CWindowRoot::BringToFront()
{
  Relays::MakeKeyAndOrderFront(m_nativeWindow);
}

void CWindowRoot::SetFocus(bool focus)
{
  if (focus)
    Relays::MakeKey(m_nativeWindow);
  else
    Relays::ResignKey(m_nativeWindow);
}

bool CWindowRoot::HasFocus()
{
  return Relays::IsKey(m_nativeWindow);
}

void CWindowRoot::SetAlpha(float alpha)
{
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (alpha == m_alpha)
    return;
  m_alpha = alpha;
  Relays::SetAlpha(m_nativeWindow, alpha);
  m_alphaChanged.Notify();
}

void CWindowRoot::ShowOnTop()
{
  Relays::ShowOnTop(m_nativeWindow);
}

void CWindowRoot::SetTitle(const char* title)
{
  m_title = title != nullptr ? title : "";
  Relays::SetTitle(m_nativeWindow, m_title);
}

const char* CWindowRoot::GetTitle()
{
  // The text is read into the stored title and returned from it, so a caller should copy it before
  // the next GetTitle or SetTitle.
  Relays::GetTitle(m_nativeWindow, m_title);
  return m_title;
}

void CWindowRoot::SetSize(const Core::C2DSize& size)
{
  m_size = size;
  if (m_nativeWindow != nullptr && Relays::GetSize(m_nativeWindow) != size)
    Relays::SetSize(m_nativeWindow, size);
}

Core::C2DSize CWindowRoot::GetSize() const
{
  if (m_nativeWindow == nullptr)
    return Core::C2DSize();
  m_size = Relays::GetSize(m_nativeWindow);
  return m_size;
}

void CWindowRoot::Close()
{
  // The handle is not cleared here; Exists answers true until SetNativeWindowHandle is given null.
  Relays::Close(m_nativeWindow);
}

Core::C2DSize CWindowRoot::GetClientSize()
{
  return Relays::GetClientSize(m_nativeWindow);
}

Core::C2DRectangle CWindowRoot::GetClientRectangle()
{
  const Core::C2DSize size = GetClientSize();
  return Core::C2DRectangle(0, 0, size.width, size.height);
}

void CWindowRoot::FitToContent()
{
  IWidget* content = m_contentWidget.GetObject();
  if (content == nullptr)
    return;
  const Core::C2DSize window = GetSize();
  const Core::C2DSize wanted = content->GetSize();
  const Core::C2DRectangle client = GetClientRectangle();
  // The frame's share is window minus client: a 400 x 322 window with a 400 x 300 client area and
  // 500 x 350 content becomes 500 x 372. Before the native window exists both are 0 x 0, so the
  // content's size is stored as it is.
  SetSize(Core::C2DSize(window.width + wanted.width - client.width, window.height + wanted.height - client.height));
}

} // namespace Tessel::GUI
