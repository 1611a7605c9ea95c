#include "graphics/CHSVColorGradient.h"

#include <algorithm>
#include <cstdint>

namespace Tessel::Graphics {

namespace {

// Truncation to an integer whose low byte is kept, defined for every float:
// beyond int64's range (and for NaN) the result is 0.
std::uint8_t LowByte(float value)
{
  constexpr float limit = 9.2e18f;
  if (!(value > -limit && value < limit))
    return 0;
  return static_cast<std::uint8_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

} // namespace

CHSVColorGradient::HSV CHSVColorGradient::ToHSV(const CRGBColor& color)
{
  const float r = color.red;
  const float g = color.green;
  const float b = color.blue;
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  HSV hsv;
  if (max == 0.0f)
    return hsv;
  hsv.value = max;
  const float d = max - min;
  hsv.saturation = d / max;
  if (d == 0.0f)
    return hsv;
  // Ties go to red, then green.
  if (r == max)
    hsv.hue = (g - b) / d;
  else if (g == max)
    hsv.hue = (b - r) / d + 2.0f;
  else
    hsv.hue = (r - g) / d + 4.0f;
  if (hsv.hue < 0.0f)
    hsv.hue += 6.0f;
  return hsv;
}

void CHSVColorGradient::SetStartColor(const CRGBColor& color)
{
  m_start = ToHSV(color);
}

void CHSVColorGradient::SetEndColor(const CRGBColor& color)
{
  m_end = ToHSV(color);
}

bool CHSVColorGradient::Interpolate(float t, float valueScale, float& red, float& green, float& blue) const
{
  const float h = m_start.hue + (m_end.hue - m_start.hue) * t;
  const float s = m_start.saturation + (m_end.saturation - m_start.saturation) * t;
  const float v = (m_start.value + (m_end.value - m_start.value) * t) * valueScale;
  if (s == 0.0f) {
    red = green = blue = v;
    return true;
  }
  // The sextant is the hue truncated toward zero, so (-1, 0) still counts
  // as the first; anything off the circle (NaN too) writes nothing.
  if (!(h > -1.0f && h < 6.0f))
    return false;
  const float p = (1.0f - s) * v;
  const float q = v - p;
  switch (static_cast<int>(h)) {
    case 0: red = v; green = p + q * h; blue = p; break;
    case 1: red = p + q * (2.0f - h); green = v; blue = p; break;
    case 2: red = p; green = v; blue = p + q * (h - 2.0f); break;
    case 3: red = p; green = p + q * (4.0f - h); blue = v; break;
    case 4: red = p + q * (h - 4.0f); green = p; blue = v; break;
    default: red = v; green = p; blue = p + q * (6.0f - h); break;
  }
  return true;
}

void CHSVColorGradient::GetColor(float t, float& red, float& green, float& blue) const
{
  Interpolate(t, 1.0f / 255.0f, red, green, blue);
}

void CHSVColorGradient::GetColorBytes(float t, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const
{
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  if (!Interpolate(t, 1.0f, r, g, b))
    return;
  red = LowByte(r);
  green = LowByte(g);
  blue = LowByte(b);
}

} // namespace Tessel::Graphics
