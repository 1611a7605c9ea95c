/*
 * Checks what a control tells the host about its parameter: name, step count, default, the text
 * for a control value and the control value for a text. Expected values are worked out from the
 * fixture's parameter ranges with ToControlValue. Calls go mostly through the hosted instance; the
 * tests of unusable buffers call the control itself, to pass lengths and pointers of their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/HostLibrary/ControlValues.h"
#include "tests/rtas/TesselExt/RTASPlugin/AdapterFixture.h"

using namespace TesselExt::RTASPlugin;
using namespace TesselExt::RTASPlugin::Testing;
using Tessel::Platform::HostLibrary::kControlValueMax;
using Tessel::Platform::HostLibrary::kControlValueMin;
using Tessel::Platform::HostLibrary::ToControlValue;

TEST(CRTASPluginControlTest, AnswersTheHostFromTheParameterInfo)
{
  struct SCase
  {
    int32_t control;
    const char* name;
    int32_t steps;
    bool continuous;
    int32_t defaultValue;
    const char* defaultText;
  };
  // A continuous control reports -1 steps, and a stepped one counts both ends of its range, so 0
  // to 32 gives 33. The output's name gains an "OUT:" prefix. The fixed parameter has an empty
  // range: its control value is the minimum, yet its text still shows the 5 it stands for.
  const SCase cases[] = {
    {kGainControl, "Gain", -1, true, ToControlValue(0.0, -20.0, 20.0), "+0.0 dB"},
    {kStagesControl, "Stages", 33, false, ToControlValue(4.0, 0.0, 32.0), "4"},
    {kShapeControl, "Shape", 2, false, kControlValueMin, "Sine"},
    {kFixedControl, "Fixed", -1, true, kControlValueMin, "5.00"},
    {kToggleControl, "Toggle", 2, false, kControlValueMax, "1"},
    {kLevelControl, "OUT:Level", -1, true, kControlValueMin, "0.00"},
  };
  SAdapterFixture fixture;
  ASSERT_EQ(fixture.instance->GetControlCount(), kInputCount + kOutputCount);
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto* control = fixture.instance->GetControl(c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ControlNumber(), c.control);
    EXPECT_EQ(fixture.instance->GetControlName(c.control, 32), c.name);
    EXPECT_EQ(control->CountSteps(), c.steps);
    EXPECT_EQ(control->IsContinuousControl(), c.continuous);
    EXPECT_EQ(control->DefaultControlValue(), c.defaultValue);
    // The library starts each control at its default.
    EXPECT_EQ(fixture.instance->GetControlValue(c.control), c.defaultValue);
    EXPECT_EQ(fixture.instance->GetControlValueText(c.control, c.defaultValue, 32), c.defaultText);
    EXPECT_TRUE(control->IsAutomatable());
  }
}

TEST(CRTASPluginControlTest, TextsAreCutToTheHostBuffer)
{
  SAdapterFixture fixture;
  // The length includes the terminating zero. A length of 8 leaves seven characters of
  // "OUT:Level", and a length of 1 has room for the terminator alone, which reads back as an empty
  // name.
  EXPECT_EQ(fixture.instance->GetControlName(kLevelControl, 8), "OUT:Lev");
  EXPECT_EQ(fixture.instance->GetControlName(kLevelControl, 1), "");
  EXPECT_EQ(fixture.instance->GetControlName(kGainControl, 4), "Gai");
  EXPECT_EQ(fixture.instance->GetControlValueText(kShapeControl, kControlValueMax, 5), "Tria");
  EXPECT_EQ(fixture.instance->GetControlValueText(kGainControl, kControlValueMax, 6), "+20.0");

  // Buffers of no length, or none at all, receive nothing.
  const auto* control = fixture.instance->GetControl(kLevelControl);
  for (int32_t length : {0, -1, -100})
  {
    SCOPED_TRACE(length);
    // Filled with a visible character so that even a lone terminator written into it would show.
    // The check below passes the size explicitly because the buffer holds no terminator.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    control->ControlName(buffer, length);
    control->ControlValueText(kControlValueMax, buffer, length);
    EXPECT_EQ(std::string(buffer, sizeof(buffer)), "xxxx");
  }
  // There is no result to compare here; the calls only have to return without writing through the
  // null pointer.
  control->ControlName(nullptr, 16);
  control->ControlValueText(0, nullptr, 16);
}

TEST(CRTASPluginControlTest, ReadsTheLeadingNumberOfATextElseTheDefault)
{
  struct SCase
  {
    int32_t control;
    const char* text;
    int32_t expected;
  };
  // A leading blank and a trailing unit don't disturb the number, and a number outside the range
  // is clamped, so 100 on a gain that ends at 20 gives the maximum. Text without a leading number,
  // the empty one included, gives the parameter's default: 0 for the gain, 4 for the stages.
  const SCase cases[] = {
    {kGainControl, "-5 dB", ToControlValue(-5.0, -20.0, 20.0)},
    {kGainControl, " 2.5", ToControlValue(2.5, -20.0, 20.0)},
    {kGainControl, "100", kControlValueMax},
    {kGainControl, "dB", ToControlValue(0.0, -20.0, 20.0)},
    {kGainControl, "", ToControlValue(0.0, -20.0, 20.0)},
    {kStagesControl, "abc", ToControlValue(4.0, 0.0, 32.0)},
    {kLevelControl, "3", kControlValueMax},
    {kFixedControl, "5", kControlValueMin},
  };
  SAdapterFixture fixture;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.text);
    int32_t value = 0;
    // Success is required for the unreadable texts too, since falling back to the default counts
    // as an answer.
    ASSERT_TRUE(fixture.instance->TextToControlValue(c.control, c.text, value));
    EXPECT_EQ(value, c.expected);
  }
}
