#pragma once

#include <climits>

#include "graphics/SaturatingInt.h"

// Pixel coordinates of the graphs' samples: a position scaled to the area
// becomes a pixel by adding a half and truncating toward zero (so negative
// values are not rounded to nearest).
namespace Tessel::DataModel::GUIWidgets::GraphPixels {

// The pixel of a scaled position, by the cast's own truncation where it is
// defined; a value that is not finite ends at int's limits, far outside the
// area, where the surface cuts it, and NaN reads as 0.
inline int ToPixel(float value)
{
  const double shifted = static_cast<double>(value) + 0.5;
  if (shifted > -2147483648.0 && shifted < 2147483648.0)
    return static_cast<int>(shifted);
  return Graphics::SaturatingInt(shifted);
}

// The row pixels above the bottom row of an area height rows high, within
// int's range.
inline int FromBottom(int height, int pixels)
{
  const long long row = static_cast<long long>(height) - 1 - pixels;
  return row < INT_MIN ? INT_MIN : row > INT_MAX ? INT_MAX : static_cast<int>(row);
}

} // namespace Tessel::DataModel::GUIWidgets::GraphPixels
