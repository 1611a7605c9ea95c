// Conversions between the bitmap formats that cairo cannot draw into and the
// 32-bit shadow they are drawn through.

#include <cstdint>
#include <cstring>

#include "platform/gfx/Objects.h"

namespace Tessel::Platform::Gfx {

namespace {

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b)
{
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Five bits widened so that the top bits repeat below: c >> 3 gives c back.
uint32_t Widen5(uint32_t c)
{
  // 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132, so full intensity stays full.
  return c << 3 | c >> 2;
}

} // namespace

// Fills the shadow's box from the buffer. Both sides are indexed by the same x and y, and pixels
// outside the box are not touched. The box must already lie within both, with x0 not above x1, as
// nothing is cut here.
void PullPixels(PixelFormat format, const unsigned char* data, size_t bytesPerRow, unsigned char* shadow,
                size_t shadowBytesPerRow, int x0, int y0, int x1, int y1)
{
  for (size_t y = static_cast<size_t>(y0); y < static_cast<size_t>(y1); ++y)
  {
    const unsigned char* row = data + y * bytesPerRow;
    auto* words = reinterpret_cast<uint32_t*>(shadow + y * shadowBytesPerRow);
    switch (format)
    {
    case PixelFormat::Grey8:
      for (int x = x0; x < x1; ++x)
        words[x] = Opaque(row[x], row[x], row[x]);
      break;
    case PixelFormat::X1RGB5:
      for (int x = x0; x < x1; ++x)
      {
        // The 16-bit pixel is stored low byte first; its top bit takes no part in the colour.
        const uint32_t w = row[2 * x] | row[2 * x + 1] << 8;
        words[x] = Opaque(Widen5(w >> 10 & 31), Widen5(w >> 5 & 31), Widen5(w & 31));
      }
      break;
    case PixelFormat::BGR24:
      for (int x = x0; x < x1; ++x)
        words[x] = Opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      break;
    case PixelFormat::ARGB32:
      std::memcpy(words + x0, row + 4 * x0, static_cast<size_t>(x1 - x0) * 4);
      break;
    }
  }
}

// Writes the box back, the reverse of PullPixels: a pixel pulled and not drawn over returns to the
// same value in each format. Alpha is dropped except for ARGB32.
void PushPixels(PixelFormat format, unsigned char* data, size_t bytesPerRow, const unsigned char* shadow,
                size_t shadowBytesPerRow, int x0, int y0, int x1, int y1)
{
  for (size_t y = static_cast<size_t>(y0); y < static_cast<size_t>(y1); ++y)
  {
    unsigned char* row = data + y * bytesPerRow;
    const auto* words = reinterpret_cast<const uint32_t*>(shadow + y * shadowBytesPerRow);
    switch (format)
    {
    case PixelFormat::Grey8:
      for (int x = x0; x < x1; ++x)
      {
        const uint32_t w = words[x];
        // Green counts twice and the sum is divided by four: equal components v give v back, while
        // pure red 255 gives 63.
        row[x] = static_cast<unsigned char>(((w >> 16 & 255) + 2 * (w >> 8 & 255) + (w & 255)) >> 2);
      }
      break;
    case PixelFormat::X1RGB5:
      for (int x = x0; x < x1; ++x)
      {
        const uint32_t w = words[x];
        const uint32_t unused = row[2 * x + 1] & 0x80u; // the skipped top bit stays as it was
        // Keeps the top five bits of each component: red 255, green 128, blue 0 become 31, 16, 0,
        // packed as 0x7E00.
        const uint32_t pixel = (w >> 19 & 31) << 10 | (w >> 11 & 31) << 5 | (w >> 3 & 31);
        row[2 * x] = static_cast<unsigned char>(pixel & 255);
        row[2 * x + 1] = static_cast<unsigned char>(pixel >> 8 | unused);
      }
      break;
    case PixelFormat::BGR24:
      for (int x = x0; x < x1; ++x)
      {
        const uint32_t w = words[x];
        row[3 * x] = static_cast<unsigned char>(w & 255);
        row[3 * x + 1] = static_cast<unsigned char>(w >> 8 & 255);
        row[3 * x + 2] = static_cast<unsigned char>(w >> 16 & 255);
      }
      break;
    case PixelFormat::ARGB32:
      // words counts in pixels and row in bytes, hence x0 against 4 * x0.
      std::memcpy(row + 4 * x0, words + x0, static_cast<size_t>(x1 - x0) * 4);
      break;
    }
  }
}

} // namespace Tessel::Platform::Gfx
