#include "gui/cocoa/CWidgetAdapter.h"

#import <AppKit/AppKit.h>

#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/CLockedObjectList.h"
#include "gui/cocoa/CWidgetAdapterMap.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI {

namespace {

const char kAdapterBaseName[] = "GUIWidgetAdapter";

// The adapters alive, emptied at exit. Made with the first adapter, after
// the application (CWidgetBase's constructor loads it), so its destructor
// runs before GNUstep's own exit handling.
CLockedObjectList& AdapterList()
{
  static CLockedObjectList list;
  return list;
}

} // namespace

CWidgetAdapter::CWidgetAdapter(NativeViewHandle view)
{
  Attach(view);
  SetCachedSize(GetSize());
  AdapterList().Add(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
  CAutoreleasePool pool;
  id view = reinterpret_cast<id>(GetNativeView());
  [view retain];
  if (view != nil)
    DetachView();
  AdapterList().Remove(this);
  OSXGUIUtils::RemoveView(view);
  [view release];
}

IWidget* CWidgetAdapter::AdaptView(NativeViewHandle view)
{
  if (view == nullptr)
    return nullptr;
  if (IWidgetBase* widget = OSXGUIUtils::WidgetFromView(reinterpret_cast<id>(view)))
    return dynamic_cast<IWidget*>(widget);
  return new CWidgetAdapter(view);
}

void CWidgetAdapter::Attach(NativeViewHandle handle)
{
  id object = reinterpret_cast<id>(handle);
  if (OSXGUIUtils::WidgetFromView(object) != nullptr)
    return;
  NSView* view = OSXGUIUtils::AsView(object);
  SetNativeViewHandle(reinterpret_cast<NativeViewHandle>(view));
  if (view != nil)
  {
    CAutoreleasePool pool;
    SetCanBecomeKeyView([view canBecomeKeyView] == YES);
    const NativeClassHandle adapterClass =
      GetOrBuildNativeClass(reinterpret_cast<NativeClassHandle>(object_getClass(view)), kAdapterBaseName);
    if (adapterClass != nullptr)
      OSXRuntime::SetClass(view, reinterpret_cast<Class>(adapterClass));
    BindThreadInvoker();
    // Before the frame observer: a notification it may bring at once must
    // not take the adoption for a resize.
    SetCachedSize(GetSize());
  }
  AttachNativeObservers();
  CWidgetAdapterMap::GetInstance().Insert(view, this);
}

void CWidgetAdapter::Restore(NativeViewHandle handle)
{
  NSView* view = OSXGUIUtils::AsView(reinterpret_cast<id>(handle));
  const NativeClassHandle former = GetNativeSuperclass();
  if (view != nil && former != nullptr)
    OSXRuntime::SetClass(view, reinterpret_cast<Class>(former));
  CWidgetAdapterMap::GetInstance().Erase(handle, this);
}

void CWidgetAdapter::DetachView()
{
  CAutoreleasePool pool;
  DetachNativeObservers();
  Restore(GetNativeView());
  ForgetNativeView();
}

void CWidgetAdapter::DestroyNative()
{
  id view = reinterpret_cast<id>(GetNativeView());
  if (view == nil)
    return;
  // Kept alive through the removal: its dealloc must find its own class,
  // not this adapter, which stays.
  [view retain];
  const NativeClassHandle former = GetNativeSuperclass();
  CWidgetBase::DestroyNative();
  if (former != nullptr)
    OSXRuntime::SetClass(view, reinterpret_cast<Class>(former));
  CWidgetAdapterMap::GetInstance().Erase(reinterpret_cast<NativeViewHandle>(view), this);
  [view release];
}

void CWidgetAdapter::OnNativeDealloc(INativeEvent& event)
{
  const NativeViewHandle view = GetNativeView();
  Restore(view);
  CWidgetBase::OnNativeDealloc(event);
  ForgetNativeView();
  AdapterList().Remove(this);
  delete this;
}

} // namespace Tessel::GUI
