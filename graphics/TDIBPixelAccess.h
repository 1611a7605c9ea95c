#pragma once

#include "graphics/IRGBPixelAccess.h"

namespace Tessel::Graphics {

// Pixel access through one of the four iterators. Points outside the bitmap
// read black and write nothing, so no caller can reach memory out of place.
template <typename It>
class TDIBPixelAccess : public IRGBPixelAccess
{
public:
  explicit TDIBPixelAccess(const It& pixels) : m_pixels(pixels) {}

  CRGBColor GetPixel(const Core::C2DPoint& p) const override
  {
    return Inside(p) ? m_pixels.Read(p.x, p.y) : CRGBColor();
  }

  void SetPixel(const Core::C2DPoint& p, const CRGBColor& color) override
  {
    if (Inside(p))
      m_pixels.Write(p.x, p.y, It::MakePen(color));
  }

private:
  bool Inside(const Core::C2DPoint& p) const
  {
    return m_pixels.GetBits() && p.x >= 0 && p.x < m_pixels.GetWidth() && p.y >= 0 && p.y < m_pixels.GetHeight();
  }

  It m_pixels;
};

} // namespace Tessel::Graphics
