#pragma once

#include <cstdint>

namespace Tessel::Graphics {

static_assert((-1 >> 1) == -1, "blends need >> to be an arithmetic shift of negative values");

// value + ((target - value) * weight) >> 8, weight 0 to 255: the shift of
// the signed product rounds toward minus infinity, so the result stays
// between the old value and the target.
constexpr int BlendChannel(int value, int target, int weight)
{
  return value + (((target - value) * weight) >> 8);
}

} // namespace Tessel::Graphics
