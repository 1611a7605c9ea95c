#pragma once

#include <cstdint>

#include "foundation/Core/C2DSize.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/IDrawSurface.h"
#include "platform/gfx/Context.h"

// The small 32-bit bitmap in which the colour scale and the colour map keep
// one computed colour per cell, stretched over the drawer's area on each
// draw. A strip only grows, so that a drawer that redraws on a timer
// allocates nothing once its strip is large enough.
namespace Tessel::DataModel::GUIWidgets::ColorStrip {

// Cells along one side: no bitmap side holds more.
constexpr int kMaxSide = static_cast<int>(Platform::Gfx::kMaxContextSide);
// Cells of one strip: 64 MB of pixels, and as many colours computed per draw.
constexpr long long kMaxCells = 1LL << 24;

// Brings a count of cells along one side within kMaxSide; true when it had
// to.
bool BoundSide(int& count);
// Brings the two counts within kMaxSide and their product within kMaxCells,
// keeping their proportion; true when it had to.
bool BoundCells(int& columns, int& rows);

// Grows the strip so that it holds wanted (each side cut to kMaxSide), or at
// least needed when wanted would pass kMaxCells; never shrinks it otherwise.
// Needed must lie within the bounds above. False when the strip does not
// hold needed afterwards (no memory for the pixels).
bool Grow(Graphics::CDIBBitmap& strip, const Core::C2DSize& needed, const Core::C2DSize& wanted);

// The pixel word of an opaque colour: alpha 255 in the highest byte, then
// red, green and blue (premultiplied by an alpha of 1).
inline std::uint32_t OpaqueWord(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  return 0xFF000000u | static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

// The strip's first cells (from its top-left corner) stretched over
// (0, 0, size). Nothing when either is empty or the strip does not hold the
// cells, so that a drawer with nothing computed yet draws nothing and logs
// nothing.
void Stretch(Graphics::IDrawSurface& surface, const Graphics::CDIBBitmap& strip, const Core::C2DSize& cells,
             const Core::C2DSize& size);

} // namespace Tessel::DataModel::GUIWidgets::ColorStrip
