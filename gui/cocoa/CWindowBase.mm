#include "gui/cocoa/CWindowBase.h"

#include "gui/GUI/CWidgetRoot.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/CDummyEvent.h"
#include "gui/cocoa/COSXNativeBoolReturnEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"
#include "gui/cocoa/COSXOpenEvent.h"
#include "gui/cocoa/COSXThreadInvoker.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/CloseRequests.h"

namespace Tessel::GUI {

namespace {

NSWindow* Native(NativeWindowHandle window)
{
  return OSXGUIUtils::AsWindow(reinterpret_cast<id>(window));
}

// The windows made with window as their parent forget it: the parent keeps
// no list of them, and their pointer to it would dangle once it is freed
// (closing one of them would then message the freed parent).
void ForgetChildWindows(NSWindow* window)
{
  // The list holds window too: it must let go while window is alive, even
  // when called from window's dealloc.
  CAutoreleasePool pool;
  NSArray* windows = [NSApp windows];
  for (NSUInteger i = 0; i < [windows count]; ++i)
  {
    NSWindow* other = [windows objectAtIndex:i];
    if (other != window && [other parentWindow] == window)
      [other setParentWindow:nil];
  }
}

} // namespace

// The window method set: each finds the window object through the window's
// back pointer and wraps the message in an event object.
struct CWindowBase::CNativeMethods
{
  static CWindowBase* WindowOf(id self)
  {
    return dynamic_cast<CWindowBase*>(OSXGUIUtils::WindowFromNative(self));
  }

  // The Cocoa class the window's run-time class derives from.
  static Class SuperclassOf(id self, CWindowBase* window)
  {
    if (window != nullptr && window->m_nativeSuperclass != nullptr)
      return reinterpret_cast<Class>(window->m_nativeSuperclass);
    return class_getSuperclass(object_getClass(self));
  }

  static NativeClassHandle Handle(Class nativeClass) { return reinterpret_cast<NativeClassHandle>(nativeClass); }

  static void KeyDown(id self, SEL selector, id event)
  {
    if (CWindowBase* window = WindowOf(self))
    {
      Private::COSXNativeNSEvent native(self, selector, event);
      window->OnKeyMessage(native);
    }
  }

  static BOOL AcceptsFirstResponder(id self, SEL selector)
  {
    CWindowBase* window = WindowOf(self);
    if (window == nullptr)
      return NO;
    Private::COSXNativeBoolReturnEvent native(self, selector);
    return window->OnAcceptsFirstResponder(native) ? YES : NO;
  }

  static BOOL CanBecomeKeyWindow(id self, SEL selector)
  {
    CWindowBase* window = WindowOf(self);
    if (window == nullptr)
      return NO;
    Private::COSXNativeBoolReturnEvent native(self, selector);
    return window->OnCanBecomeKeyWindow(native) ? YES : NO;
  }

  // becomeKeyWindow and resignKeyWindow.
  static void KeyWindowChanged(id self, SEL selector)
  {
    CWindowBase* window = WindowOf(self);
    Private::COSXNativeEvent native(self, selector);
    native.CallSuper(Handle(SuperclassOf(self, window)));
    // The superclass's handling may have run anything: look again.
    if (CWindowBase* still = WindowOf(self))
      still->GetFocusChangedNotifier().Notify();
  }

  static void WillClose(id self, SEL, id)
  {
    CWindowBase* window = WindowOf(self);
    if (window == nullptr)
      return;
    window->OnWillClose();
    if (NSWindow* parent = OSXGUIUtils::GetParentWindow(self))
      [parent removeChildWindow:self];
    ForgetChildWindows(self);
  }

  static void CloseRequested(id self, SEL)
  {
    if (CWindowBase* window = WindowOf(self))
      window->OnCloseRequest();
  }

  static void Dealloc(id self, SEL selector)
  {
    // Freed by its last release without closing: neither the close nor the
    // destroy path told its children.
    ForgetChildWindows(self);
    Private::COSXNativeEvent native(self, selector);
    if (CWindowBase* window = WindowOf(self))
      window->OnNativeDealloc(native);
    else
      native.CallSuper(Handle(SuperclassOf(self, nullptr)));
  }

  static void Resized(id self, SEL, id)
  {
    if (CWindowBase* window = WindowOf(self))
      window->HandleResize();
  }

  static void Add(Class nativeClass, const char* selector, IMP implementation, const char* types)
  {
    OSXRuntime::AddMethod(nativeClass, selector, implementation, types);
  }
};

CWindowBase::CWindowBase()
  : m_timerProvider(Platform::Cocoa::GetCurrentRunLoop()),
    m_threadInvoker(std::make_unique<COSXThreadInvoker>([NSThread currentThread])),
    m_contentDeletedCommand(this, &CWindowBase::OnContentDeleted)
{
}

CWindowBase::~CWindowBase()
{
  if (Core::IEventProvider* deleted = ContentDeletedEvent())
    deleted->RemoveListener(&m_contentDeletedCommand);
  if (NSWindow* window = Native(GetNativeWindowHandle()))
  {
    OSXGUIUtils::SetNativeWindow(window, nullptr);
    DetachNativeObservers();
    SetNativeWindowHandle(nullptr);
    m_nativeSuperclass = nullptr;
    ForgetChildWindows(window);
    OSXGUIUtils::CloseWindow(window);
  }
}

System::IThreadInvoker* CWindowBase::GetThreadInvoker()
{
  return m_threadInvoker.get();
}

IWidget* CWindowBase::GetContentWidget()
{
  NSWindow* window = Native(GetNativeWindowHandle());
  if (window == nil)
    return nullptr;
  NSView* content = [window contentView];
  IWidget* held = GetContentWidgetHolder().GetObject();
  if (held != nullptr && reinterpret_cast<NSView*>(held->GetNativeView()) == content)
    return held;
  return CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>(content));
}

void CWindowBase::SetContentWidget(IWidget* widget, bool owned)
{
  Core::TOwnership<IWidget>& holder = GetContentWidgetHolder();
  if (IWidget* old = holder.GetObject())
  {
    old->GetSizeChangedEvent().RemoveListener(&GetFitCommand());
    if (Core::IEventProvider* deleted = ContentDeletedEvent())
      deleted->RemoveListener(&m_contentDeletedCommand);
  }
  holder.Set(widget, owned ? 1 : 0);
  if (widget == nullptr)
    return;
  if (Core::IEventProvider* deleted = ContentDeletedEvent())
    deleted->AddListener(m_contentDeletedCommand);
  NSWindow* window = Native(GetNativeWindowHandle());
  if (NSView* view = OSXGUIUtils::AsView(reinterpret_cast<id>(widget->GetNativeView())); window != nil && view != nil)
  {
    const NSRect frame = [view frame];
    [window setContentView:view];
    [window setContentSize:frame.size];
  }
  widget->GetSizeChangedEvent().AddListener(GetFitCommand());
}

Core::IEventProvider* CWindowBase::ContentDeletedEvent()
{
  auto* root = dynamic_cast<CWidgetRoot*>(GetContentWidgetHolder().GetObject());
  return root != nullptr ? &root->GetDeletedEvent() : nullptr;
}

void CWindowBase::OnContentDeleted()
{
  Core::TOwnership<IWidget>& holder = GetContentWidgetHolder();
  IWidget* content = holder.GetObject();
  if (content == nullptr)
    return;
  content->GetSizeChangedEvent().RemoveListener(&GetFitCommand());
  // An owned widget goes through the holder, which forgets it itself.
  if (holder.GetOwned() != 1)
    holder.Set(nullptr, 0);
}

void CWindowBase::Close()
{
  NSWindow* window = Native(GetNativeWindowHandle());
  if (window == nil)
    return;
  // Released when closed: the window may be deallocated inside, which
  // forgets it (OnNativeDealloc); otherwise it is forgotten here, and its
  // later deallocation finds no object.
  OSXGUIUtils::CloseWindow(window);
  if (GetNativeWindowHandle() != nullptr)
    ForgetClosedWindow();
}

void CWindowBase::ForgetClosedWindow()
{
  NSWindow* window = Native(GetNativeWindowHandle());
  GetDestroyedNotifier().Notify();
  Private::COSXNativeEvent empty(nil, nullptr);
  OnNativeDestroy(empty);
  OSXGUIUtils::SetNativeWindow(window, nullptr);
  DetachNativeObservers();
  SetNativeWindowHandle(nullptr);
  m_nativeSuperclass = nullptr;
}

bool CWindowBase::CreateNativeWindow(NativeWindowHandle parent, NativeClassHandle superclass, const char* baseName,
                                     unsigned styleMask)
{
  if (GetNativeWindowHandle() != nullptr)
    Close();
  const Core::C2DPoint position = GetPosition();
  const Core::C2DSize size = GetStoredSize();
  Class nativeClass = reinterpret_cast<Class>(GetOrBuildNativeClass(superclass, baseName));
  if (nativeClass == Nil)
    return false;
  const Core::C2DRectangle rect(position.x, position.y, size.width, size.height);
  const NSRect content =
    [NSWindow contentRectForFrameRect:OSXGUIUtils::ScreenRectToCocoa(rect) styleMask:styleMask];
  NSWindow* window = [OSXRuntime::CreateInstance(nativeClass) initWithContentRect:content
                                                                        styleMask:styleMask
                                                                          backing:NSBackingStoreBuffered
                                                                            defer:YES];
  if (window == nil)
    return false;
  OSXGUIUtils::SetNativeWindow(window, this);
  if ([window respondsToSelector:@selector(setAutorecalculatesKeyViewLoop:)])
    [window setAutorecalculatesKeyViewLoop:YES];
  if (NSWindow* parentWindow = Native(parent))
  {
    [window setParentWindow:parentWindow];
    if ([window level] < [parentWindow level])
      [window setLevel:[parentWindow level]];
  }
  SetNativeWindowHandle(reinterpret_cast<NativeWindowHandle>(window));
  SetInvokerThread(reinterpret_cast<NativeObjectHandle>([NSThread currentThread]));

  const Private::COSXOpenEvent open(rect);
  if (!OnNativeOpen(open))
  {
    // The refused window goes with its closing, whatever its class's
    // default (NSPanel's is to stay).
    if (GetNativeWindowHandle() != nullptr)
      [window setReleasedWhenClosed:YES];
    Close();
    SetNativeWindowHandle(nullptr);
    return false;
  }
  if (GetNativeWindowHandle() != nullptr)
  {
    AttachNativeObservers();
    [window setReleasedWhenClosed:YES];
    [window recalculateKeyViewLoop];
    CDefaultButtonManager& buttons = GetDefaultButtonManager();
    if (IButton* button = buttons.GetDefaultButton())
      buttons.SetDefaultButton(button);
    OSXGUIUtils::ShowWindow(window, IsVisible());
    OSXGUIUtils::SetWindowTitle(window, GetStoredTitle());
    OSXGUIUtils::SetWindowAlpha(window, GetAlpha());
  }
  return GetNativeWindowHandle() != nullptr;
}

NativeClassHandle CWindowBase::GetOrBuildNativeClass(NativeClassHandle superclass, const char* baseName)
{
  Class super = reinterpret_cast<Class>(superclass);
  if (super == Nil || baseName == nullptr)
    return nullptr;
  m_nativeSuperclass = superclass;
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName(baseName));
  name.Append("_");
  name.Append(OSXRuntime::GetClassName(super));
  Class nativeClass = OSXRuntime::GetClass(name);
  if (nativeClass == Nil)
  {
    nativeClass = reinterpret_cast<Class>(BuildNativeClass(superclass, name));
    if (!OSXRuntime::RegisterClass(nativeClass))
      return nullptr;
  }
  return reinterpret_cast<NativeClassHandle>(nativeClass);
}

NativeClassHandle CWindowBase::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  Class nativeClass = OSXRuntime::AllocateClass(name, OSXRuntime::GetClassName(reinterpret_cast<Class>(superclass)));
  if (nativeClass == Nil)
    return nullptr;
  using M = CNativeMethods;
  M::Add(nativeClass, "keyDown:", OSXRuntime::ToImplementation(&M::KeyDown), "v@:@");
  M::Add(nativeClass, "acceptsFirstResponder", OSXRuntime::ToImplementation(&M::AcceptsFirstResponder), "c@:");
  M::Add(nativeClass, "canBecomeKeyWindow", OSXRuntime::ToImplementation(&M::CanBecomeKeyWindow), "c@:");
  M::Add(nativeClass, "becomeKeyWindow", OSXRuntime::ToImplementation(&M::KeyWindowChanged), "v@:");
  M::Add(nativeClass, "resignKeyWindow", OSXRuntime::ToImplementation(&M::KeyWindowChanged), "v@:");
  M::Add(nativeClass, "CWindowBase_OnWillClose:", OSXRuntime::ToImplementation(&M::WillClose), "v@:@");
  M::Add(nativeClass, Platform::Cocoa::kCloseRequestMethod, OSXRuntime::ToImplementation(&M::CloseRequested), "v@:");
  M::Add(nativeClass, "dealloc", OSXRuntime::ToImplementation(&M::Dealloc), "v@:");
  M::Add(nativeClass, "CWindowBase_OnResized:", OSXRuntime::ToImplementation(&M::Resized), "v@:@");
  return reinterpret_cast<NativeClassHandle>(nativeClass);
}

void CWindowBase::AttachNativeObservers()
{
  NSWindow* window = Native(GetNativeWindowHandle());
  if (window == nil)
    return;
  NSNotificationCenter* center = [NSNotificationCenter defaultCenter];
  [center addObserver:window
             selector:sel_registerName("CWindowBase_OnResized:")
                 name:NSWindowDidResizeNotification
               object:window];
  [center addObserver:window
             selector:sel_registerName("CWindowBase_OnWillClose:")
                 name:NSWindowWillCloseNotification
               object:window];
}

void CWindowBase::DetachNativeObservers()
{
  NSWindow* window = Native(GetNativeWindowHandle());
  if (window == nil)
    return;
  NSNotificationCenter* center = [NSNotificationCenter defaultCenter];
  [center removeObserver:window name:NSWindowDidResizeNotification object:window];
  [center removeObserver:window name:NSWindowWillCloseNotification object:window];
}

void CWindowBase::OnNativeDealloc(INativeEvent& event)
{
  GetDestroyedNotifier().Notify();
  OnNativeDestroy(event);
  DetachNativeObservers();
  NotifyInputListeners(event);
  CallNativeDefault(event);
  SetNativeWindowHandle(nullptr);
  m_nativeSuperclass = nullptr;
}

void CWindowBase::OnKeyMessage(INativeEvent& event)
{
  if (event.GetNSEvent() != nullptr)
    OnNativeEvent(event);
}

void CWindowBase::CallNativeDefault(INativeEvent& event)
{
  if (GetNativeWindowHandle() != nullptr && m_nativeSuperclass != nullptr)
    event.CallSuper(m_nativeSuperclass);
}

bool CWindowBase::CallNativeAnswer(INativeEvent& event)
{
  if (GetNativeWindowHandle() == nullptr || m_nativeSuperclass == nullptr)
    return false;
  return event.CallSuper(m_nativeSuperclass) != 0;
}

void CWindowBase::OnNativeDestroy(INativeEvent&)
{
  m_threadInvoker->SetThread(nil);
  m_threadInvoker->CancelPending();
}

void CWindowBase::OnNativeEvent(INativeEvent& event)
{
  CallNativeDefault(event);
}

bool CWindowBase::OnAcceptsFirstResponder(INativeEvent& event)
{
  return CallNativeAnswer(event);
}

bool CWindowBase::OnCanBecomeKeyWindow(INativeEvent& event)
{
  return CallNativeAnswer(event);
}

void CWindowBase::SetInvokerThread(NativeObjectHandle thread)
{
  m_threadInvoker->SetThread(reinterpret_cast<NSThread*>(thread));
}

bool CWindowBase::OnNativeOpen(const IWindowCreateEvent&)
{
  return true;
}

void CWindowBase::HandleResize()
{
  GetSize();
  OnResized();
  GetSizeChangedNotifier().Notify();
  Private::CDummyEvent dummy;
  GetInputEventsNotifier().Notify(dummy);
}

void CWindowBase::NotifyInputListeners(INativeEvent& event)
{
  const CMessageEvent wrapped(event);
  GetInputEventsNotifier().Notify(wrapped);
}

} // namespace Tessel::GUI
