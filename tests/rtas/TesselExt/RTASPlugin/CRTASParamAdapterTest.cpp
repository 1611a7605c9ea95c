/*
 * Drives parameter adapters of a hosted process from both sides and checks two results: the
 * automation records the host collected and the counts of the adapter's own events. A write from
 * the plug-in side must leave as one post, whose echo changes nothing, while a write from the host
 * side must change the value without producing a post. Most tests build a fixture, attach
 * SListeners to one adapter, write to it and then compare the log with ExpectAutomation. Taking
 * the log empties it, so the place of each such check among the writes matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/HostLibrary/ControlValues.h"
#include "tests/rtas/TesselExt/RTASPlugin/AdapterFixture.h"

using namespace TesselExt::RTASPlugin;
using namespace TesselExt::RTASPlugin::Testing;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::FromControlValue;
using Tessel::Platform::HostLibrary::kControlValueMax;
using Tessel::Platform::HostLibrary::kControlValueMin;
using Tessel::Platform::HostLibrary::ToControlValue;

namespace {

using EKind = CHostedProcess::EAutomationKind;

struct SEvent
{
  EKind kind;
  int32_t control;
  int32_t value;
};

// Compares kind, control and value in order with everything recorded since the log was last taken;
// an empty list asserts that nothing was sent. A wrong count ends only this helper, before the
// loop could index past the shorter list, and the calling test carries on.
void ExpectAutomation(CHostedProcess& instance, const std::vector<SEvent>& expected)
{
  const std::vector<CHostedProcess::SAutomationEvent> events = instance.TakeAutomationEvents();
  ASSERT_EQ(events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_EQ(events[i].kind, expected[i].kind) << "event " << i;
    EXPECT_EQ(events[i].control, expected[i].control) << "event " << i;
    EXPECT_EQ(events[i].value, expected[i].value) << "event " << i;
  }
}

// Counts one adapter's three events.
struct SListeners
{
  explicit SListeners(CRTASParamAdapter& adapter) : adapter(adapter)
  {
    adapter.GetValueChangedEvent().AddListener(changed);
    adapter.GetCaptureBeginEvent().AddListener(began);
    adapter.GetCaptureEndEvent().AddListener(ended);
  }

  // The events refer to the three counters, so they must be detached before the members go. Tests
  // declare this object after the fixture, which makes it die first, while the adapter still
  // exists.
  ~SListeners()
  {
    adapter.GetValueChangedEvent().RemoveListener(&changed);
    adapter.GetCaptureBeginEvent().RemoveListener(&began);
    adapter.GetCaptureEndEvent().RemoveListener(&ended);
  }

  CRTASParamAdapter& adapter;
  CCountingCommand changed;
  CCountingCommand began;
  CCountingCommand ended;
};

} // namespace

TEST(CRTASParamAdapterTest, CollectionsNumberTheirAdaptersFromTheFirstControl)
{
  SAdapterFixture fixture;
  CRTASParamsAdapter& inputs = fixture.process.Inputs();
  ASSERT_EQ(inputs.GetCount(), kInputCount);
  // Control numbers start at 1 and parameter indexes at 0, so adapter 0 answers for control 1.
  for (int i = 0; i < kInputCount; ++i)
  {
    EXPECT_EQ(inputs.GetAdapter(i).GetControlNumber(), i + 1);
    EXPECT_EQ(inputs.GetAdapter(i).GetParamIndex(), i);
    EXPECT_STREQ(inputs.GetAt(i).GetInfo().GetName(), FixtureInputInfos()[i].GetName());
    // Addresses are compared, not contents: both accessors must hand out the same object.
    EXPECT_EQ(&inputs.GetAt(i).GetObjectInfo(), &inputs.GetAt(i).GetInfo());
  }
  CConstRTASParamsAdapter& outputs = fixture.process.Outputs();
  ASSERT_EQ(outputs.GetCount(), kOutputCount);
  EXPECT_EQ(outputs.GetAdapter(0).GetControlNumber(), kLevelControl);
  EXPECT_STREQ(outputs.GetAt(0).GetInfo().GetName(), "Level");
}

TEST(CRTASParamAdapterTest, FrameworkWritesBecomeAutomationAndTheirEchoFiresNothing)
{
  struct SCase
  {
    int32_t control;
    float value;
    int32_t expected;
  };
  const SCase cases[] = {
    {kGainControl, 10.f, ToControlValue(10.0, -20.0, 20.0)},
    {kGainControl, 50.f, kControlValueMax}, // clamped to the range
    {kStagesControl, 16.f, ToControlValue(16.0, 0.0, 32.0)},
    {kShapeControl, 1.f, kControlValueMax},
    {kFixedControl, 7.f, kControlValueMin}, // an empty range divides by nothing
  };
  // A new fixture for each case starts the log and the counts at zero, so one case can't hide a
  // stray event of another.
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.control);
    SAdapterFixture fixture;
    CRTASParamAdapter& adapter = fixture.process.Input(c.control);
    SListeners listeners(adapter);

    adapter.SetValue(c.value);

    // The host recorded the post and echoed it back into the process; the
    // echo changed nothing.
    ExpectAutomation(*fixture.instance, {{EKind::kPost, c.control, c.expected}});
    EXPECT_EQ(fixture.instance->GetControlValue(c.control), c.expected);
    // Clamping touches only what the host sees. After writing 50 to the gain, whose range ends at
    // 20, the control stands at its maximum but the adapter still holds 50, so the echo must not
    // pull it back to 20. The fixed parameter keeps its 7 in the same way.
    EXPECT_EQ(adapter.GetValue(), c.value);
    EXPECT_EQ(listeners.changed.count, 1);

    // The same value again sends nothing and fires nothing.
    adapter.SetValue(c.value);
    ExpectAutomation(*fixture.instance, {});
    EXPECT_EQ(listeners.changed.count, 1);
  }
}

TEST(CRTASParamAdapterTest, NotANumberIsNeverAChange)
{
  SAdapterFixture fixture;
  CRTASParamAdapter& adapter = fixture.process.Input(kGainControl);
  SListeners listeners(adapter);
  // NaN compares unequal to everything, itself included, so a plain "differs from the value held"
  // test would take both NaN writes for changes. One comes before the real write and one after it,
  // and only the 3 between them may post and fire.
  adapter.SetValue(std::numeric_limits<float>::quiet_NaN());
  adapter.SetValue(3.f);
  adapter.SetValue(std::numeric_limits<float>::quiet_NaN());
  ExpectAutomation(*fixture.instance, {{EKind::kPost, kGainControl, ToControlValue(3.0, -20.0, 20.0)}});
  EXPECT_EQ(adapter.GetValue(), 3.f);
  EXPECT_EQ(listeners.changed.count, 1);
}

TEST(CRTASParamAdapterTest, HostWritesSetTheValueOnce)
{
  struct SCase
  {
    int32_t control;
    int32_t value;
    float expected;
  };
  const SCase cases[] = {
    {kGainControl, kControlValueMax, 20.f},
    {kGainControl, kControlValueMin + 1, static_cast<float>(FromControlValue(kControlValueMin + 1, -20.0, 20.0))},
    {kStagesControl, kControlValueMax, 32.f},
    // An empty range has one value whatever the control says.
    {kFixedControl, 12345, 5.f},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.control);
    SAdapterFixture fixture;
    CRTASParamAdapter& adapter = fixture.process.Input(c.control);
    SListeners listeners(adapter);

    ASSERT_TRUE(fixture.instance->SetControlValue(c.control, c.value));
    // The comparison is exact. For one step above the minimum the expected value is computed in
    // double and narrowed to float, the type the adapter returns.
    EXPECT_EQ(adapter.GetValue(), c.expected);
    EXPECT_EQ(listeners.changed.count, 1);
    // Nothing goes back to the host as automation.
    ExpectAutomation(*fixture.instance, {});

    // A control value that maps to the value held changes nothing.
    adapter.SetFromControlValue(ToControlValue(adapter.GetValue(), adapter.GetInfo().GetMin(),
                                               adapter.GetInfo().GetMax()));
    EXPECT_EQ(listeners.changed.count, 1);
  }
}

TEST(CRTASParamAdapterTest, GesturesTouchAndReleaseStrictlyAlternating)
{
  SAdapterFixture fixture;
  CRTASParamAdapter& adapter = fixture.process.Input(kStagesControl);
  SListeners listeners(adapter);

  // Five capture calls make one gesture: the end without a begin, the second begin and the second
  // end are all ignored. What remains is touch, post, release, in that order, with 8 lying a
  // quarter of the way up the range of 0 to 32.
  adapter.EndCapture();
  EXPECT_FALSE(adapter.IsCaptured());
  adapter.BeginCapture();
  adapter.BeginCapture();
  EXPECT_TRUE(adapter.IsCaptured());
  adapter.SetValue(8.f);
  adapter.EndCapture();
  adapter.EndCapture();
  EXPECT_FALSE(adapter.IsCaptured());

  ExpectAutomation(*fixture.instance, {{EKind::kTouch, kStagesControl, 0},
                                       {EKind::kPost, kStagesControl, ToControlValue(8.0, 0.0, 32.0)},
                                       {EKind::kRelease, kStagesControl, 0}});
  EXPECT_EQ(listeners.began.count, 1);
  EXPECT_EQ(listeners.ended.count, 1);
  EXPECT_EQ(listeners.changed.count, 1);
}

TEST(CRTASParamAdapterTest, OutputWritesSetTheControlWithoutAutomation)
{
  SAdapterFixture fixture;
  CRTASParamAdapter& output = fixture.process.Output();
  SListeners listeners(output);

  // SetOutputValue moves the host's control directly, so the log stays empty although the control
  // and the adapter both change and the listener fires once.
  output.SetOutputValue(0.25f);
  ExpectAutomation(*fixture.instance, {});
  EXPECT_EQ(fixture.instance->GetControlValue(kLevelControl), ToControlValue(0.25, 0.0, 1.0));
  EXPECT_EQ(output.GetValue(), 0.25f);
  EXPECT_EQ(listeners.changed.count, 1);

  output.SetOutputValue(0.25f);
  EXPECT_EQ(listeners.changed.count, 1);

  // With automation output on, the effect process writes it as automation.
  output.SetValue(0.5f);
  ExpectAutomation(*fixture.instance, {{EKind::kPost, kLevelControl, ToControlValue(0.5, 0.0, 1.0)}});
  // The second change is the step from 0.25 to 0.5; the repeated 0.25 and the echo of the post add
  // nothing.
  EXPECT_EQ(listeners.changed.count, 2);
}
