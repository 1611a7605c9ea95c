#pragma once

namespace Tessel::Core {

// Grows capacity by half, in multiples of 4; used for character buffers so that
// repeated appends are amortised constant time.
class CExpGrowthStrategy
{
public:
  // Capacity for a new count n given the current capacity c.
  static int GetNewCapacity(int n, int c)
  {
    if (n > c)
    {
      const int grown = (3 * c) / 2;
      return RoundUp4(n > grown ? n : grown);
    }
    if (n >= (2 * c) / 3)
      return c;
    return RoundUp4(n);
  }

private:
  static int RoundUp4(int n) { return (n + 3) & ~3; }
};

} // namespace Tessel::Core
