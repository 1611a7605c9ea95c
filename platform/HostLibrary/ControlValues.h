#pragma once

#include <cstdint>
#include <limits>

namespace Tessel::Platform::HostLibrary {

// A host control value is a signed 32-bit integer: its whole range stands for
// a parameter's [min, max].
constexpr int32_t kControlValueMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kControlValueMax = std::numeric_limits<int32_t>::max();

// value clamped to [min, max] and mapped linearly onto the control range,
// rounded half up. A NaN value counts as min; an empty or undefined range
// (min == max, or a NaN bound) gives kControlValueMin.
int32_t ToControlValue(double value, double min, double max);

// The inverse map: min + (max - min) * (control + 2^31) / (2^32 - 1).
double FromControlValue(int32_t control, double min, double max);

} // namespace Tessel::Platform::HostLibrary
