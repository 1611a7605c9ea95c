#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "graphics/CHSVColorGradient.h"

using namespace Tessel::Graphics;

namespace {

CRGBColor Bytes(const CHSVColorGradient& gradient, float t)
{
  CRGBColor color;
  gradient.GetColorBytes(t, color.red, color.green, color.blue);
  return color;
}

std::string Text(const CRGBColor& c)
{
  return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

} // namespace

TEST(CHSVColorGradient, ConvertsToHSVWithTiesTakenInTheOrderRedGreenBlue)
{
  struct Row
  {
    CRGBColor color;
    float hue, saturation, value;
  };
  const Row rows[] = {
    {{0, 0, 0}, 0.0f, 0.0f, 0.0f},           {{128, 128, 128}, 0.0f, 0.0f, 128.0f},
    {{255, 0, 0}, 0.0f, 1.0f, 255.0f},       {{255, 255, 0}, 1.0f, 1.0f, 255.0f},
    {{0, 255, 0}, 2.0f, 1.0f, 255.0f},       {{0, 255, 255}, 3.0f, 1.0f, 255.0f},
    {{0, 0, 255}, 4.0f, 1.0f, 255.0f},       {{255, 0, 255}, 5.0f, 1.0f, 255.0f},
    {{255, 0, 51}, 5.8f, 1.0f, 255.0f},      {{100, 50, 0}, 0.5f, 1.0f, 100.0f},
    {{200, 100, 100}, 0.0f, 0.5f, 200.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Text(row.color));
    const CHSVColorGradient::HSV hsv = CHSVColorGradient::ToHSV(row.color);
    EXPECT_FLOAT_EQ(row.hue, hsv.hue);
    EXPECT_FLOAT_EQ(row.saturation, hsv.saturation);
    EXPECT_FLOAT_EQ(row.value, hsv.value);
  }
}

TEST(CHSVColorGradient, InterpolatesHueSaturationAndValueStraight)
{
  struct Row
  {
    CRGBColor start, end;
    float t;
    CRGBColor expected;
  };
  const Row rows[] = {
    // Black to white by default; 127.5 truncates.
    {{0, 0, 0}, {255, 255, 255}, 0.5f, {127, 127, 127}},
    {{0, 0, 0}, {255, 255, 255}, 0.0f, {0, 0, 0}},
    {{0, 0, 0}, {255, 255, 255}, 1.0f, {255, 255, 255}},
    // Red (hue 0) to blue (hue 4) passes green, not magenta.
    {{255, 0, 0}, {0, 0, 255}, 0.5f, {0, 255, 0}},
    {{255, 0, 0}, {0, 0, 255}, 0.25f, {255, 255, 0}},
    {{255, 0, 0}, {0, 0, 255}, 0.75f, {0, 255, 255}},
    // Red to magenta goes the long way, through cyan.
    {{255, 0, 0}, {255, 0, 255}, 0.6f, {0, 255, 255}},
    // A grey end keeps hue 0: only saturation and value change.
    {{255, 0, 0}, {128, 128, 128}, 0.5f, {191, 95, 95}},
    // Within a sextant: hue 4.5 between blue and magenta.
    {{0, 0, 255}, {255, 0, 255}, 0.5f, {127, 0, 255}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(Text(row.start) + " to " + Text(row.end) + " at " + std::to_string(row.t));
    CHSVColorGradient gradient;
    gradient.SetStartColor(row.start);
    gradient.SetEndColor(row.end);
    EXPECT_EQ(Text(row.expected), Text(Bytes(gradient, row.t)));
    float r = -1.0f;
    float g = -1.0f;
    float b = -1.0f;
    gradient.GetColor(row.t, r, g, b);
    EXPECT_NEAR(row.expected.red / 255.0f, r, 1.0f / 255.0f);
    EXPECT_NEAR(row.expected.green / 255.0f, g, 1.0f / 255.0f);
    EXPECT_NEAR(row.expected.blue / 255.0f, b, 1.0f / 255.0f);
  }
  const CHSVColorGradient initial;
  EXPECT_EQ("127 127 127", Text(Bytes(initial, 0.5f)));
}

TEST(CHSVColorGradient, AHueOffTheCircleLeavesTheOutputAsItWas)
{
  // Red (0) to magenta (5): t = 1.2 gives hue 6, t = -0.1 hue -0.5 (still
  // the first sextant by truncation), t = -0.4 hue -2.
  CHSVColorGradient gradient;
  gradient.SetStartColor(CRGBColor(255, 0, 0));
  gradient.SetEndColor(CRGBColor(255, 0, 255));
  const float untouched[] = {1.2f, -0.4f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN()};
  for (float t : untouched) {
    SCOPED_TRACE(t);
    CRGBColor color(1, 2, 3);
    gradient.GetColorBytes(t, color.red, color.green, color.blue);
    EXPECT_EQ("1 2 3", Text(color));
    float r = 0.25f;
    float g = 0.5f;
    float b = 0.75f;
    gradient.GetColor(t, r, g, b);
    EXPECT_EQ(0.25f, r);
    EXPECT_EQ(0.5f, g);
    EXPECT_EQ(0.75f, b);
  }
  // Hue -0.5 in the first sextant: green = p + q * h goes below 0; its
  // truncated low byte wraps, as stored bytes always did.
  CRGBColor color(1, 2, 3);
  gradient.GetColorBytes(-0.1f, color.red, color.green, color.blue);
  EXPECT_EQ(255, color.red);
  EXPECT_EQ(129, color.green);
  EXPECT_EQ(0, color.blue);

  // Grey gradients extrapolate their value and keep its low byte, without
  // undefined conversions for huge positions.
  CHSVColorGradient grey;
  EXPECT_EQ("254 254 254", Text(Bytes(grey, 2.0f)));
  EXPECT_EQ("0 0 0", Text(Bytes(grey, 1e30f)));
}
