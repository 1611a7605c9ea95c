#pragma once

#include <algorithm>
#include <cstdint>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"

namespace Tessel::Core {

// An integer pixel rectangle covering the columns x .. x + width - 1 and the
// rows y .. y + height - 1. A width or height of 0 or less is empty; negative
// extents are allowed until Normalize. Edges are computed in 64 bits, so
// rectangles near the limits of int compare and clip without overflow.
class C2DRectangle
{
public:
  constexpr C2DRectangle() = default;
  constexpr C2DRectangle(int px, int py, int w, int h) : x(px), y(py), width(w), height(h) {}
  constexpr C2DRectangle(const C2DPoint& origin, const C2DSize& size)
    : x(origin.x), y(origin.y), width(size.width), height(size.height)
  {
  }
  // Both corners lie inside the rectangle.
  constexpr C2DRectangle(const C2DPoint& corner1, const C2DPoint& corner2)
    : x(corner1.x),
      y(corner1.y),
      width(static_cast<int>(std::int64_t{corner2.x} - corner1.x + 1)),
      height(static_cast<int>(std::int64_t{corner2.y} - corner1.y + 1))
  {
  }

  C2DRectangle& operator+=(const C2DPoint& offset)
  {
    x = static_cast<int>(std::int64_t{x} + offset.x);
    y = static_cast<int>(std::int64_t{y} + offset.y);
    return *this;
  }

  // Moves the origin so that width and height become non-negative.
  void Normalize()
  {
    if (width < 0)
    {
      x = static_cast<int>(std::int64_t{x} + width);
      width = static_cast<int>(-std::int64_t{width});
    }
    if (height < 0)
    {
      y = static_cast<int>(std::int64_t{y} + height);
      height = static_cast<int>(-std::int64_t{height});
    }
  }

  // The common part; disjoint rectangles give an empty rectangle at the larger origin.
  C2DRectangle Intersection(const C2DRectangle& other) const
  {
    const std::int64_t left = std::max(x, other.x);
    const std::int64_t top = std::max(y, other.y);
    const std::int64_t right = std::min(Right(), other.Right());
    const std::int64_t bottom = std::min(Bottom(), other.Bottom());
    return C2DRectangle(static_cast<int>(left), static_cast<int>(top),
                        static_cast<int>(std::max<std::int64_t>(right - left, 0)),
                        static_cast<int>(std::max<std::int64_t>(bottom - top, 0)));
  }

  // Removes the band of this rectangle that other covers across this one's
  // whole width (or else whole height). Used to skip areas that an opaque
  // child repaints anyway; a rectangle that other covers entirely is left
  // with a width or height of 0 or less.
  void AdjustToRectangle(const C2DRectangle& other)
  {
    const std::int64_t right = Right();
    const std::int64_t bottom = Bottom();
    const std::int64_t otherRight = other.Right();
    const std::int64_t otherBottom = other.Bottom();
    if (other.x <= x && otherRight >= right)
    {
      if (y < other.y)
      {
        if (otherBottom >= bottom && bottom > other.y)
          height = static_cast<int>(std::int64_t{other.y} - y);
      }
      else if (const std::int64_t overlap = otherBottom - y; overlap > 0)
      {
        y = static_cast<int>(otherBottom);
        height = static_cast<int>(height - overlap);
      }
    }
    else if (other.y <= y && otherBottom >= bottom)
    {
      if (x < other.x)
      {
        if (otherRight >= right && right > other.x)
          width = static_cast<int>(std::int64_t{other.x} - x);
      }
      else if (const std::int64_t overlap = otherRight - x; overlap > 0)
      {
        x = static_cast<int>(otherRight);
        width = static_cast<int>(width - overlap);
      }
    }
  }

  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

private:
  constexpr std::int64_t Right() const { return std::int64_t{x} + width; }
  constexpr std::int64_t Bottom() const { return std::int64_t{y} + height; }
};

inline bool C2DPoint::IsInside(const C2DRectangle& rectangle) const
{
  return x >= rectangle.x && std::int64_t{x} < std::int64_t{rectangle.x} + rectangle.width &&
         y >= rectangle.y && std::int64_t{y} < std::int64_t{rectangle.y} + rectangle.height;
}

} // namespace Tessel::Core
