/*
 * Checks the functions that translate between MIDI control changes and parameter values by way of
 * a setting with an enabled flag, channel, number, range and curve. Incoming bytes are decoded,
 * matched against the setting and mapped to a parameter value; outgoing values are mapped to 0 to
 * 127 and packed into message bytes. The tables take these steps one at a time, and two tests
 * chain them. Expected values for curved cases come from the same response curves, so they test
 * the mapping around a curve and not its shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/MIDICCMapping.h"
#include "datamodel/Objects/CParamInfo.h"
#include "math/ResponseCurves.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::Plugin;
using Tessel::DataModel::Objects::EParamValueCurve;

namespace {

// Cases pass values outside the usual ranges on purpose, such as channel -5, number 200 or a NaN
// range end, which the mapping functions have to cope with.
CMIDICCSetting MakeSetting(bool enabled, int channel, int number, float min, float max,
                           EParamValueCurve curve = Tessel::DataModel::Objects::kParamValueCurveLinear)
{
  CMIDICCSetting setting;
  setting.SetEnabled(enabled);
  setting.SetChannel(channel);
  setting.SetNumber(number);
  setting.SetMin(min);
  setting.SetMax(max);
  setting.SetCurve(curve);
  return setting;
}

// The call fills both pointers, and only the forward curve is used. It is dereferenced unchecked,
// so the kind must be one the call knows.
float Curve(EParamValueCurve kind, float x)
{
  const Tessel::Math::IFunction* curve = nullptr;
  const Tessel::Math::IFunction* inverse = nullptr;
  Tessel::Math::GetResponseCurveFunctions(kind, curve, inverse);
  return curve->Evaluate(x);
}

} // namespace

TEST(MIDICCMapping, DecodesControlChangesOnly)
{
  struct Case
  {
    unsigned char status, data1, data2;
    bool isControlChange;
    int channel, number, value;
  };
  // The upper half of the status byte has to be 0xB, and the lower half plus one is the channel:
  // 0xB3 gives 4. Data bytes keep their low seven bits, so 0xFF becomes 127 and 0x80 becomes 0.
  const Case cases[] = {
    {0xB0, 7, 100, true, 1, 7, 100},   {0xBF, 127, 0, true, 16, 127, 0}, {0xB3, 0xFF, 0x80, true, 4, 127, 0},
    {0xAF, 7, 100, false, 0, 0, 0},    {0xC0, 7, 100, false, 0, 0, 0},   {0x90, 60, 100, false, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    // Rejected messages expect 0 everywhere, so a decoder that wrote a channel before rejecting
    // would show.
    int channel = 0, number = 0, value = 0;
    EXPECT_EQ(c.isControlChange, DecodeMIDIControlChange(c.status, c.data1, c.data2, channel, number, value))
      << int(c.status);
    EXPECT_EQ(c.channel, channel) << int(c.status);
    EXPECT_EQ(c.number, number) << int(c.status);
    EXPECT_EQ(c.value, value) << int(c.status);
  }
}

TEST(MIDICCMapping, AnInputDrivesItsParameterOnlyWhenEnabledOnItsChannelAndController)
{
  struct Case
  {
    bool enabled;
    int settingChannel, settingNumber;
    int channel, number;
    bool matches;
  };
  // Setting channel 0 listens on every channel, while 17 and -1 match none. The last case shows
  // that the number is not cut to seven bits: 200 would become 72 and match.
  const Case cases[] = {
    {true, 0, 7, 1, 7, true},    {true, 0, 7, 16, 7, true},  {true, 3, 7, 3, 7, true},
    {true, 3, 7, 4, 7, false},   {true, 0, 7, 1, 8, false},  {false, 0, 7, 1, 7, false},
    {true, 17, 7, 1, 7, false},  {true, -1, 7, 1, 7, false}, {true, 1, 200, 1, 72, false},
  };
  for (const Case& c : cases)
  {
    const CMIDICCSetting setting = MakeSetting(c.enabled, c.settingChannel, c.settingNumber, 0.0f, 1.0f);
    EXPECT_EQ(c.matches, MatchesMIDICCInput(setting, c.channel, c.number))
      << c.enabled << " " << c.settingChannel << "/" << c.settingNumber << " <- " << c.channel << "/" << c.number;
  }
}

TEST(MIDICCMapping, InputValuesSweepTheRangeThroughTheCurve)
{
  struct Case
  {
    float min, max;
    EParamValueCurve curve;
    int value;
    float expected;
  };
  using namespace Tessel::DataModel::Objects;
  // The value is scaled by 0.007874016, about 1/127, shaped by the curve and spread from min to
  // max: 64 in -20 to 20 gives about 0.157. A max below min runs the sweep backwards, and equal
  // ends give that one value whatever the curve.
  const Case cases[] = {
    {0.0f, 100.0f, kParamValueCurveLinear, 0, 0.0f},
    {0.0f, 100.0f, kParamValueCurveLinear, 127, 100.0f},
    {-20.0f, 20.0f, kParamValueCurveLinear, 64, -20.0f + 40.0f * 64 * 0.007874016f},
    {10.0f, -10.0f, kParamValueCurveLinear, 127, -10.0f},
    {5.0f, 5.0f, kParamValueCurveExp3, 90, 5.0f},
    {0.0f, 2.0f, kParamValueCurveSquare, 64, 2.0f * Curve(kParamValueCurveSquare, 64 * 0.007874016f)},
    {1.0f, 3.0f, kParamValueCurveLog3, 32, 1.0f + 2.0f * Curve(kParamValueCurveLog3, 32 * 0.007874016f)},
  };
  for (const Case& c : cases)
  {
    const CMIDICCSetting setting = MakeSetting(true, 1, 1, c.min, c.max, c.curve);
    EXPECT_FLOAT_EQ(c.expected, MapMIDICCInputValue(setting, c.value))
      << c.min << ".." << c.max << " curve " << c.curve << " value " << c.value;
  }
  // The curves differ from the identity, or the table above proves little.
  EXPECT_GT(std::fabs(Curve(kParamValueCurveSquare, 0.5f) - 0.5f), 0.05f);
}

// Whatever a setting holds, what it writes to its parameter, and what it
// keeps once limited, lies within the parameter's range (here 0 to 100).
TEST(MIDICCMapping, MappingsStayWithinTheirParametersRange)
{
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Tessel::DataModel::Objects::CParamInfo info(2, 0.0f, 100.0f, 50.0f, "Rate");
  struct Case
  {
    float min, max;
    int value;
    float written;
    float limitedMin, limitedMax;
  };
  // The result is limited, not the ends beforehand: 64 in -1000 to 1000 gives about 7.87, where
  // ends limited first would give about 50.4. Infinite ends add up to NaN. Limiting the setting
  // itself turns NaN ends into the full range and keeps a reversed range reversed, as 150 to -50
  // becomes 100 to 0.
  const Case cases[] = {
    {0.0f, 1e30f, 127, 100.0f, 0.0f, 100.0f},
    {-1000.0f, 1000.0f, 0, 0.0f, 0.0f, 100.0f},
    {-1000.0f, 1000.0f, 64, -1000.0f + 2000.0f * 64 * 0.007874016f, 0.0f, 100.0f},
    {-kInf, kInf, 127, kNaN, 0.0f, 100.0f},
    {80.0f, 20.0f, 127, 20.0f, 80.0f, 20.0f},
    {150.0f, -50.0f, 0, 100.0f, 100.0f, 0.0f},
    {kNaN, kNaN, 127, kNaN, 0.0f, 100.0f},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " value " << c.value);
    CMIDICCSetting setting = MakeSetting(true, 1, 1, c.min, c.max);
    const float written = MapMIDICCInputValue(setting, c.value, info);
    // NaN equals nothing, not even itself, so it needs a check of its own.
    if (std::isnan(c.written))
      EXPECT_TRUE(std::isnan(written)) << "a parameter ignores NaN";
    else
      EXPECT_FLOAT_EQ(c.written, written);
    // Comes after the mapping, because it changes the ends that the mapping reads.
    LimitMIDICCInputRange(setting, info);
    EXPECT_EQ(c.limitedMin, setting.GetMin());
    EXPECT_EQ(c.limitedMax, setting.GetMax());
  }
}

TEST(MIDICCMapping, OutputValuesAreLimitedRoundedAndShapedByTheCurve)
{
  using namespace Tessel::DataModel::Objects;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case
  {
    float min, max;
    EParamValueCurve curve;
    float value;
    int expected;
  };
  // Half the range gives 0.5 x 127 + 0.5 = 64 once the fraction is dropped. With equal ends the
  // results fit a range one wide: 5.5 lies half a unit above 5 and gives 64, and 9 is limited to
  // 127. NaN, as a value or as an end, gives 0.
  const Case cases[] = {
    {0.0f, 100.0f, kParamValueCurveLinear, 0.0f, 0},
    {0.0f, 100.0f, kParamValueCurveLinear, 100.0f, 127},
    {0.0f, 100.0f, kParamValueCurveLinear, 50.0f, 64},
    {0.0f, 100.0f, kParamValueCurveLinear, -30.0f, 0},
    {0.0f, 100.0f, kParamValueCurveLinear, 1000.0f, 127},
    {0.0f, 100.0f, kParamValueCurveLinear, nan, 0},
    {0.0f, 100.0f, kParamValueCurveLinear, infinity, 127},
    {0.0f, 100.0f, kParamValueCurveLinear, -infinity, 0},
    {10.0f, -10.0f, kParamValueCurveLinear, -10.0f, 127},
    {10.0f, -10.0f, kParamValueCurveLinear, 10.0f, 0},
    {5.0f, 5.0f, kParamValueCurveLinear, 5.0f, 0},
    {5.0f, 5.0f, kParamValueCurveLinear, 5.5f, 64},
    {5.0f, 5.0f, kParamValueCurveLinear, 9.0f, 127},
    {nan, 1.0f, kParamValueCurveLinear, 0.5f, 0},
    {0.0f, 1.0f, kParamValueCurveSquare, 0.5f, static_cast<int>(Curve(kParamValueCurveSquare, 0.5f) * 127 + 0.5f)},
    {0.0f, 1.0f, kParamValueCurveLog1, 0.25f, static_cast<int>(Curve(kParamValueCurveLog1, 0.25f) * 127 + 0.5f)},
  };
  for (const Case& c : cases)
  {
    const CMIDICCSetting setting = MakeSetting(true, 1, 1, c.min, c.max, c.curve);
    EXPECT_EQ(c.expected, MapMIDICCOutputValue(setting, c.value))
      << c.min << ".." << c.max << " curve " << c.curve << " value " << c.value;
  }
}

TEST(MIDICCMapping, LinearMappingsGoBothWaysWithoutLoss)
{
  const float ranges[][2] = {{0.0f, 1.0f}, {-24.0f, 24.0f}, {20.0f, 20000.0f}, {1.0f, -1.0f}};
  for (const auto& range : ranges)
  {
    const CMIDICCSetting setting = MakeSetting(true, 1, 1, range[0], range[1]);
    // Rounding to the nearest step on the way out absorbs small float errors; cutting the fraction
    // off could turn a 64 into 63.
    for (int value = 0; value <= 127; ++value)
      EXPECT_EQ(value, MapMIDICCOutputValue(setting, MapMIDICCInputValue(setting, value)))
        << range[0] << ".." << range[1];
  }
}

TEST(MIDICCMapping, OnlyValidChannelsAndControllersAreSent)
{
  struct Case
  {
    bool enabled;
    int channel, number;
    bool sent;
    unsigned char status, data1;
  };
  // Channel 10 is sent as 0xB0 + 9 = 0xB9. Channel 0, which accepts any channel on input, names no
  // single one to send on, so nothing is sent.
  const Case cases[] = {
    {true, 1, 0, true, 0xB0, 0},     {true, 16, 127, true, 0xBF, 127}, {true, 10, 74, true, 0xB9, 74},
    {false, 1, 0, false, 0, 0},      {true, 0, 7, false, 0, 0},        {true, 17, 7, false, 0, 0},
    {true, -5, 7, false, 0, 0},      {true, 1, 128, false, 0, 0},      {true, 1, -1, false, 0, 0},
  };
  for (const Case& c : cases)
  {
    const CMIDICCSetting setting = MakeSetting(c.enabled, c.channel, c.number, 0.0f, 1.0f);
    unsigned char status = 0, data1 = 0, data2 = 0;
    // The value 1 is the top of the range, hence the 127 expected in data2 of a sent message.
    EXPECT_EQ(c.sent, GetMIDICCOutputMessage(setting, 1.0f, status, data1, data2))
      << c.enabled << " " << c.channel << "/" << c.number;
    EXPECT_EQ(c.status, status) << c.channel << "/" << c.number;
    EXPECT_EQ(c.data1, data1) << c.channel << "/" << c.number;
    EXPECT_EQ(c.sent ? 127 : 0, data2) << c.channel << "/" << c.number;
  }
}

TEST(MIDICCMapping, AllocatesNothing)
{
  const CMIDICCSetting setting = MakeSetting(true, 2, 5, -1.0f, 1.0f, Tessel::DataModel::Objects::kParamValueCurveExp);
  // Called once before counting, so that anything set up on first use is not counted.
  MapMIDICCOutputValue(setting, 0.0f);

  Tessel::Testing::CAllocationCounter allocations;
  int sum = 0;
  for (int value = 0; value <= 127; ++value)
  {
    int channel = 0, number = 0, decoded = 0;
    // 0xB1 with data byte 5 is channel 2, number 5, just what the setting listens to, so the
    // mapping branch below runs.
    DecodeMIDIControlChange(0xB1, 5, static_cast<unsigned char>(value), channel, number, decoded);
    if (MatchesMIDICCInput(setting, channel, number))
      sum += MapMIDICCOutputValue(setting, MapMIDICCInputValue(setting, decoded));
    unsigned char status = 0, data1 = 0, data2 = 0;
    sum += GetMIDICCOutputMessage(setting, 0.5f, status, data1, data2) ? data2 : 0;
  }
  EXPECT_EQ(0u, allocations.GetCount());
  // Shows that the loop really mapped values; with no match and no message the count of 0 would
  // prove nothing.
  EXPECT_GT(sum, 0);
}
