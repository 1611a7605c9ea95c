/*
 * Converts between parameter values and 32-bit control values in double arithmetic; a range may
 * also run downwards, with min above max.
 */
#include "platform/HostLibrary/ControlValues.h"

#include <cmath>

namespace Tessel::Platform::HostLibrary {

namespace {

constexpr double kOffset = 2147483648.0;
constexpr double kSpan = 4294967295.0;

} // namespace

int32_t ToControlValue(double value, double min, double max)
{
  // A NaN bound fails both comparisons, just as equal bounds do.
  if (!(min < max) && !(max < min))
    return kControlValueMin;
  if (std::isnan(value))
    value = min;
  const double low = min < max ? min : max;
  const double high = min < max ? max : min;
  value = value < low ? low : (value > high ? high : value);
  // With 0.5 in [0, 1] the sum is -2147483648 + 2147483647.5 + 0.5, so the control value is 0.
  const double control = std::floor(-kOffset + kSpan * (value - min) / (max - min) + 0.5);
  // Infinite bounds make the ratio NaN: never cast that.
  if (!(control > -kOffset))
    return kControlValueMin;
  if (control >= kOffset)
    return kControlValueMax;
  return static_cast<int32_t>(control);
}

double FromControlValue(int32_t control, double min, double max)
{
  return min + (max - min) * (static_cast<double>(control) + kOffset) / kSpan;
}

} // namespace Tessel::Platform::HostLibrary
