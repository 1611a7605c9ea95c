/*
 * Sizes, grows and draws a bitmap of computed colours. The bounding functions cut cell counts to
 * what one strip may hold, Grow makes the bitmap large enough for them, and Stretch paints the
 * filled cells over the target area. Counts should pass through BoundCells before they reach Grow
 * as needed, since Grow relies on needed lying within the cell bound.
 */
#include "widgets/ColorStrip.h"

#include <algorithm>
#include <cmath>

#include "foundation/Core/C2DRectangle.h"

namespace Tessel::DataModel::GUIWidgets::ColorStrip {

namespace {

long long Cells(const Core::C2DSize& size)
{
  // Widened before the multiplication, so the product of two int sides cannot overflow.
  return static_cast<long long>(size.width) * size.height;
}

bool Holds(const Core::C2DSize& size, const Core::C2DSize& cells)
{
  return size.width >= cells.width && size.height >= cells.height;
}

Core::C2DSize Larger(const Core::C2DSize& a, const Core::C2DSize& b)
{
  return Core::C2DSize(std::max(a.width, b.width), std::max(a.height, b.height));
}

} // namespace

bool BoundSide(int& count)
{
  if (count <= kMaxSide)
    return false;
  count = kMaxSide;
  return true;
}

bool BoundCells(int& columns, int& rows)
{
  bool bounded = BoundSide(columns);
  // BoundSide stands first so that it runs even when the columns were already cut.
  bounded = BoundSide(rows) || bounded;
  if (columns < 0 || rows < 0 || static_cast<long long>(columns) * rows <= kMaxCells)
    return bounded;
  // Both sides are above 512 here, so neither falls below 2.
  const double scale = std::sqrt(static_cast<double>(kMaxCells) / (static_cast<double>(columns) * rows));
  // For example, 8192 by 4096 is twice the bound: the scale is about 0.7071, giving 5792 by 2896.
  columns = static_cast<int>(columns * scale);
  rows = static_cast<int>(rows * scale);
  while (static_cast<long long>(columns) * rows > kMaxCells)
    --(columns > rows ? columns : rows);
  return true;
}

bool Grow(Graphics::CDIBBitmap& strip, const Core::C2DSize& needed, const Core::C2DSize& wanted)
{
  const Core::C2DSize current = strip.GetSize();
  const Core::C2DSize target =
    Larger(needed, Core::C2DSize(std::min(wanted.width, kMaxSide), std::min(wanted.height, kMaxSide)));
  if (Holds(current, target))
    return true;
  // The largest of these within the cell bound; needed itself always is.
  for (const Core::C2DSize& size : {Larger(current, target), target, Larger(current, needed), needed})
  {
    // Joining the current size with the target can pass the bound where the target alone does not:
    // 8192 by 1024 joined with 1024 by 8192 makes 2^26 cells, so the target is taken and the width
    // shrinks.
    if (Cells(size) > kMaxCells)
      continue;
    if (Holds(current, size))
      return true;
    strip.Resize(size);
    break;
  }
  // The outcome is read from the bitmap's own size, as Resize's result is not looked at.
  return Holds(strip.GetSize(), needed);
}

void Stretch(Graphics::IDrawSurface& surface, const Graphics::CDIBBitmap& strip, const Core::C2DSize& cells,
             const Core::C2DSize& size)
{
  if (cells.width <= 0 || cells.height <= 0 || size.width <= 0 || size.height <= 0 || !Holds(strip.GetSize(), cells))
    return;
  surface.StretchBitmap(strip, Core::C2DRectangle(0, 0, cells.width, cells.height),
                        Core::C2DRectangle(0, 0, size.width, size.height));
}

} // namespace Tessel::DataModel::GUIWidgets::ColorStrip
