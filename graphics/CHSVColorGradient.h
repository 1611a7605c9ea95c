#pragma once

#include <cstdint>

#include "graphics/CRGBColor.h"

namespace Tessel::Graphics {

// A two-colour gradient interpolated in HSV: colour maps, colour scales and
// coloured surfaces turn a normalised position into a colour with it. Black
// to white at first.
//
// The hue is a number in [0, 6) (sextants of the colour circle) and is
// interpolated straight between the two ends, never the shorter way across
// 0: red to magenta passes yellow, green, cyan and blue. Positions outside
// 0..1 extrapolate; a hue that leaves the circle leaves the output as the
// caller passed it in. All arithmetic is single precision.
//
// Threads: a value type; whoever owns it.
class CHSVColorGradient
{
public:
  CHSVColorGradient() = default;

  void SetStartColor(const CRGBColor& color);
  void SetEndColor(const CRGBColor& color);

  // Components in 0..1.
  void GetColor(float t, float& red, float& green, float& blue) const;
  // Components truncated to integers, of which the low byte is kept.
  void GetColorBytes(float t, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue) const;

  // The HSV triple of a colour: hue in [0, 6), saturation 0..1, value 0..255.
  struct HSV
  {
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
  };
  static HSV ToHSV(const CRGBColor& color);

private:
  // The colour at t with the value still in 0..255 scaled by valueScale;
  // false, with nothing written, when the hue lies outside the circle.
  bool Interpolate(float t, float valueScale, float& red, float& green, float& blue) const;

  HSV m_start;
  HSV m_end{0.0f, 0.0f, 255.0f};
};

} // namespace Tessel::Graphics
