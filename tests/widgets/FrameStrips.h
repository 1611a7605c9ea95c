#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Core/C2DRectangle.h"
#include "graphics/ISharedImage.h"
#include "tests/graphics/TestPictures.h"

namespace Tessel::Testing {

// Pictures for image widgets whose shown frame can be read back from one
// pixel: frame k of a strip is filled with FrameColor(first + k), a colour
// far from every other frame colour, from black and from white.
constexpr int kFrameColorCount = 12;

// 0xRRGGBB of a frame colour; the index is taken modulo kFrameColorCount.
inline std::uint32_t FrameColor(int index)
{
  static constexpr std::uint32_t kColors[kFrameColorCount] = {
    0xC02020, 0x20A020, 0x2040C0, 0xC0C020, 0xA020A0, 0x20B0B0,
    0xE08020, 0x8040E0, 0x60E060, 0xE06090, 0x806020, 0x4080FF,
  };
  return kColors[((index % kFrameColorCount) + kFrameColorCount) % kFrameColorCount];
}

// The frame colour index a pixel (0xRRGGBB) shows, allowing a few units per
// channel; -1 when it is none of them.
inline int FrameOfColor(std::uint32_t rgb)
{
  const auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift : {16, 8, 0})
    {
      const int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
      if (d < -4 || d > 4)
        return false;
    }
    return true;
  };
  for (int index = 0; index < kFrameColorCount; ++index)
    if (near(rgb, FrameColor(index)))
      return index;
  return -1;
}

// The size of a strip of count frames of frameSize, stacked vertically or
// side by side.
inline Core::C2DSize FrameStripSize(const Core::C2DSize& frameSize, int count, bool vertical = true)
{
  return vertical ? Core::C2DSize(frameSize.width, frameSize.height * count)
                  : Core::C2DSize(frameSize.width * count, frameSize.height);
}

// The pixels (0xAARRGGBB) of such a strip: frame k filled with
// FrameColor(first + k); inside every frame the transparent area (in frame
// coordinates; empty for none) is left fully transparent.
inline auto FrameStripPixels(const Core::C2DSize& frameSize, int first = 0, bool vertical = true,
                             const Core::C2DRectangle& transparent = {})
{
  return [=](int x, int y) {
    const int frame = vertical ? y / frameSize.height : x / frameSize.width;
    const int fx = vertical ? x : x % frameSize.width;
    const int fy = vertical ? y % frameSize.height : y;
    if (fx >= transparent.x && fy >= transparent.y && fx < transparent.x + transparent.width &&
        fy < transparent.y + transparent.height)
      return 0u;
    return 0xFF000000u | FrameColor(first + frame);
  };
}

// The image of such a strip.
inline std::unique_ptr<Graphics::ISharedImage> MakeFrameStrip(const Core::C2DSize& frameSize, int count,
                                                              int first = 0, bool vertical = true,
                                                              const Core::C2DRectangle& transparent = {})
{
  const Core::C2DSize size = FrameStripSize(frameSize, count, vertical);
  return MakePicture(size.width, size.height, FrameStripPixels(frameSize, first, vertical, transparent));
}

} // namespace Tessel::Testing
