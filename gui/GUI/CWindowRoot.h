#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TArgEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TOwnership.h"
#include "gui/GUI/CDefaultButtonManager.h"
#include "gui/GUI/IWindow.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::GUI {

class IWidget;

// The platform-independent half of every toolkit window. Until the platform
// half has made the native window it works on stored values alone, so that a
// window can be configured before it exists; afterwards reads come from the
// native window and writes go to both. Setters change nothing and fire
// nothing when the value is already the stored one.
//
// The platform half creates and closes the native window, stores its handle
// here, fires destroyed, size changed and focus changed, hands input events
// to the input-events listeners, and fills the operations left pure (the
// content widget, the timer provider and thread invoker, the native event
// procedure).
//
// Threads: the GUI thread.
class CWindowRoot : public virtual IWindow, protected virtual IWindowProc
{
public:
  CWindowRoot();
  CWindowRoot(const CWindowRoot&) = delete;
  CWindowRoot& operator=(const CWindowRoot&) = delete;
  // Fires deleted before anything is torn down; deletes an owned content
  // widget after the default-button manager is gone.
  ~CWindowRoot() override;

  // The toolkit window behind a native window; null for a foreign one.
  static IWindow* FromNativeWindow(NativeWindowHandle window);

  // IConstEnable, IEnable
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChanged; }
  void SetEnabled(bool enabled) override;
  // IObject
  // The parent window.
  NativeWindowHandle GetNativeWindow() override;
  // Orders the window front or out.
  void SetVisible(bool visible) override;
  bool IsVisible() const override { return m_visible; }
  bool IsShown() override;
  Core::IEventProvider& GetVisibleChangedEvent() override { return m_visibleChanged; }
  void SetPosition(const Core::C2DPoint& position) override;
  void MoveBy(const Core::C2DPoint& delta) override;
  Core::C2DPoint GetPosition() override;
  // Key and in front.
  void BringToFront() override;
  bool IsTransparent() override { return m_alpha != 1.0f; }
  void SetFocus(bool focus) override;
  bool HasFocus() override;
  Core::IEventProvider& GetFocusChangedEvent() override { return m_focusChanged; }
  // Clamped to [0, 1].
  void SetAlpha(float alpha) override;
  float GetAlpha() const override { return m_alpha; }
  Core::IEventProvider& GetAlphaChangedEvent() override { return m_alphaChanged; }
  InputEventProvider& GetEventProvider() override { return m_inputEvents; }
  // IWindow
  NativeWindowHandle GetNativeWindowHandle() override { return m_nativeWindow; }
  void ShowOnTop() override;
  void SetTitle(const char* title) override;
  const char* GetTitle() override;
  CDefaultButtonManager& GetDefaultButtonManager() override { return m_defaultButtonManager; }
  void SetCloseOnEscape(bool close) override { m_closeOnEscape = close; }

  // Keeps the top-left corner on the screen.
  void SetSize(const Core::C2DSize& size) override;
  // The frame's size; 0 x 0 without a native window (not the stored size).
  Core::C2DSize GetSize() const override;
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
  // Detaches the window from its parent window and closes it.
  virtual void Close();
  Core::IEventProvider& GetDestroyedEvent() override { return m_destroyed; }
  bool HasNativeWindow() const { return m_nativeWindow != nullptr; }
  // The content area's size; 0 x 0 without a native window.
  Core::C2DSize GetClientSize();
  // The content area at the origin.
  Core::C2DRectangle GetClientRectangle() override;
  Core::IEventProvider& GetDeletedEvent() { return m_deleted; }

  // ISystemObject
  void Destroy() override { Close(); }
  bool Exists() const override { return HasNativeWindow(); }
  Core::C2DSize GetNativeSize() override { return GetClientSize(); }

protected:
  // For the platform half.
  void SetNativeWindowHandle(NativeWindowHandle window) { m_nativeWindow = window; }
  // The content widget and its owned flag; the fit command belongs on its
  // size-changed event.
  Core::TOwnership<IWidget>& GetContentWidgetHolder() { return m_contentWidget; }
  Core::ICommand& GetFitCommand() { return m_fitCommand; }
  bool IsCloseOnEscape() const { return m_closeOnEscape; }
  // The stored size and title, which GetSize and GetTitle replace by the
  // native window's once there is one.
  const Core::C2DSize& GetStoredSize() const { return m_size; }
  const Core::CCharString& GetStoredTitle() const { return m_title; }
  Core::CEventProvider& GetDestroyedNotifier() { return m_destroyed; }
  Core::CEventProvider& GetSizeChangedNotifier() { return m_sizeChanged; }
  Core::CEventProvider& GetFocusChangedNotifier() { return m_focusChanged; }
  Core::TArgEventProvider<const IEvent&>& GetInputEventsNotifier() { return m_inputEvents; }

private:
  // Makes the window as much bigger or smaller as the content widget is than
  // the content area, keeping the frame's thickness.
  void FitToContent();

  NativeWindowHandle m_nativeWindow = nullptr;
  Core::CEventProvider m_deleted;
  Core::CEventProvider m_destroyed;
  Core::CEventProvider m_sizeChanged;
  Core::CEventProvider m_focusChanged;
  Core::CEventProvider m_alphaChanged;
  Core::CEventProvider m_enabledChanged;
  Core::CEventProvider m_visibleChanged;
  Core::TArgEventProvider<const IEvent&> m_inputEvents;
  Core::CCharString m_title;
  bool m_enabled = true;
  mutable Core::C2DSize m_size;
  bool m_visible = true;
  Core::C2DPoint m_position;
  float m_alpha = 1.0f;
  // Declared before the manager: destroyed after it, since buttons of the
  // content widget may be registered there.
  Core::TOwnership<IWidget> m_contentWidget;
  Core::TCommand<CWindowRoot> m_fitCommand;
  CDefaultButtonManager m_defaultButtonManager;
  bool m_closeOnEscape = false;
};

} // namespace Tessel::GUI
