/*
 * Pairs a width with a height, compared by value; the default is 0 by 0 and negative extents are
 * stored unchanged.
 */
#pragma once

namespace Tessel::Core {

// An integer pixel extent.
class C2DSize
{
public:
  constexpr C2DSize() = default;
  constexpr C2DSize(int w, int h) : width(w), height(h) {}

  constexpr bool operator==(const C2DSize& other) const { return width == other.width && height == other.height; }
  constexpr bool operator!=(const C2DSize& other) const { return !(*this == other); }

  int width = 0;
  int height = 0;
};

} // namespace Tessel::Core
