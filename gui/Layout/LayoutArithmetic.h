#pragma once

#include <climits>
#include <cstdint>

#include "graphics/SaturatingInt.h"

namespace Tessel::Layout {

// Lengths are summed in 64 bits and brought back into int's range, so that
// no size a caller sets can overflow a sum.
inline int ClampToInt(std::int64_t value)
{
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}

// Truncation toward zero of any float (NaN: 0), as ratios are applied.
inline int TruncateToInt(double value) { return Graphics::SaturatingInt(value); }

// Rounding half away from zero, as flex shares are handed out.
inline int RoundHalfAwayFromZero(double value)
{
  return Graphics::SaturatingInt(value >= 0 ? value + 0.5 : value - 0.5);
}

} // namespace Tessel::Layout
