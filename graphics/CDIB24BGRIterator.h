/*
 * Reads, writes and blends single pixels in memory that it points to but does not own. MakePen
 * converts a colour once, and Write and Blend then use that pen for as many pixels as needed.
 * Coordinates are not checked, so callers must keep within the width and height.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/BlendChannel.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Pixels of a 24-bit bitmap: three bytes blue, green, red, rows of
// rowLength bytes from the top.
class CDIB24BGRIterator
{
public:
  struct Pen
  {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
  };
  static constexpr int kBitsPerPixel = 24;

  CDIB24BGRIterator() = default;
  CDIB24BGRIterator(void* bits, int width, int height, std::size_t rowLength)
    : m_bits(static_cast<unsigned char*>(bits)), m_width(width), m_height(height), m_rowLength(rowLength)
  {
  }

  static Pen MakePen(const CRGBColor& c) { return Pen{c.blue, c.green, c.red}; }

  CRGBColor Read(int x, int y) const
  {
    const unsigned char* p = Bytes(x, y);
    // Memory holds blue first, so the bytes are passed in reverse order.
    return CRGBColor(p[2], p[1], p[0]);
  }
  void Write(int x, int y, Pen pen)
  {
    unsigned char* p = Bytes(x, y);
    p[0] = pen.blue;
    p[1] = pen.green;
    p[2] = pen.red;
  }
  void Blend(int x, int y, Pen pen, int weight)
  {
    unsigned char* p = Bytes(x, y);
    p[0] = static_cast<unsigned char>(BlendChannel(p[0], pen.blue, weight));
    p[1] = static_cast<unsigned char>(BlendChannel(p[1], pen.green, weight));
    p[2] = static_cast<unsigned char>(BlendChannel(p[2], pen.red, weight));
  }

  unsigned char* GetBits() const { return m_bits; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // Forgets the pixels without freeing them; the width and height stay.
  void Detach() { m_bits = nullptr; }

private:
  unsigned char* Bytes(int x, int y) const
  {
    // With rowLength 8, pixel (1, 2) starts at byte 2 * 8 + 1 * 3 = 19.
    return m_bits + static_cast<std::size_t>(y) * m_rowLength + static_cast<std::size_t>(x) * 3;
  }

  unsigned char* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::size_t m_rowLength = 0;
};

} // namespace Tessel::Graphics
