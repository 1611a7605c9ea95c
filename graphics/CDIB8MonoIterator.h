/*
 * Treats borrowed memory as grey pixels, one byte each, so a pen is the very byte that Write
 * stores. Blend mixes the pen into the stored grey, and no method checks coordinates.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/BlendChannel.h"
#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// Pixels of an 8-bit grey bitmap: one byte each, rows of rowLength bytes
// from the top. A colour becomes grey (r + 2g + b) >> 2.
class CDIB8MonoIterator
{
public:
  using Pen = std::uint8_t;
  static constexpr int kBitsPerPixel = 8;

  CDIB8MonoIterator() = default;
  CDIB8MonoIterator(void* bits, int width, int height, std::size_t rowLength)
    : m_bits(static_cast<unsigned char*>(bits)), m_width(width), m_height(height), m_rowLength(rowLength)
  {
  }

  // The weights add up to 4, so white stays (255 + 510 + 255) >> 2 = 255 and pure red becomes 63.
  // A grey from Read converts back to the same byte.
  static Pen MakePen(const CRGBColor& c) { return static_cast<Pen>((c.red + 2 * c.green + c.blue) >> 2); }

  CRGBColor Read(int x, int y) const
  {
    const std::uint8_t v = *Byte(x, y);
    return CRGBColor(v, v, v);
  }
  void Write(int x, int y, Pen pen) { *Byte(x, y) = pen; }
  void Blend(int x, int y, Pen pen, int weight)
  {
    std::uint8_t* p = Byte(x, y);
    *p = static_cast<std::uint8_t>(BlendChannel(*p, pen, weight));
  }

  unsigned char* GetBits() const { return m_bits; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // Drops the pointer without freeing the pixels; the dimensions stay.
  void Detach() { m_bits = nullptr; }

private:
  unsigned char* Byte(int x, int y) const { return m_bits + static_cast<std::size_t>(y) * m_rowLength + x; }

  unsigned char* m_bits = nullptr;
  int m_width = 0;
  int m_height = 0;
  std::size_t m_rowLength = 0;
};

} // namespace Tessel::Graphics
