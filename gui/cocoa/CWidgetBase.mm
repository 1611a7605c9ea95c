#include "gui/cocoa/CWidgetBase.h"

#import <AppKit/AppKit.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Core/CCharString.h"
#include "gui/GUI/ICursor.h"
#include "gui/GUI/NativeCursors.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/CDummyEvent.h"
#include "gui/cocoa/CEvent.h"
#include "gui/cocoa/COSXNativeBoolEvent.h"
#include "gui/cocoa/COSXNativeBoolReturnEvent.h"
#include "gui/cocoa/COSXNativeHitTestEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/COSXThreadInvoker.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/RunLoopTimers.h"
#include "platform/cocoa/TrackingAreas.h"
#include "platform/cocoa/ViewVisibility.h"

namespace Tessel::GUI {

namespace {

const char kAreaTrackerClass[] = "CWidgetBase_ObjCAreaTrackerClass";
const char kAreaTrackerVariable[] = "m_GUIWidgetBaseDataMember";
const char kFrameChangedSelector[] = "CWidgetBase_OnFrameChanged:";

// Cocoa's options of a widget's area: entered and exited, moved, active in
// the active application, in the visible rectangle, during drags (1603).
constexpr unsigned long kTrackingOptions =
  Platform::Cocoa::kTrackingMouseEnteredAndExited | Platform::Cocoa::kTrackingMouseMoved |
  Platform::Cocoa::kTrackingActiveInActiveApp | Platform::Cocoa::kTrackingInVisibleRect |
  Platform::Cocoa::kTrackingEnabledDuringMouseDrag;
static_assert(kTrackingOptions == 1603);

NSView* ViewOf(NativeViewHandle view)
{
  return OSXGUIUtils::AsView(reinterpret_cast<id>(view));
}

Class ClassOf(NativeClassHandle nativeClass)
{
  return reinterpret_cast<Class>(nativeClass);
}

std::string Types(const char* result, const char* arguments = "")
{
  return std::string(result) + "@:" + arguments;
}

} // namespace

// The implementations of the view and area-tracker methods: each finds the
// widget of its receiver and wraps the message in an event object.
struct CWidgetBaseMethods
{
  static CWidgetBase* WidgetOf(id view)
  {
    return dynamic_cast<CWidgetBase*>(OSXGUIUtils::WidgetFromView(view));
  }

  // Mouse, key, flags and wheel events.
  static void Input(id self, SEL selector, id argument)
  {
    CWidgetBase* widget = WidgetOf(self);
    Private::COSXNativeNSEvent event(self, selector, argument);
    if (widget == nullptr || event.GetEvent() == nil)
      return;
    // The widget may go while it handles the event (a click that closes
    // its window): its listeners are told only when it is still the view's.
    [self retain];
    widget->OnNativeEvent(event);
    if (WidgetOf(self) == widget)
      widget->NotifyInputListeners(event);
    [self release];
  }

  static id HitTest(id self, SEL selector, NSPoint point)
  {
    CWidgetBase* widget = WidgetOf(self);
    if (widget == nullptr)
      return nil;
    Private::COSXNativeHitTestEvent event(self, selector, point);
    widget->OnHitTest(event);
    return event.GetAnswer();
  }

  static BOOL AcceptsFirstResponder(id self, SEL selector)
  {
    CWidgetBase* widget = WidgetOf(self);
    if (widget == nullptr)
      return NO;
    Private::COSXNativeBoolReturnEvent event(self, selector);
    widget->OnAcceptsFirstResponder(event);
    return event.GetAnswer();
  }

  // becomeFirstResponder and resignFirstResponder: the focus flag follows
  // an answer of YES.
  static BOOL ChangeFirstResponder(id self, SEL selector, bool gaining)
  {
    CWidgetBase* widget = WidgetOf(self);
    if (widget == nullptr)
      return YES;
    Private::COSXNativeBoolReturnEvent event(self, selector);
    if (gaining)
      widget->OnBecomeFirstResponder(event);
    else
      widget->OnResignFirstResponder(event);
    if (event.GetAnswer())
      widget->SetHasFocus(gaining);
    return event.GetAnswer();
  }

  static BOOL BecomeFirstResponder(id self, SEL selector)
  {
    return ChangeFirstResponder(self, selector, true);
  }

  static BOOL ResignFirstResponder(id self, SEL selector)
  {
    return ChangeFirstResponder(self, selector, false);
  }

  static BOOL CanBecomeKeyView(id self, SEL)
  {
    CWidgetBase* widget = WidgetOf(self);
    return widget == nullptr || widget->m_canBecomeKeyView ? YES : NO;
  }

  static void Dealloc(id self, SEL selector)
  {
    CWidgetBase* widget = WidgetOf(self);
    Private::COSXNativeEvent event(self, selector);
    if (widget != nullptr)
    {
      widget->OnNativeDealloc(event);
      return;
    }
    // No widget: the dealloc of the nearest class above the run-time ones.
    Class superclass = OSXRuntime::SuperclassAbove(self, selector, OSXRuntime::ToImplementation(&Dealloc));
    event.CallSuper(reinterpret_cast<NativeClassHandle>(superclass));
  }

  static void FrameChanged(id self, SEL, id)
  {
    if (CWidgetBase* widget = WidgetOf(self))
      widget->HandleFrameChange();
  }

  static void VisibilityChanged(id self, SEL)
  {
    if (CWidgetBase* widget = WidgetOf(self))
      widget->SetVisibleFlag(![self isHidden]);
  }

  static void SetEnabled(id self, SEL selector, BOOL enabled)
  {
    CWidgetBase* widget = WidgetOf(self);
    if (widget == nullptr)
      return;
    Private::COSXNativeBoolEvent event(self, selector, enabled);
    widget->CallNativeDefault(event);
    widget->OnSetEnabled(event);
    widget->SetEnabledFlag(enabled != NO);
  }

  static void SetShouldNotMoveWhileResize(id self, SEL, BOOL)
  {
    if (CWidgetBase* widget = WidgetOf(self))
      widget->m_shouldNotMoveWhileResize = true;
  }

  static BOOL ShouldNotMoveWhileResize(id self, SEL)
  {
    CWidgetBase* widget = WidgetOf(self);
    return widget == nullptr || widget->m_shouldNotMoveWhileResize ? YES : NO;
  }

  // mouseMoved:, mouseEntered:, mouseExited: and cursorUpdate: of the area
  // tracker.
  static void Tracking(id self, SEL selector, id argument)
  {
    auto* widget = static_cast<CWidgetBase*>(OSXRuntime::GetPointerVariable(self, kAreaTrackerVariable));
    if (widget == nullptr)
      return;
    Private::COSXNativeNSEvent event(reinterpret_cast<id>(widget->GetNativeView()), selector, argument);
    widget->HandleTrackingEvent(event);
  }

  static void CompleteAreaTracker(Class nativeClass)
  {
    const IMP tracking = OSXRuntime::ToImplementation(&Tracking);
    for (const char* selector : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
      OSXRuntime::AddMethod(nativeClass, selector, tracking, "v@:@");
    OSXRuntime::AddPointerVariable(nativeClass, kAreaTrackerVariable, "^{CWidgetBase=}");
  }
};

CWidgetBase::CWidgetBase()
  : m_threadInvoker(std::make_unique<COSXThreadInvoker>(nil)), m_updateCommand(this, &CWidgetBase::UpdateNow)
{
  // The GUI application and its display wait for the first native view
  // (GetOrBuildNativeClass): a widget that never shows, as an editor in a
  // host without a display, needs neither. Foundation waits too, for the
  // run loop's first timer and the area tracker: its first use loads every
  // text encoding of the C library and GNUstep's own tables.
}

NativeObjectHandle CWidgetBase::GetAreaTracker()
{
  if (m_areaTracker == nullptr)
  {
    Class tracker = OSXRuntime::GetOrBuildCallbackClass(kAreaTrackerClass, &CWidgetBaseMethods::CompleteAreaTracker);
    id instance = OSXRuntime::CreateInstance(tracker);
    OSXRuntime::SetPointerVariable(instance, kAreaTrackerVariable, this);
    m_areaTracker = reinterpret_cast<NativeObjectHandle>(instance);
  }
  return m_areaTracker;
}

CWidgetBase::~CWidgetBase()
{
  if (NSView* view = ViewOf(GetNativeView()))
  {
    CAutoreleasePool pool;
    OSXGUIUtils::SetViewWidget(view, nullptr);
    DetachNativeObservers();
    SetNativeViewHandle(nullptr);
    [view removeFromSuperview];
  }
  Platform::Cocoa::TrackingAreaRelease(m_trackingArea);
  m_trackingArea = nullptr;
  id tracker = reinterpret_cast<id>(m_areaTracker);
  OSXRuntime::SetPointerVariable(tracker, kAreaTrackerVariable, nullptr);
  [tracker release];
  m_areaTracker = nullptr;
}

void CWidgetBase::SetAlpha(float alpha)
{
  if (std::isnan(alpha))
    return;
  alpha = std::min(std::max(alpha, 0.0f), 1.0f);
  NSView* view = ViewOf(GetNativeView());
  if (view != nil && [view respondsToSelector:@selector(setAlphaValue:)])
    [view setAlphaValue:alpha];
  CWidgetRoot::SetAlpha(alpha);
}

void CWidgetBase::InvalidateRect(const Core::C2DRectangle& rectangle)
{
  NSView* view = ViewOf(GetNativeView());
  if (view == nil)
    return;
  OSXGUIUtils::InvalidateViewRect(view, rectangle);
  ScheduleUpdate();
}

void CWidgetBase::Invalidate()
{
  NSView* view = ViewOf(GetNativeView());
  if (view == nil)
    return;
  [view setNeedsDisplay:YES];
  ScheduleUpdate();
}

bool CWidgetBase::CanBecomeKeyView()
{
  NSView* view = ViewOf(GetNativeView());
  return view != nil ? [view canBecomeKeyView] == YES : m_canBecomeKeyView;
}

void CWidgetBase::DestroyNative()
{
  NSView* view = ViewOf(GetNativeView());
  if (view == nil)
    return;
  OSXGUIUtils::RemoveView(view);
  // The removal may have freed the view, whose dealloc then did the rest.
  if (!HasNativeView())
    return;
  NotifyDestroyed();
  Private::COSXNativeEvent event(nil, nullptr);
  OnNativeDestroy(event);
  OSXGUIUtils::SetViewWidget(view, nullptr);
  DetachNativeObservers();
  SetNativeViewHandle(nullptr);
  m_nativeSuperclass = nullptr;
  m_shouldNotMoveWhileResize = false;
}

System::ITimerProvider* CWidgetBase::GetTimerProvider()
{
  return &m_timerProvider;
}

System::IThreadInvoker* CWidgetBase::GetThreadInvoker()
{
  return m_threadInvoker.get();
}

void CWidgetBase::CallNativeDefault(INativeEvent& event)
{
  if (HasNativeView() && m_nativeSuperclass != nullptr)
    event.CallSuper(m_nativeSuperclass);
}

NativeClassHandle CWidgetBase::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  Class nativeClass = OSXRuntime::AllocateClass(name, OSXRuntime::GetClassName(ClassOf(superclass)));
  if (nativeClass == Nil)
    return nullptr;
  using M = CWidgetBaseMethods;
  const std::string object = Types("v", "@");
  const std::string boolAnswer = Types(@encode(BOOL));
  const IMP input = OSXRuntime::ToImplementation(&M::Input);
  for (const char* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
                               "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:"})
    OSXRuntime::AddMethod(nativeClass, selector, input, object.c_str());
  OSXRuntime::AddMethod(nativeClass, "hitTest:", OSXRuntime::ToImplementation(&M::HitTest),
                        Types("@", @encode(NSPoint)).c_str());
  OSXRuntime::AddMethod(nativeClass, "acceptsFirstResponder", OSXRuntime::ToImplementation(&M::AcceptsFirstResponder),
                        boolAnswer.c_str());
  OSXRuntime::AddMethod(nativeClass, "becomeFirstResponder", OSXRuntime::ToImplementation(&M::BecomeFirstResponder),
                        boolAnswer.c_str());
  OSXRuntime::AddMethod(nativeClass, "resignFirstResponder", OSXRuntime::ToImplementation(&M::ResignFirstResponder),
                        boolAnswer.c_str());
  OSXRuntime::AddMethod(nativeClass, "canBecomeKeyView", OSXRuntime::ToImplementation(&M::CanBecomeKeyView),
                        boolAnswer.c_str());
  for (const char* selector : {"keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
    OSXRuntime::AddMethod(nativeClass, selector, input, object.c_str());
  OSXRuntime::AddMethod(nativeClass, "dealloc", OSXRuntime::ToImplementation(&M::Dealloc), Types("v").c_str());
  OSXRuntime::AddMethod(nativeClass, kFrameChangedSelector, OSXRuntime::ToImplementation(&M::FrameChanged),
                        object.c_str());
  const IMP visibility = OSXRuntime::ToImplementation(&M::VisibilityChanged);
  OSXRuntime::AddMethod(nativeClass, "viewDidHide", visibility, Types("v").c_str());
  OSXRuntime::AddMethod(nativeClass, "viewDidUnhide", visibility, Types("v").c_str());
  OSXRuntime::AddMethod(nativeClass, "setEnabled:", OSXRuntime::ToImplementation(&M::SetEnabled),
                        Types("v", @encode(BOOL)).c_str());
  OSXRuntime::AddMethod(nativeClass, "qrvExtSetShouldNotMoveWhileResize:",
                        OSXRuntime::ToImplementation(&M::SetShouldNotMoveWhileResize),
                        Types("v", @encode(BOOL)).c_str());
  OSXRuntime::AddMethod(nativeClass, "qrvExtShouldNotMoveWhileResize",
                        OSXRuntime::ToImplementation(&M::ShouldNotMoveWhileResize), boolAnswer.c_str());
  return reinterpret_cast<NativeClassHandle>(nativeClass);
}

NativeClassHandle CWidgetBase::GetOrBuildNativeClass(NativeClassHandle superclass, const char* baseName)
{
  // Every native view of a widget is made or adopted through here.
  Platform::Cocoa::ApplicationLoad();
  // GNUstep's views never send viewDidHide and viewDidUnhide by themselves.
  Platform::Cocoa::InstallViewVisibilityMessages();
  m_nativeSuperclass = superclass;
  if (superclass == nullptr || baseName == nullptr)
    return nullptr;
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName(baseName));
  name.Append("_");
  name.Append(OSXRuntime::GetClassName(ClassOf(superclass)));
  Class nativeClass = OSXRuntime::GetClass(name);
  if (nativeClass == Nil)
  {
    nativeClass = ClassOf(BuildNativeClass(superclass, name));
    OSXRuntime::RegisterClass(nativeClass);
  }
  return reinterpret_cast<NativeClassHandle>(nativeClass);
}

void CWidgetBase::AttachNativeObservers()
{
  NSView* view = ViewOf(GetNativeView());
  if (view == nil)
    return;
  CAutoreleasePool pool;
  [[NSNotificationCenter defaultCenter] addObserver:view
                                           selector:sel_registerName(kFrameChangedSelector)
                                               name:NSViewFrameDidChangeNotification
                                             object:view];
  [view setPostsFrameChangedNotifications:YES];
  // A second attachment replaces the area rather than leaving two behind.
  Platform::Cocoa::ViewRemoveTrackingArea(view, m_trackingArea);
  Platform::Cocoa::TrackingAreaRelease(m_trackingArea);
  m_trackingArea =
    Platform::Cocoa::TrackingAreaCreate([view bounds], kTrackingOptions, reinterpret_cast<id>(GetAreaTracker()));
  Platform::Cocoa::ViewAddTrackingArea(view, m_trackingArea);
  m_observersAttached = true;
}

void CWidgetBase::DetachNativeObservers()
{
  NSView* view = ViewOf(GetNativeView());
  if (m_observersAttached && view != nil)
  {
    CAutoreleasePool pool;
    [[NSNotificationCenter defaultCenter] removeObserver:view name:NSViewFrameDidChangeNotification object:view];
    Platform::Cocoa::ViewRemoveTrackingArea(view, m_trackingArea);
  }
  Platform::Cocoa::TrackingAreaRelease(m_trackingArea);
  m_trackingArea = nullptr;
  m_observersAttached = false;
}

void CWidgetBase::OnNativeDealloc(INativeEvent& event)
{
  NotifyDestroyed();
  OnNativeDestroy(event);
  DetachNativeObservers();
  NotifyInputEvent(Private::CEvent(event));
  CallNativeDefault(event);
  SetNativeViewHandle(nullptr);
  m_nativeSuperclass = nullptr;
}

void CWidgetBase::OnNativeEvent(INativeEvent& event)
{
  CallNativeDefault(event);
}

void CWidgetBase::OnTrackingEvent(INativeEvent&) {}

void CWidgetBase::OnNativeDestroy(INativeEvent&)
{
  m_threadInvoker->SetThread(nil);
  m_threadInvoker->CancelPending();
  m_updatePending = false;
}

void CWidgetBase::OnFrameChanged() {}

void CWidgetBase::OnHitTest(Private::COSXNativeHitTestEvent& event)
{
  CallNativeDefault(event);
}

void CWidgetBase::OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  CallNativeDefault(event);
}

void CWidgetBase::OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  CallNativeDefault(event);
}

void CWidgetBase::OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event)
{
  CallNativeDefault(event);
}

void CWidgetBase::OnSetEnabled(Private::COSXNativeBoolEvent&) {}

void CWidgetBase::UpdateNow()
{
  m_updatePending = false;
  [ViewOf(GetNativeView()) displayIfNeeded];
}

void CWidgetBase::HandleFrameChange()
{
  const Core::C2DSize size = GetSize();
  const bool sizeChanged = size != m_cachedSize;
  NSView* view = ViewOf(GetNativeView());
  if (view != nil && ![view isFlipped])
  {
    const int dy = std::max(size.height - 1, 0) - std::max(m_cachedSize.height - 1, 0);
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; dy != 0 && i < [subviews count]; ++i)
    {
      NSView* subview = [subviews objectAtIndex:i];
      const NSPoint origin = [subview frame].origin;
      [subview setFrameOrigin:NSMakePoint(origin.x, origin.y + dy)];
    }
  }
  m_cachedSize = size;
  OnFrameChanged();
  if (sizeChanged)
    NotifySizeChanged();
  Private::CDummyEvent dummy;
  NotifyInputEvent(dummy);
}

void CWidgetBase::HandleTrackingEvent(INativeEvent& event)
{
  NSEvent* nsEvent = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  NSView* view = ViewOf(GetNativeView());
  if (nsEvent == nil || view == nil)
    return;
  const NSEventType type = [nsEvent type];
  if (type == NSMouseMoved || type == NSMouseEntered)
  {
    NSView* top = view;
    while ([top superview] != nil)
      top = [top superview];
    const NSPoint point = [top convertPoint:[nsEvent locationInWindow] fromView:nil];
    if ([top hitTest:point] != view)
    {
      if (type == NSMouseMoved && IsMouseOver())
      {
        OnTrackingEvent(event);
        if (IsMouseOver())
        {
          SetMouseOverFlag(false);
          NotifyMouseOverChanged();
        }
      }
      return;
    }
    ICursor* cursor = GetCursor();
    NSCursor* native = cursor != nullptr ? OSXGUIUtils::AsCursor(reinterpret_cast<id>(cursor->GetNativeCursor())) : nil;
    if (native != nil)
      OSXGUIUtils::SetCurrentCursor(native);
    else
    {
      NativeCursorHandle arrow = NativeCursors::CreateRetainedSystemCursor(0);
      OSXGUIUtils::SetCurrentCursor(reinterpret_cast<id>(arrow));
      NativeCursors::Release(arrow);
    }
  }
  OnTrackingEvent(event);
  NotifyInputListeners(event);
}

void CWidgetBase::NotifyInputListeners(INativeEvent& event)
{
  Private::COSXNativeNSEvent copy(reinterpret_cast<id>(event.GetObject()),
                                  reinterpret_cast<SEL>(event.GetSelector()),
                                  reinterpret_cast<id>(event.GetNSEvent()));
  NotifyInputEvent(copy);
}

void CWidgetBase::SetHasFocus(bool focus)
{
  if (focus == m_hasFocus)
    return;
  m_hasFocus = focus;
  NotifyFocusChanged();
}

void CWidgetBase::BindThreadInvoker()
{
  m_threadInvoker->SetThread([NSThread currentThread]);
}

void CWidgetBase::ForgetNativeView()
{
  SetNativeViewHandle(nullptr);
  m_nativeSuperclass = nullptr;
}

void CWidgetBase::ScheduleUpdate()
{
  if (!m_updatePending && m_deferredUpdate)
    m_updatePending = m_threadInvoker->InvokeAsync(&m_updateCommand, false);
}

} // namespace Tessel::GUI
