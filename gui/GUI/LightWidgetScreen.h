#pragma once

#include "foundation/Core/C2DPoint.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

class ILightWidget;

// Screen positions of light widgets, through the native view of their
// tree's host. Without a host the point is left unchanged.
//
// Threads: the GUI thread.
void LightWidgetPointToScreen(ILightWidget& widget, Core::C2DPoint& point);
Core::C2DPoint GetLightWidgetScreenPosition(ILightWidget& widget);

// Whether the window is the application's key window; false for null.
bool IsKeyNativeWindow(NativeWindowHandle window);

} // namespace Tessel::GUI
