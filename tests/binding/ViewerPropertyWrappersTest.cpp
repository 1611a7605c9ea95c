/*
 * Checks the parameter wrappers made over a control, a viewer and a viewer configuration: writes
 * to a wrapper must reach the wrapped object, and changes or gestures of that object must be heard
 * through the wrapper. The tests share a rig of one parameter with a control on it, attach a log
 * to the wrapper's events and compare the text taken from the log after a step.
 */
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "binding/ViewerPropertyWrappers.h"
#include "datamodel/Controls/CParamViewer.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "tests/binding/CaptureValueWrapperFixtures.h"

namespace Tessel::DataModel::Testing {
namespace {

using Objects::CParamInfo;
using PublishedProperties::ConstParamWrapper;
using PublishedProperties::ParamWrapper;

struct SControlRig
{
  SControlRig()
  {
    // With the maximum at 10, the value 4 sits at position 0.4, so a check can't confuse value and
    // position.
    param.GetParamInfo().SetMax(10.0f);
    param.SetValue(4.0f);
  }
  Objects::CCaptureParam param;
  // The control is bound to param, so param must be declared first: it is then built before the
  // control and destroyed after it.
  Controls::CParamControl control{param};
};

TEST(ViewerPropertyWrappers, TheControlValueIsTheControlsPositionAndGesture)
{
  SControlRig rig;
  const std::unique_ptr<ParamWrapper> value(PublishedProperties::MakeControlValueParam(rig.control, CParamInfo()));
  std::string log;
  CWrapperLog listener(*value, *value, log);

  EXPECT_FLOAT_EQ(value->GetValue(), 0.4f);
  // The control's own events, each heard once.
  value->BeginCapture();
  value->BeginCapture();
  EXPECT_TRUE(rig.control.IsCaptured());
  EXPECT_TRUE(rig.param.IsCaptured());
  // The wrapper takes a position: 0.5 of the range up to 10 stores 5 in the parameter.
  value->SetValue(0.5f);
  EXPECT_FLOAT_EQ(rig.param.GetValue(), 5.0f);
  value->EndCapture();
  EXPECT_FALSE(rig.control.IsCaptured());
  EXPECT_EQ(Take(log), "[1=1]0");

  // A gesture the widget makes on the control shows as the parameter's.
  rig.control.BeginCapture();
  rig.control.EndCapture();
  EXPECT_EQ(Take(log), "[1]0");

  value->Disconnect();
  // After Disconnect a gesture on the wrapper no longer reaches the control.
  value->BeginCapture();
  EXPECT_FALSE(rig.control.IsCaptured());
}

TEST(ViewerPropertyWrappers, AViewersValueFollowsItsPositionAndGestureEvents)
{
  SControlRig rig;
  Controls::CParamViewer viewer(rig.param);
  const std::unique_ptr<ConstParamWrapper> value(PublishedProperties::MakeViewerValueParam(viewer, CParamInfo()));
  std::string log;
  CWrapperLog listener(*value, *value, log);
  rig.param.SetValue(2.0f);
  EXPECT_FLOAT_EQ(value->GetValue(), 0.2f);
  EXPECT_EQ(Take(log), "=0");
  value->Disconnect();
}

TEST(ViewerPropertyWrappers, ConfigurationWritesArePassedOnAndIntegersSaturate)
{
  SControlRig rig;
  Controls::IParamViewerConfig& config = rig.control;
  const std::unique_ptr<ParamWrapper> count(PublishedProperties::MakePositionsCountParam(config, CParamInfo()));
  const std::unique_ptr<ParamWrapper> zoom(PublishedProperties::MakeZoomParam(config, CParamInfo()));
  const std::unique_ptr<ParamWrapper> offset(PublishedProperties::MakeOffsetParam(config, CParamInfo()));
  std::string log;
  CWrapperLog heard(*zoom, *zoom, log);

  zoom->SetValue(25.0f);
  EXPECT_EQ(config.GetZoom(), 25.0f);
  EXPECT_EQ(Take(log), "=0");
  offset->SetValue(2.0f);
  EXPECT_EQ(config.GetOffset(), 2.0f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Fractions are dropped, NaN gives one position, and a huge negative number ends as continuous,
  // like -1.
  const struct
  {
    float written;
    int expected;
  } rows[] = {{5.9f, 5}, {nan, 1}, {-1.0f, -1}, {-1e30f, -1}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.written);
    count->SetValue(row.written);
    // A real range takes any count; below 1 is continuous, 0 one position.
    EXPECT_EQ(config.GetEffectivePositionsCount(), row.expected);
  }
  // 1e30 doesn't fit an int, and converting it directly would be undefined behaviour, so the count
  // stops at the largest int.
  count->SetValue(1e30f);
  EXPECT_EQ(config.GetEffectivePositionsCount(), std::numeric_limits<int>::max());
  // NaN leaves the zoom and offset written earlier in place.
  zoom->SetValue(nan);
  offset->SetValue(nan);
  EXPECT_EQ(config.GetZoom(), 25.0f);
  EXPECT_EQ(config.GetOffset(), 2.0f);
}

} // namespace
} // namespace Tessel::DataModel::Testing
