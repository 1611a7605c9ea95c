#pragma once

#include "foundation/Containers/TIIterator.h"
#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/C2DSize.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {
class IWidget;
class IWidgetBase;
}

namespace Tessel::GUI::NativeViews {

// The view helpers of OSXGUIUtils for plain C++ code, on native handles:
// each forwards to the helper of the same name, so it tolerates null and
// objects of the wrong class the same way (setters do nothing, queries
// answer false, null or (0, 0)).
//
// Threads: GUI thread.

IWidgetBase* WidgetFromView(NativeViewHandle view);
// The view's widget, else a new widget adapter adopting the view (it lives
// as long as the view); null for null.
IWidget* AdaptView(NativeViewHandle view);
// A new iterator, the caller's to delete, over the widgets of the parent's
// subviews (each adopted when it has none), read afresh at every step.
Containers::TIIterator<IWidget>* NewChildIterator(IWidget* parent);
NativeWindowHandle GetViewWindow(NativeViewHandle view);
// Null for a window's content view.
NativeViewHandle GetParentView(NativeViewHandle view);
bool IsViewOpaque(NativeViewHandle view);
bool IsViewShown(NativeViewHandle view);
bool HasViewFocus(NativeViewHandle view);
void SetViewFocus(NativeViewHandle view);
// Takes the keyboard focus from the view when it has it: its window's first
// responder becomes the window itself (makeFirstResponder: nil).
void RemoveViewFocus(NativeViewHandle view);
void PlaceViewAbove(NativeViewHandle view, NativeViewHandle other);
void BringViewToFront(NativeViewHandle view);
void RemoveView(NativeViewHandle view);
void SetViewEnabled(NativeViewHandle view, bool enabled);
void SetViewVisible(NativeViewHandle view, bool visible);
// The point in the view's own coordinates, passed to hitTest: in its
// superview's, as hitTest: expects.
bool ViewHitTest(NativeViewHandle view, const Core::C2DPoint& point);
Core::C2DPoint GetViewPosition(NativeViewHandle view);
void SetViewPosition(NativeViewHandle view, const Core::C2DPoint& position);
void MoveViewBy(NativeViewHandle view, const Core::C2DPoint& delta);
Core::C2DSize GetViewSize(NativeViewHandle view);
Core::C2DRectangle GetViewClientRectangle(NativeViewHandle view);
void ResizeView(NativeViewHandle view, const Core::C2DSize& size);
void SetViewParent(NativeViewHandle view, NativeViewHandle parent);
Core::C2DPoint GetViewScreenPosition(NativeViewHandle view);
// A screen point into the view's coordinates; unchanged without a window.
void ScreenToView(NativeViewHandle view, Core::C2DPoint& point);

} // namespace Tessel::GUI::NativeViews
