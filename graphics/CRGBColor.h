#pragma once

#include <cstdint>

namespace Tessel::Graphics {

// An opaque colour, one byte per component.
class CRGBColor
{
public:
  constexpr CRGBColor() = default;
  constexpr CRGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) : red(r), green(g), blue(b) {}

  constexpr bool operator==(const CRGBColor& other) const
  {
    return red == other.red && green == other.green && blue == other.blue;
  }
  constexpr bool operator!=(const CRGBColor& other) const { return !(*this == other); }

  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

} // namespace Tessel::Graphics
