/*
 * Checks parameters that publish a scratch pad's pixel ranges and a joystick's axis switches.
 * Values go both ways: a write to the parameter is read back from the pad or the axis control, and
 * a change made directly on the control is read back from the parameter. The capture parameters
 * stand behind the pad and the stick, and in the second test they also show whether an axis really
 * moved.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/SNotificationCount.h"
#include "tests/widgets/ValueText.h"
#include "widgets/CGUIImageParamJoystick.h"
#include "widgets/ScratchPadPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using ScratchPadPublishedParams::ParamWrapper;

using Tessel::Testing::TextOf;

TEST(ScratchPadPublishedParams, PixelRangesReadAndWriteThePadsWholePixels)
{
  Objects::CCaptureParam x, y, z;
  CParamScratchPad pad(x, y, z);
  // Y starts at 25 while x and z stay at 40, so a parameter wired to the wrong axis shows in its
  // first reading.
  pad.SetYPixelRange(25);
  struct SCase
  {
    const char* name;
    std::unique_ptr<ParamWrapper> param;
    std::function<int()> range;
    float initially;
  };
  SCase cases[] = {
    {"pad.x_pixel_range", ScratchPadPublishedParams::MakeXPixelRange(pad, "pad.x_pixel_range"),
     [&] { return pad.GetXPixelRange(); }, 40.0f},
    {"pad.y_pixel_range", ScratchPadPublishedParams::MakeYPixelRange(pad, "pad.y_pixel_range"),
     [&] { return pad.GetYPixelRange(); }, 25.0f},
    {"pad.z_pixel_range", ScratchPadPublishedParams::MakeZPixelRange(pad, "pad.z_pixel_range"),
     [&] { return pad.GetZPixelRange(); }, 40.0f},
  };
  for (SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Objects::IConstParamInfo& info = c.param->GetInfo();
    EXPECT_EQ(std::string(c.name), info.GetName());
    EXPECT_EQ(1, info.GetType());
    EXPECT_EQ(0.0f, info.GetMin());
    EXPECT_EQ(2147483648.0f, info.GetMax());
    EXPECT_EQ(c.initially, c.param->GetValue());

    // The pad tells nobody: the parameter announces each write itself.
    Tessel::Testing::SNotificationCount changes(c.param->GetValueChangedEvent());
    // Fractions are cut towards zero (12.9 gives 12, -3.5 gives -3), and a negative range passes
    // although the info's minimum is 0. 2147483648 is one more than an int holds and must end at
    // INT_MAX, which as a float rounds back to 2147483648, so the read-back still matches.
    const struct
    {
      float written;
      int range;
    } rows[] = {{60.0f, 60}, {12.9f, 12}, {-3.5f, -3}, {2147483648.0f, INT_MAX}, {0.0f, 0}};
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.written);
      c.param->SetValue(row.written);
      EXPECT_EQ(row.range, c.range());
      EXPECT_EQ(static_cast<float>(row.range), c.param->GetValue());
    }
    EXPECT_EQ(5, changes.count);
    // Nobody else moved.
    c.param->SetValue(40.0f);
  }
  // Each case ends by writing 40, so y now holds 40 rather than its starting 25.
  EXPECT_EQ(40, pad.GetXPixelRange());
  EXPECT_EQ(40, pad.GetYPixelRange());
}

TEST(ScratchPadPublishedParams, AxisSwitchesFollowAndSetTheJoysticksControls)
{
  Objects::CCaptureParam x, y, z;
  CGUIImageParamJoystick stick(x, y, z);
  // As the builder leaves a joystick without y parameter.
  stick.GetYControl().SetEnabled(false);
  const auto xEnabled = ScratchPadPublishedParams::MakeAxisEnabled(stick.GetXControl(), "stick.x_enabled");
  // Made after the y control was disabled: its default is expected to be 0, like its value.
  const auto yEnabled = ScratchPadPublishedParams::MakeAxisEnabled(stick.GetYControl(), "stick.y_enabled");
  EXPECT_EQ(std::string("stick.y_enabled"), yEnabled->GetInfo().GetName());
  EXPECT_EQ(0, yEnabled->GetInfo().GetType());
  EXPECT_EQ("Off", TextOf(yEnabled->GetInfo(), 0.0f));
  EXPECT_EQ("On", TextOf(yEnabled->GetInfo(), 1.0f));
  EXPECT_EQ(1.0f, xEnabled->GetValue());
  EXPECT_EQ(0.0f, yEnabled->GetValue());
  EXPECT_EQ(0.0f, yEnabled->GetInfo().GetDefault());

  Tessel::Testing::SNotificationCount changes(xEnabled->GetValueChangedEvent());
  xEnabled->SetValue(0.0f);
  EXPECT_FALSE(stick.GetXControl().IsEnabled());
  stick.GetXControl().SetEnabled(true);
  EXPECT_EQ(1.0f, xEnabled->GetValue());
  xEnabled->SetValue(0.5f);
  // Three steps touch the switch but two notifications are expected: the write of 0, the control
  // enabled directly, and the write of 0.5, which leaves the axis on.
  EXPECT_EQ(2, changes.count);
  EXPECT_TRUE(stick.GetXControl().IsEnabled());

  // A disabled axis does not move.
  yEnabled->SetValue(0.0f);
  // With both maxima at 1, position 1 is value 1. The same move then tells the axes apart: x, left
  // on by the write of 0.5, reaches 1 and y stays at 0.
  x.GetParamInfo().SetMax(1.0f);
  y.GetParamInfo().SetMax(1.0f);
  stick.GetYControl().SetPosition(1.0f);
  stick.GetXControl().SetPosition(1.0f);
  EXPECT_EQ(0.0f, y.GetValue());
  EXPECT_EQ(1.0f, x.GetValue());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
