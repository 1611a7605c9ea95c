#pragma once

#include <memory>

#include "foundation/Core/C2DSize.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/CWidgetRoot.h"
#include "gui/GUI/INativeEvent.h"
#include "gui/GUI/NativeHandles.h"
#include "gui/cocoa/COSXTimerProvider.h"

namespace Tessel::Platform::Cocoa {
struct TrackingArea;
} // namespace Tessel::Platform::Cocoa

namespace Tessel::GUI {

class COSXThreadInvoker;

namespace Private {
class COSXNativeBoolEvent;
class COSXNativeBoolReturnEvent;
class COSXNativeHitTestEvent;
} // namespace Private

// The Cocoa half shared by every native widget: it binds the widget to one
// NSView whose run-time class routes Cocoa's messages to it (focus,
// enabling, visibility, frame changes, mouse tracking), keeps the root's
// state in step with the view, turns bursts of redraw requests into one
// deferred display, and gives the widget its own timer provider and thread
// invoker. It makes no view itself: CWidget creates one, CWidgetAdapter
// adopts an existing one. Abstract: SetOffscreenType and the creation of
// the native view belong to those.
//
// A view finds its widget through its instance variable
// "m_GUIWidgetBaseMember", which holds the widget as IWidgetBase* (stored
// with OSXGUIUtils::SetViewWidget), or, when adopted, through the adapter
// map (OSXGUIUtils::WidgetFromView). Messages to a view whose widget is gone
// are not passed on, except dealloc.
//
// Threads: GUI thread only. The deferred display is posted through the
// widget's own thread invoker; OnNativeDestroy cancels what is pending, so
// no display runs after the view is gone.
class CWidgetBase : public CWidgetRoot
{
public:
  // Detaches the observers, removes the view from its superview, then
  // releases the tracking area and the area tracker.
  ~CWidgetBase() override;

  // CWidgetRoot
  // The widget's own flag, kept by becomeFirstResponder and
  // resignFirstResponder.
  bool HasFocus() override { return m_hasFocus; }
  // Clamped to [0, 1] and given to the view's alphaValue; NaN changes
  // nothing.
  void SetAlpha(float alpha) override;
  void InvalidateRect(const Core::C2DRectangle& rectangle) override;
  void Invalidate() override;
  bool CanBecomeKeyView() override;
  void SetCanBecomeKeyView(bool can) override { m_canBecomeKeyView = can; }
  void SetDeferredUpdate(bool deferred) override { m_deferredUpdate = deferred; }
  // Removes the view from its superview; when that did not free it, fires
  // destroyed and lets go of the view. Nothing without a view.
  void DestroyNative() override;
  System::ITimerProvider* GetTimerProvider() override;
  System::IThreadInvoker* GetThreadInvoker() override;
  // Sends the event to the native superclass; nothing without a view or
  // superclass.
  void CallNativeDefault(INativeEvent& event) override;

  // Allocates the view class below superclass under that full name and adds
  // the widget-base method set (not registered yet). Derived levels add
  // their methods and instance variables after calling this.
  virtual NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name);
  // The frame observer and the tracking area (over the visible rectangle,
  // the area tracker as owner); nothing without a view.
  virtual void AttachNativeObservers();
  virtual void DetachNativeObservers();
  // The view is being deallocated: destroyed fires, OnNativeDestroy,
  // observers detached, input listeners told, the superclass's dealloc
  // runs, and the widget is left without view.
  virtual void OnNativeDealloc(INativeEvent& event);
  virtual void OnNativeEvent(INativeEvent& event);
  virtual void OnTrackingEvent(INativeEvent& event);
  // The thread invoker loses its thread and drops what is pending.
  virtual void OnNativeDestroy(INativeEvent& event);
  virtual void OnFrameChanged();
  virtual void OnHitTest(Private::COSXNativeHitTestEvent& event);
  virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
  virtual void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
  virtual void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
  virtual void OnSetEnabled(Private::COSXNativeBoolEvent& event);

  // The view class of this kind of widget below superclass (recorded as the
  // native superclass): looked up by name (module prefix + base name + "_" +
  // the superclass's name), else built with BuildNativeClass and
  // registered. Null when it cannot be made. The first call makes the GUI
  // application, which no widget needs before it has a view.
  NativeClassHandle GetOrBuildNativeClass(NativeClassHandle superclass, const char* baseName);
  // The deferred display: displayIfNeeded on the view.
  void UpdateNow();
  // The view's frame changed: shifts the subviews of a non-flipped view so
  // they keep their distance to its top edge, fires size changed when the
  // size changed, and tells the input listeners.
  void HandleFrameChange();
  // An event of the tracking area: mouse-over, cursor and OnTrackingEvent.
  void HandleTrackingEvent(INativeEvent& event);
  // Tells the input listeners of a copy of the event.
  void NotifyInputListeners(INativeEvent& event);

  NativeClassHandle GetNativeSuperclass() const { return m_nativeSuperclass; }
  bool ShouldNotMoveWhileResize() const { return m_shouldNotMoveWhileResize; }
  bool IsDeferredUpdate() const { return m_deferredUpdate; }
  bool IsUpdatePending() const { return m_updatePending; }
  // The tracking area's owner, made when first asked for (as the view's
  // observers are attached): a widget that never shows makes none.
  NativeObjectHandle GetAreaTracker();

protected:
  CWidgetBase();

  // For the view's methods and the derived classes.
  void SetNativeSuperclass(NativeClassHandle superclass) { m_nativeSuperclass = superclass; }
  void SetHasFocus(bool focus);
  void SetShouldNotMoveWhileResize(bool keep) { m_shouldNotMoveWhileResize = keep; }
  void SetCachedSize(const Core::C2DSize& size) { m_cachedSize = size; }
  // The thread invoker runs on the current thread from now on.
  void BindThreadInvoker();
  // Leaves the widget without view and native superclass.
  void ForgetNativeView();
  bool AreObserversAttached() const { return m_observersAttached; }

private:
  friend struct CWidgetBaseMethods;

  void ScheduleUpdate();

  NativeClassHandle m_nativeSuperclass = nullptr;
  COSXTimerProvider m_timerProvider;
  std::unique_ptr<COSXThreadInvoker> m_threadInvoker;
  // Owned (one reference).
  Platform::Cocoa::TrackingArea* m_trackingArea = nullptr;
  // Retained.
  NativeObjectHandle m_areaTracker = nullptr;
  bool m_hasFocus = false;
  bool m_observersAttached = false;
  Core::C2DSize m_cachedSize;
  bool m_canBecomeKeyView = false;
  bool m_shouldNotMoveWhileResize = false;
  bool m_updatePending = false;
  bool m_deferredUpdate = false;
  Core::TCommand<CWidgetBase> m_updateCommand;
};

} // namespace Tessel::GUI
