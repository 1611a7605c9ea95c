/*
 * Checks an on/off control's default value, the texts of its two states and the reading of a text
 * back into a control value. Controls with opposite defaults and different state texts show which
 * results follow the constructor arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/FourCharCode.h"

using namespace Tessel::Platform::HostLibrary;

namespace {

std::string ValueText(const CPluginControl& control, int32_t value)
{
  char buffer[16];
  control.ControlValueText(value, buffer, sizeof(buffer));
  return buffer;
}

} // namespace

TEST(CPluginControl_OnOff, IsOnAtTheLargestControlValueAndOffAtTheSmallest)
{
  const CPluginControl_OnOff off(FourCharCode("bypa"), "Bypass\nByp", false, true);
  const CPluginControl_OnOff on(FourCharCode("bypa"), "Bypass\nByp", true, false, "Dry", "Wet");
  EXPECT_EQ(2147483647, CPluginControl_OnOff::kOn);
  // Written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(-2147483647 - 1, CPluginControl_OnOff::kOff);
  EXPECT_EQ(CPluginControl_OnOff::kOff, off.DefaultControlValue());
  EXPECT_EQ(CPluginControl_OnOff::kOn, on.DefaultControlValue());
  EXPECT_EQ(FourCharCode("bypa"), off.GetControlID());
  EXPECT_EQ(2, off.CountSteps());
  EXPECT_FALSE(off.IsContinuousControl());
  EXPECT_TRUE(off.IsAutomatable());
  EXPECT_FALSE(on.IsAutomatable());

  EXPECT_EQ("off", ValueText(off, CPluginControl_OnOff::kOff));
  EXPECT_EQ("on", ValueText(off, CPluginControl_OnOff::kOn));
  // Values between the ends have a state too: 1 already reads as on, while 0 is still off.
  EXPECT_EQ("on", ValueText(off, 1));
  EXPECT_EQ("off", ValueText(off, 0));
  EXPECT_EQ("Dry", ValueText(on, CPluginControl_OnOff::kOff));
  EXPECT_EQ("Wet", ValueText(on, CPluginControl_OnOff::kOn));
}

TEST(CPluginControl_OnOff, ReadsItsStateTextsNumbersAndNothingElse)
{
  const CPluginControl_OnOff control(0, "Bypass", true, true, "Dry", "Wet");
  struct Case
  {
    const char* text;
    int32_t expected;
  };
  // Letter case is ignored, and a number is on when positive, so "-3" gives off. The control is on
  // by default, which is what unreadable, empty and null texts fall back to.
  const Case cases[] = {
    {"Wet", CPluginControl_OnOff::kOn},     {"wET", CPluginControl_OnOff::kOn},
    {"dry", CPluginControl_OnOff::kOff},    {"1", CPluginControl_OnOff::kOn},
    {"0", CPluginControl_OnOff::kOff},      {"-3", CPluginControl_OnOff::kOff},
    {"maybe", CPluginControl_OnOff::kOn},   {"1x", CPluginControl_OnOff::kOn},
    {"", CPluginControl_OnOff::kOn},        {nullptr, CPluginControl_OnOff::kOn},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, control.TextToControlValue(c.text)) << (c.text != nullptr ? c.text : "null");
  // The same unreadable text now gives off, so the fallback is the default and not a fixed state.
  const CPluginControl_OnOff offByDefault(0, "Bypass", false, true);
  EXPECT_EQ(CPluginControl_OnOff::kOff, offByDefault.TextToControlValue("maybe"));
}
