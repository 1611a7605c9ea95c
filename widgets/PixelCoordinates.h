#pragma once

#include <climits>

#include "graphics/SaturatingInt.h"

// How the graph, grid and ruler drawers turn normalised positions into
// pixels.
namespace Tessel::DataModel::GUIWidgets {

// value converted to double, 0.5 added, truncated toward zero (so negative
// values are not rounded to nearest). A value that is not finite ends at
// int's limits, far outside any area, where the surface cuts it; NaN reads
// as 0.
inline int RoundPixel(float value)
{
  const double shifted = static_cast<double>(value) + 0.5;
  if (shifted > -2147483648.0 && shifted < 2147483648.0)
    return static_cast<int>(shifted);
  return Graphics::SaturatingInt(shifted);
}

// A coordinate computed in long long, within int's range.
inline int ClampToInt(long long value)
{
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The row pixels above the bottom row of an area height rows high, within
// int's range.
inline int RowFromBottom(int height, int pixels)
{
  return ClampToInt(static_cast<long long>(height) - 1 - pixels);
}

} // namespace Tessel::DataModel::GUIWidgets
