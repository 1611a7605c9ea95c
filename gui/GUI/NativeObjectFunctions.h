#pragma once

#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

// Toolkit functions over native handles that prefer the toolkit object
// linked to the handle (the window or widget that made it), so that its
// stored state and events stay right, and work on the bare native object
// otherwise. Null handles and objects of the wrong kind answer false or
// (0, 0) and change nothing.
//
// Threads: the GUI thread.

// Whether the window shows no opacity: a toolkit window that is not
// transparent, or a native window whose alpha is exactly 1.
bool WindowIgnoresOpacity(NativeWindowHandle window);
// The window's alpha (0 to 1): through the toolkit window's SetAlpha, else
// on the native window.
void SetWindowOpacity(NativeWindowHandle window, float alpha);
// The view's top-left corner on the screen: the widget's screen position,
// else the native view's.
Core::C2DPoint GetNativeViewScreenPosition(NativeViewHandle view);
// Moves the view into parent, keeping its position: through the child
// widget's SetParent when both views belong to widgets, else natively.
void SetNativeViewParent(NativeViewHandle view, NativeViewHandle parent);

} // namespace Tessel::GUI
