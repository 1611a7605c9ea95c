#pragma once

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"
#include "graphics/CPushableImageWidgetGraphics.h"
#include "tests/widgets/FrameStrips.h"

namespace Tessel::Testing {

// Where the button tests place a button of state images in the widget
// fixture's root, a point inside it and one well outside.
constexpr Core::C2DSize kButtonSize(40, 30);
constexpr Core::C2DPoint kButtonPosition(40, 30);
constexpr Core::C2DPoint kInButton(60, 45);
constexpr Core::C2DPoint kOffButton(200, 150);

// Gives a pushable drawer five generated state images, image k filled with
// FrameColor(k), so the state shown reads back from one pixel, and sizes
// the drawer to them (it keeps its own shares of them).
inline void SetStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& drawer,
                           const Core::C2DSize& size = kButtonSize)
{
  for (int state = 0; state < 5; ++state)
    drawer.SetStateImage(state, *MakeFrameStrip(size, 1, state), nullptr);
  drawer.AdjustSizeToImages();
}

} // namespace Tessel::Testing
