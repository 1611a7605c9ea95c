#pragma once

#include <ostream>

#include "foundation/Core/C2DRectangle.h"

// Rectangles compared and printed field by field in the toolkit's tests.
namespace Tessel::Core {

inline bool operator==(const C2DRectangle& a, const C2DRectangle& b)
{
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline void PrintTo(const C2DRectangle& r, std::ostream* out)
{
  *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

} // namespace Tessel::Core
