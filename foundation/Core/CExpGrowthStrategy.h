#pragma once

#include <climits>

namespace Tessel::Core {

// Grows capacity by half, in multiples of 4; used for character buffers so that
// repeated appends are amortised constant time.
class CExpGrowthStrategy
{
public:
  // Capacity for a new count n given the current capacity c. Computed in 64
  // bits and capped at INT_MAX, the largest count: half again of a capacity
  // beyond 715 million would wrap around in an int.
  static int GetNewCapacity(int n, int c)
  {
    if (n > c)
    {
      const long long grown = (3LL * c) / 2;
      return RoundUp4(n > grown ? n : grown);
    }
    if (n >= (2LL * c) / 3)
      return c;
    return RoundUp4(n);
  }

private:
  static int RoundUp4(long long n)
  {
    const long long rounded = (n + 3) & ~3LL;
    return rounded < INT_MAX ? static_cast<int>(rounded) : INT_MAX;
  }
};

} // namespace Tessel::Core
