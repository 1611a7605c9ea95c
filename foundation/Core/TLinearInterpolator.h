#pragma once

namespace Tessel::Core {

// Reads a table of points at a fractional position: the point at the
// position's integer part (truncated toward zero) plus the slope to the next
// point times the fraction. The caller keeps the position at or above 0 and
// below the index of the table's last point.
template <typename TValue, typename TPosition>
class TLinearInterpolator
{
public:
  static TValue Interpolate(const TValue* points, TPosition position)
  {
    const int i = static_cast<int>(position);
    return points[i] + (points[i + 1] - points[i]) * (position - static_cast<TPosition>(i));
  }
};

} // namespace Tessel::Core
