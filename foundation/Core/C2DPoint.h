#pragma once

#include <cstdint>

namespace Tessel::Core {

class C2DRectangle;

// An integer pixel position; y grows downwards. Arithmetic is done in 64 bits
// and wraps back to 32, so extreme coordinates never overflow.
class C2DPoint
{
public:
  constexpr C2DPoint() = default;
  constexpr C2DPoint(int px, int py) : x(px), y(py) {}

  constexpr bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
  constexpr bool operator!=(const C2DPoint& other) const { return !(*this == other); }

  C2DPoint& operator+=(const C2DPoint& other)
  {
    x = static_cast<int>(std::int64_t{x} + other.x);
    y = static_cast<int>(std::int64_t{y} + other.y);
    return *this;
  }

  void Negate()
  {
    x = static_cast<int>(-std::int64_t{x});
    y = static_cast<int>(-std::int64_t{y});
  }

  // Left and top edges are inside, right and bottom edges outside.
  bool IsInside(const C2DRectangle& rectangle) const;

  int x = 0;
  int y = 0;
};

} // namespace Tessel::Core

// IsInside is defined with the rectangle, so every user of a point gets it.
#include "foundation/Core/C2DRectangle.h"
