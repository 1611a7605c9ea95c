#pragma once

#include <cstdint>

namespace Tessel::Core {

// An opaque colour of three bytes. It sits in the foundation because skin
// attributes are read into it before any drawing code is involved.
struct CRGBColor
{
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const CRGBColor& other) const
  {
    return red == other.red && green == other.green && blue == other.blue;
  }
  bool operator!=(const CRGBColor& other) const { return !(*this == other); }
};

} // namespace Tessel::Core
