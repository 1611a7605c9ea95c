#pragma once

#include <cstdint>

#include "foundation/Core/Align.h"

namespace Tessel::Graphics {

// How a text is laid out in its rectangle. The surfaces lay out single lines
// only: with the single-line flag clear they draw nothing and measure (0, 0).
// The word-break flag is carried for layouts that wrap.
class CTextFormat
{
public:
  enum : std::uint32_t
  {
    kSingleLine = 1,
    kWordBreak = 2,
  };

  constexpr CTextFormat() = default;
  constexpr CTextFormat(std::uint32_t f, Core::Align::EVAlign v, Core::Align::EHAlign h)
    : flags(f), vAlign(v), hAlign(h)
  {
  }

  constexpr bool IsSingleLine() const { return (flags & kSingleLine) != 0; }

  constexpr bool operator==(const CTextFormat& other) const
  {
    return flags == other.flags && vAlign == other.vAlign && hAlign == other.hAlign;
  }
  constexpr bool operator!=(const CTextFormat& other) const { return !(*this == other); }

  std::uint32_t flags = kSingleLine;
  Core::Align::EVAlign vAlign = Core::Align::kVAlignCenter;
  Core::Align::EHAlign hAlign = Core::Align::kHAlignCenter;
};

} // namespace Tessel::Graphics
