#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/BlendChannel.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Pixels of a 32-bit bitmap: native-endian words 0xAARRGGBB (bytes blue,
// green, red, alpha), rows one after the other from the top, each rowLength
// bytes long (taken from the context, so other row padding is fine). Writes
// are opaque (alpha 255).
//
// The iterators do not check coordinates: their users keep to the bitmap.
class CDIB32BGRIterator
{
public:
  using Pen = std::uint32_t;
  static constexpr int kBitsPerPixel = 32;

  CDIB32BGRIterator() = default;
  CDIB32BGRIterator(void* bits, int width, int height, std::size_t rowLength)
    : m_bits(static_cast<unsigned char*>(bits)), m_width(width), m_height(height), m_rowLength(rowLength)
  {
  }

  static Pen MakePen(const CRGBColor& c)
  {
    return 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
  }

  CRGBColor Read(int x, int y) const
  {
    const std::uint32_t w = *Word(x, y);
    return CRGBColor(static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
                     static_cast<std::uint8_t>(w));
  }
  void Write(int x, int y, Pen pen) { *Word(x, y) = pen; }
  // Red, green and blue blended; alpha set to 255.
  void Blend(int x, int y, Pen pen, int weight)
  {
    std::uint32_t* p = Word(x, y);
    const std::uint32_t w = *p;
    const auto channel = [&](int shift) {
      return static_cast<std::uint32_t>(BlendChannel((w >> shift) & 255, (pen >> shift) & 255, weight)) << shift;
    };
    *p = 0xFF000000u | channel(16) | channel(8) | channel(0);
  }

  unsigned char* GetBits() const { return m_bits; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  void Detach() { m_bits = nullptr; }

private:
  std::uint32_t* Word(int x, int y) const
  {
    return reinterpret_cast<std::uint32_t*>(m_bits + static_cast<std::size_t>(y) * m_rowLength) + x;
  }

  unsigned char* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::size_t m_rowLength = 0;
};

} // namespace Tessel::Graphics
