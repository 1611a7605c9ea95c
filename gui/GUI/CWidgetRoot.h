#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"
#include "gui/GUI/IWidget.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::GUI {

// The platform-independent half of every native widget. It keeps the
// widget's state (enabled, visible, position, size, alpha, hit testing,
// keyboard-focus wish, cursor) and relays what touches the screen to the
// native view. It never makes the view: the platform half does, hands it
// over with SetNativeViewHandle and fills the operations left pure here.
// Until a view exists the root works on its stored values alone, so a
// widget can be configured before it is created.
//
// Setters compare with the stored value first and, on a change, store,
// relay to the view and fire their event, in that order.
//
// Threads: GUI thread only; events are fired synchronously.
//
// The window procedure is a protected base, not a private one: the most
// derived class destroys a virtual base itself and must reach it.
class CWidgetRoot : public virtual IWidget, protected virtual IWindowProc
{
public:
  CWidgetRoot(const CWidgetRoot&) = delete;
  CWidgetRoot& operator=(const CWidgetRoot&) = delete;
  // Fires the deleted event before anything is torn down.
  ~CWidgetRoot() override;

  // The toolkit widget whose view it is, null when none.
  static IWidget* FromNativeView(NativeViewHandle view);

  // IConstEnable, IEnable
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChanged; }
  // The view hears of it only when it answers setEnabled:.
  void SetEnabled(bool enabled) override;

  // IObject
  NativeWindowHandle GetNativeWindow() override;
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  // True without a view.
  bool IsShown() override;
  Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChanged; }
  void SetPosition(const Core::C2DPoint& position) override;
  // With a view, moves the view and leaves the stored position as it was.
  void MoveBy(const Core::C2DPoint& delta) override;
  // With a view, its position in the parent, which refreshes the stored one.
  Core::C2DPoint GetPosition() override;
  void BringToFront() override;
  // True without a view.
  bool IsTransparent() override;
  void SetFocus(bool focus) override;
  bool HasFocus() override;
  Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChanged; }
  // Clamped to [0, 1]; NaN changes nothing.
  void SetAlpha(float alpha) override;
  float GetAlpha() const override { return m_alpha; }
  Core::IEventProvider& GetAlphaChangedEvent() override { return m_alphaChanged; }
  InputEventProvider& GetEventProvider() override { return m_inputEvents; }

  // IWidgetBase
  void SetWantsKeyboardFocus(bool wants) override { m_wantsKeyboardFocus = wants; }
  bool WantsKeyboardFocus() const override { return m_wantsKeyboardFocus; }
  bool IsMouseOver() const override { return m_mouseOver; }
  bool HitTest(const Core::C2DPoint& point) override;
  MousePositionEventProvider& GetMousePositionEvent() override { return m_mousePosition; }
  Core::IEventProvider& GetMouseOverChangedEvent() override { return m_mouseOverChanged; }
  void SetHitTestEnabled(bool enabled) override { m_hitTestEnabled = enabled; }
  bool IsHitTestEnabled() const override { return m_hitTestEnabled; }
  // Nothing without a view or while it is not shown.
  void Invalidate() override;
  void SetCursor(const ICursor* cursor) override;
  ICursor* GetCursor() override { return m_cursor; }
  Core::C2DPoint GetPositionInHost() override { return GetNativePosition(); }

  // IWidget
  NativeViewHandle GetNativeView() override { return m_nativeView; }
  // The widget of the superview, adopting it when no widget owns it; null
  // for a window's content view or without a view.
  IWidget* GetParent() override;
  // Keeps the position in the new parent.
  void SetParent(IWidget& parent) override;
  // A new iterator over the subviews' widgets (adopted when needed).
  Containers::TIIterator<IWidget>* GetChildren() override;
  void PlaceAbove(IWidget& other) override;
  // Without a view, GetScreenPosition.
  Core::C2DPoint GetNativePosition() override;
  // Without a view, the stored position.
  Core::C2DPoint GetScreenPosition() override;

  // ISystemObject
  void Destroy() override { DestroyNative(); }
  Core::IEventProvider& GetDestroyedEvent() override { return m_destroyed; }
  bool Exists() const override { return HasNativeView(); }
  // Without a view, the stored size.
  Core::C2DSize GetNativeSize() override;
  // (0, 0) and the view's size, else the stored size.
  Core::C2DRectangle GetClientRectangle() override;

  // I2DSize
  // The view's size, which refreshes the stored one.
  Core::C2DSize GetSize() const override;
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
  // Stores; resizes the view, keeping its top-left corner, when it differs.
  void SetSize(const Core::C2DSize& size) override;

  // Removes the view from its superview and forgets it.
  virtual void DestroyNative();
  bool HasNativeView() const { return m_nativeView != nullptr; }
  Core::IEventProvider& GetDeletedEvent() { return m_deleted; }

protected:
  CWidgetRoot() = default;

  // For the platform half: the view it made (null when it went away) and
  // the mouse-over flag (it fires the mouse-over changed event itself).
  void SetNativeViewHandle(NativeViewHandle view) { m_nativeView = view; }
  void SetMouseOverFlag(bool over) { m_mouseOver = over; }
  // For the platform half, when the view changed by itself: store the flag
  // and fire its event on a change, without relaying to the view.
  void SetVisibleFlag(bool visible);
  void SetEnabledFlag(bool enabled);
  // For the platform half: the events whose causes it sees.
  void NotifyMouseOverChanged() const { m_mouseOverChanged.Notify(); }
  void NotifyDestroyed() const { m_destroyed.Notify(); }
  void NotifySizeChanged() const { m_sizeChanged.Notify(); }
  void NotifyFocusChanged() const { m_focusChanged.Notify(); }
  void NotifyInputEvent(const IEvent& event) const { m_inputEvents.Notify(event); }

private:
  NativeViewHandle m_nativeView = nullptr;
  ICursor* m_cursor = nullptr;
  Core::CEventProvider m_mouseOverChanged;
  bool m_mouseOver = false;
  Core::CEventProvider m_deleted;
  Core::CEventProvider m_destroyed;
  Core::CEventProvider m_sizeChanged;
  Core::CEventProvider m_focusChanged;
  Core::TArgEventProvider<const Core::C2DPoint&> m_mousePosition;
  Core::TArgEventProvider<const IEvent&> m_inputEvents;
  Core::CEventProvider m_alphaChanged;
  Core::CEventProvider m_enabledChanged;
  Core::CEventProvider m_visibleChanged;
  bool m_enabled = true;
  // Mutable: reading the size from the view refreshes it.
  mutable Core::C2DSize m_size;
  bool m_visible = true;
  Core::C2DPoint m_position;
  float m_alpha = 1.0f;
  bool m_hitTestEnabled = true;
  bool m_wantsKeyboardFocus = false;
};

} // namespace Tessel::GUI
