/*
 * Checks the mapping of a parameter range onto the int32_t control range, the way back, and the
 * channel count of each format code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/HostLibrary/ChannelFormats.h"
#include "platform/HostLibrary/ControlValues.h"

using namespace Tessel::Platform::HostLibrary;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(ControlValues, MapTheParameterRangeOntoTheWholeControlRange)
{
  struct Case
  {
    const char* name;
    double value;
    double min;
    double max;
    int32_t expected;
  };
  // The middle of -2147483648 to 2147483647 is -0.5, which rounds up to 0; 15 in 10 to 20 is the
  // same middle. In the reversed range 0.0 equals max and so maps to the largest value.
  const Case cases[] = {
    {"min", 0.0, 0.0, 1.0, kControlValueMin},
    {"max", 1.0, 0.0, 1.0, kControlValueMax},
    {"middle rounds half up", 0.5, 0.0, 1.0, 0},
    {"above max is clamped", 2.0, 0.0, 1.0, kControlValueMax},
    {"below min is clamped", -1.0, 0.0, 1.0, kControlValueMin},
    {"offset range", 15.0, 10.0, 20.0, 0},
    {"reversed range", 0.0, 1.0, 0.0, kControlValueMax},
    {"NaN counts as min", kNaN, 0.0, 1.0, kControlValueMin},
    {"empty range", 5.0, 5.0, 5.0, kControlValueMin},
    {"NaN bound", 0.5, kNaN, 1.0, kControlValueMin},
    {"infinite bounds", 0.0, -kInfinity, kInfinity, kControlValueMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, ToControlValue(c.value, c.min, c.max)) << c.name;
}

TEST(ControlValues, ReadBackEveryStepOfAnIntegerRangeAndBothEnds)
{
  // One control step is 32 / 2^32, about 7.5e-9, so the tolerance is far wider than the rounding.
  for (int step = 0; step <= 32; ++step)
    EXPECT_NEAR(step, FromControlValue(ToControlValue(step, 0.0, 32.0), 0.0, 32.0), 1e-6) << step;
  EXPECT_EQ(-3.0, FromControlValue(kControlValueMin, -3.0, 7.0));
  EXPECT_EQ(7.0, FromControlValue(kControlValueMax, -3.0, 7.0));
  // An empty range has one value to give, whatever the control value.
  EXPECT_EQ(5.0, FromControlValue(123, 5.0, 5.0));
}

TEST(ChannelFormats, GiveTheirChannelCountsAndNoneForUnknownCodes)
{
  // Indexed by format code: a code added up to kChannelFormat7_1 needs its entry here, or the loop
  // reads past the array.
  const int32_t expected[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
  for (int32_t format = 0; format <= kChannelFormat7_1; ++format)
    EXPECT_EQ(expected[format], ChannelCountOfFormat(format)) << format;
  EXPECT_EQ(0, ChannelCountOfFormat(kChannelFormatNone));
  EXPECT_EQ(0, ChannelCountOfFormat(11));
}
