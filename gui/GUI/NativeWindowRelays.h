#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/CCharString.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

class IWindow;

// The window helpers as plain C++ sees them: what the window root asks of
// its native window, on the opaque handle. Every function tolerates a null
// handle (setters do nothing, queries answer their empty value).
//
// Threads: GUI thread only.
namespace NativeWindowRelays {

IWindow* WindowFromNative(NativeWindowHandle window);
NativeWindowHandle GetParentWindow(NativeWindowHandle window);
bool IsVisible(NativeWindowHandle window);
// Orders the window front or out.
void Show(NativeWindowHandle window, bool show);
bool IsKey(NativeWindowHandle window);
void MakeKeyAndOrderFront(NativeWindowHandle window);
void MakeKey(NativeWindowHandle window);
// Gives up the key state when the window has it.
void ResignKey(NativeWindowHandle window);
// The topmost level, key and in front.
void ShowOnTop(NativeWindowHandle window);
// Only when the window answers setEnabled:.
void SetEnabled(NativeWindowHandle window, bool enabled);
void SetAlpha(NativeWindowHandle window, float alpha);
void SetTitle(NativeWindowHandle window, const char* title);
void GetTitle(NativeWindowHandle window, Core::CCharString& title);
// Top-left corner on the screen.
Core::C2DPoint GetPosition(NativeWindowHandle window);
void SetPosition(NativeWindowHandle window, const Core::C2DPoint& position);
// Top-down delta.
void MoveBy(NativeWindowHandle window, const Core::C2DPoint& delta);
// The frame's size, rounded; keeps the top-left corner when set.
Core::C2DSize GetSize(NativeWindowHandle window);
void SetSize(NativeWindowHandle window, const Core::C2DSize& size);
Core::C2DSize GetClientSize(NativeWindowHandle window);
// Detaches the window from its parent window and closes it.
void Close(NativeWindowHandle window);

} // namespace NativeWindowRelays
} // namespace Tessel::GUI
