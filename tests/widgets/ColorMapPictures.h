#pragma once

#include <cstdint>
#include <cstdlib>

// Colours read back from colour scales and colour maps.
namespace Tessel::Testing {

// 0xRRGGBB of an opaque pixel word (0xAARRGGBB).
inline std::uint32_t RGBOf(std::uint32_t word)
{
  return word & 0xFFFFFFu;
}

// Whether two colours (0xRRGGBB, or words whose alpha is ignored) differ by
// at most 8 in every channel: what a stretch's interpolation mixes into a
// band's middle from its neighbours (1/40 of a band 20 pixels wide), or a
// position summed from steps loses.
inline bool NearColor(std::uint32_t expected, std::uint32_t actual)
{
  for (int shift : {16, 8, 0})
  {
    const int a = static_cast<int>((expected >> shift) & 255);
    const int b = static_cast<int>((actual >> shift) & 255);
    if (std::abs(a - b) > 8)
      return false;
  }
  return true;
}

} // namespace Tessel::Testing
