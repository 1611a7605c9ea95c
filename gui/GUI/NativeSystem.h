#pragma once

#include "foundation/Core/C2DPoint.h"
#include "graphics/CRGBColor.h"

namespace Tessel::GUI::NativeSystem {

// The system's colours and the mouse from plain C++.
//
// Threads: GUI thread.

// The system colour of a kind: 0 text, 1 and 2 text background, any other
// kind black.
Graphics::CRGBColor GetSystemColor(int kind);
// The mouse in screen coordinates, origin at the first screen's top-left
// corner.
Core::C2DPoint GetMouseScreenPosition();

} // namespace Tessel::GUI::NativeSystem
