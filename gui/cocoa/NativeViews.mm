#include "gui/GUI/NativeViews.h"

#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/CWidgetIterator.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::NativeViews {

namespace {

id Object(NativeViewHandle view)
{
  return reinterpret_cast<id>(view);
}

NativeViewHandle Handle(NSView* view)
{
  return reinterpret_cast<NativeViewHandle>(view);
}

} // namespace

IWidgetBase* WidgetFromView(NativeViewHandle view)
{
  return OSXGUIUtils::WidgetFromView(Object(view));
}

IWidget* AdaptView(NativeViewHandle view)
{
  return CWidgetAdapter::AdaptView(view);
}

Containers::TIIterator<IWidget>* NewChildIterator(IWidget* parent)
{
  return new CWidgetIterator(parent);
}

NativeWindowHandle GetViewWindow(NativeViewHandle view)
{
  return reinterpret_cast<NativeWindowHandle>(OSXGUIUtils::GetViewWindow(Object(view)));
}

NativeViewHandle GetParentView(NativeViewHandle view)
{
  return Handle(OSXGUIUtils::GetParentView(Object(view)));
}

bool IsViewOpaque(NativeViewHandle view)
{
  return OSXGUIUtils::IsViewOpaque(Object(view));
}

bool IsViewShown(NativeViewHandle view)
{
  return OSXGUIUtils::IsViewShown(Object(view));
}

bool HasViewFocus(NativeViewHandle view)
{
  return OSXGUIUtils::HasViewFocus(Object(view));
}

void SetViewFocus(NativeViewHandle view)
{
  OSXGUIUtils::SetViewFocus(Object(view));
}

void RemoveViewFocus(NativeViewHandle view)
{
  if (!OSXGUIUtils::HasViewFocus(Object(view)))
    return;
  NSWindow* window = OSXGUIUtils::GetViewWindow(Object(view));
  [window makeFirstResponder:nil];
}

void PlaceViewAbove(NativeViewHandle view, NativeViewHandle other)
{
  OSXGUIUtils::PlaceViewAbove(Object(view), Object(other));
}

void BringViewToFront(NativeViewHandle view)
{
  OSXGUIUtils::BringViewToFront(Object(view));
}

void RemoveView(NativeViewHandle view)
{
  OSXGUIUtils::RemoveView(Object(view));
}

void SetViewEnabled(NativeViewHandle view, bool enabled)
{
  OSXGUIUtils::SetViewEnabled(Object(view), enabled);
}

void SetViewVisible(NativeViewHandle view, bool visible)
{
  OSXGUIUtils::SetViewVisible(Object(view), visible);
}

bool ViewHitTest(NativeViewHandle view, const Core::C2DPoint& point)
{
  // hitTest: takes its point in the superview's coordinates.
  NSView* v = OSXGUIUtils::AsView(Object(view));
  NSView* superview = [v superview];
  if (superview == nil)
    return OSXGUIUtils::ViewHitTest(v, point);
  const NSPoint inParent = [v convertPoint:OSXGUIUtils::ViewToCocoa(v, point) toView:superview];
  return [v hitTest:inParent] != nil;
}

Core::C2DPoint GetViewPosition(NativeViewHandle view)
{
  return OSXGUIUtils::GetViewPosition(Object(view));
}

void SetViewPosition(NativeViewHandle view, const Core::C2DPoint& position)
{
  OSXGUIUtils::SetViewPosition(Object(view), position);
}

void MoveViewBy(NativeViewHandle view, const Core::C2DPoint& delta)
{
  OSXGUIUtils::MoveViewBy(Object(view), delta);
}

Core::C2DSize GetViewSize(NativeViewHandle view)
{
  return OSXGUIUtils::GetViewSize(Object(view));
}

Core::C2DRectangle GetViewClientRectangle(NativeViewHandle view)
{
  return OSXGUIUtils::GetViewClientRectangle(Object(view));
}

void ResizeView(NativeViewHandle view, const Core::C2DSize& size)
{
  OSXGUIUtils::ResizeView(Object(view), size);
}

void SetViewParent(NativeViewHandle view, NativeViewHandle parent)
{
  OSXGUIUtils::SetViewParent(Object(view), Object(parent));
}

Core::C2DPoint GetViewScreenPosition(NativeViewHandle view)
{
  return OSXGUIUtils::GetViewScreenPosition(Object(view));
}

void ScreenToView(NativeViewHandle view, Core::C2DPoint& point)
{
  OSXGUIUtils::ScreenToView(Object(view), point);
}

} // namespace Tessel::GUI::NativeViews
