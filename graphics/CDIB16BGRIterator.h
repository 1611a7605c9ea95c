#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/BlendChannel.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Pixels of a 16-bit bitmap: little-endian words with red in bits 10-14,
// green in 5-9 and blue in 0-4 (bit 15 unused), rows of rowLength bytes
// from the top. Components keep their top five bits; reading shifts them
// back up by 3.
class CDIB16BGRIterator
{
public:
  using Pen = std::uint16_t;
  static constexpr int kBitsPerPixel = 16;

  CDIB16BGRIterator() = default;
  CDIB16BGRIterator(void* bits, int width, int height, std::size_t rowLength)
    : m_bits(static_cast<unsigned char*>(bits)), m_width(width), m_height(height), m_rowLength(rowLength)
  {
  }

  static Pen MakePen(const CRGBColor& c)
  {
    return static_cast<Pen>((c.red >> 3) << 10 | (c.green >> 3) << 5 | (c.blue >> 3));
  }

  CRGBColor Read(int x, int y) const
  {
    Pen w;
    std::memcpy(&w, Bytes(x, y), sizeof w);
    return CRGBColor(static_cast<std::uint8_t>(((w >> 10) & 31) << 3), static_cast<std::uint8_t>(((w >> 5) & 31) << 3),
                     static_cast<std::uint8_t>((w & 31) << 3));
  }
  void Write(int x, int y, Pen pen) { std::memcpy(Bytes(x, y), &pen, sizeof pen); }
  // Each field blended where it lies in the word and kept within its mask;
  // the unused top bit stays.
  void Blend(int x, int y, Pen pen, int weight)
  {
    Pen w;
    std::memcpy(&w, Bytes(x, y), sizeof w);
    int blended = w & 0x8000;
    for (int mask : {0x7C00, 0x03E0, 0x001F})
      blended |= BlendChannel(w & mask, pen & mask, weight) & mask;
    const Pen out = static_cast<Pen>(blended);
    std::memcpy(Bytes(x, y), &out, sizeof out);
  }

  unsigned char* GetBits() const { return m_bits; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  void Detach() { m_bits = nullptr; }

private:
  unsigned char* Bytes(int x, int y) const
  {
    return m_bits + static_cast<std::size_t>(y) * m_rowLength + static_cast<std::size_t>(x) * 2;
  }

  unsigned char* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::size_t m_rowLength = 0;
};

} // namespace Tessel::Graphics
