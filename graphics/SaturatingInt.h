#pragma once

#include <climits>

namespace Tessel::Graphics {

// (int)value, truncating toward zero, for any double: NaN gives 0 and values
// beyond int's range its nearest limit, where the plain cast would be
// undefined. Extents, origins and clip sizes from the drawing layer go
// through it.
inline int SaturatingInt(double value)
{
  if (!(value == value))
    return 0;
  if (value >= static_cast<double>(INT_MAX))
    return INT_MAX;
  if (value <= static_cast<double>(INT_MIN))
    return INT_MIN;
  return static_cast<int>(value);
}

} // namespace Tessel::Graphics
