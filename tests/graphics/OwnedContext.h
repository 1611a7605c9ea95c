#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/Context.h"

namespace Tessel::Testing {

// A cleared layer context of the depth (8, 16, 24 or 32 bits) over a buffer
// the test owns, with the rows of the formats the graphics library uses; the
// 24-bit format is reached only this way. Flipped, it is y-down with upright
// text as the surfaces expect.
struct OwnedContext
{
  OwnedContext(int bitsPerPixel, int width, int height, bool flipped = false)
    : depth(bitsPerPixel)
  {
    using namespace Platform::Gfx;
    switch (bitsPerPixel)
    {
    case 8:
      row = (width + 3) & ~3;
      context = BitmapContextCreate(Buffer(height), width, height, 8, row, ColorSpace::DeviceGray, kImageAlphaNone);
      break;
    case 16:
      row = (width + (width & 1)) * 2;
      context = BitmapContextCreate(Buffer(height), width, height, 5, row, ColorSpace::DeviceRGB,
                                    kBitmapByteOrder16Little | kImageAlphaNoneSkipFirst);
      break;
    case 24:
      row = ((24 * width + 31) >> 5) * 4;
      context = BitmapContextCreate(Buffer(height), width, height, 8, row, ColorSpace::DeviceRGB, kImageAlphaNone);
      break;
    default:
      row = width * 4;
      context = BitmapContextCreate(Buffer(height), width, height, 8, row, ColorSpace::DeviceRGB,
                                    kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst);
    }
    if (flipped)
    {
      ContextSetTextMatrix(context, AffineTransformMake(1, 0, 0, -1, 0, 0));
      ContextTranslateCTM(context, 0, height);
      ContextScaleCTM(context, 1, -1);
    }
  }
  ~OwnedContext() { Platform::Gfx::ContextRelease(context); }
  OwnedContext(const OwnedContext&) = delete;
  OwnedContext& operator=(const OwnedContext&) = delete;

  // The pixel as stored: the word of 32 and 16 bits, the grey byte, or
  // 0xRRGGBB from the three bytes of 24 bits.
  std::uint32_t Raw(int x, int y) const
  {
    const unsigned char* p = pixels.data() + static_cast<size_t>(y) * row + static_cast<size_t>(x) * (depth / 8);
    switch (depth)
    {
    case 8: return p[0];
    case 16: return p[0] | p[1] << 8;
    case 24: return p[0] | p[1] << 8 | p[2] << 16;
    default:
    {
      std::uint32_t w;
      std::memcpy(&w, p, 4);
      return w;
    }
    }
  }

  void* Buffer(int height)
  {
    pixels.assign(row * height, 0);
    return pixels.data();
  }

  int depth;
  size_t row = 0;
  std::vector<unsigned char> pixels;
  Platform::Gfx::ContextRef context = nullptr;
};

} // namespace Tessel::Testing
