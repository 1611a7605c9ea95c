/*
 * Tests a curve that records a parameter over time. Each timer tick stores a sample in a ring, and
 * the curve reads the ring at a time in seconds, 0 at the newest end and negative for the past.
 * Between samples it interpolates, and where no sample reaches it gives the parameter's default.
 * Duration and refresh time together set the ring's size. Clock and timer are driven by hand, so
 * sample times are exact and the expected values can be worked out.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <utility>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCurveFromParamOverTime.h"
#include "math/CSweptValues.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;
using Tessel::Testing::CHandTimerProvider;

namespace {

using Tessel::Testing::CFunctionCommand;

// A parameter from -10 to 10 (default 4) sampled by a curve on a hand-driven
// clock, with the curve's value and info changes counted.
struct SCurveOverTimeFixture
{
  SCurveOverTimeFixture()
  {
    // The range, default and name are in place before the curve is built on the parameter.
    CParamInfo& info = param.GetParamInfo();
    info.SetMin(-10);
    info.SetMax(10);
    info.SetDefault(4);
    info.SetName("gain");
    curve = std::make_unique<CCurveFromParamOverTime>(&param, &timers);
    // Puts the curve on the hand-driven clock; on real time the distances between samples would
    // vary from run to run.
    curve->SetTicksFunction(&CHandTimerProvider::Now);
    curve->GetValueChangedEvent().AddListener(valueCounter);
    curve->GetInfo().GetChangeEvent().AddListener(infoCounter);
  }

  // One tick per value, each a period after the previous.
  void Sample(std::initializer_list<float> values, int period = 50)
  {
    for (float value : values)
    {
      // The value is set first, so that the tick at the end of the period picks it up.
      param.SetValue(value);
      timers.Advance(period);
    }
  }

  // A reference cast throws std::bad_cast if the curve's function isn't a CSweptValues, which
  // fails the test.
  int RingSize() const { return dynamic_cast<const Math::CSweptValues&>(curve->GetValue()).GetRingSize(); }
  float At(float t) const { return curve->GetValue().Evaluate(t); }

  CHandTimerProvider timers;
  CCaptureParam param;
  int values = 0;
  int infos = 0;
  CFunctionCommand valueCounter{[this] { ++values; }};
  CFunctionCommand infoCounter{[this] { ++infos; }};
  // The last member, so the curve is destroyed before the counters, the parameter and the timers
  // it works with.
  std::unique_ptr<CCurveFromParamOverTime> curve;
};

} // namespace

TEST(CCurveFromParamOverTime, NewCurveReadsTheDefaultOverTenSeconds)
{
  SCurveOverTimeFixture f;
  ASSERT_EQ(f.timers.GetTimers().size(), 1u);
  EXPECT_EQ(f.timers.GetTimers()[0].period, 50);
  EXPECT_EQ(f.curve->GetRefreshTime(), 50);
  // 10 s / 50 ms = 200 samples, held in a ring of 256, the next power of two.
  EXPECT_EQ(f.RingSize(), 256);
  EXPECT_FALSE(f.curve->IsPaused());
  EXPECT_FALSE(f.curve->IsCaptured());

  const IConstParamInfo& time = f.curve->GetInfo().GetXInfo();
  EXPECT_STREQ(time.GetName(), "time");
  EXPECT_STREQ(time.GetUnit(), "s");
  EXPECT_FLOAT_EQ(time.GetMin(), -10.0f);
  EXPECT_EQ(time.GetMax(), 0.0f);
  const IConstParamInfo& y = f.curve->GetInfo().GetYInfo();
  EXPECT_STREQ(y.GetName(), "gain");
  EXPECT_EQ(y.GetMin(), -10.0f);
  EXPECT_EQ(y.GetMax(), 10.0f);

  // Before the first tick the parameter's default stands everywhere.
  f.param.SetValue(7);
  for (float t : {0.0f, -0.5f, -20.0f})
    EXPECT_EQ(f.At(t), 4.0f) << t;
  // Setting the parameter stores no sample by itself, so the 7 appears nowhere and no change is
  // fired.
  EXPECT_EQ(f.values, 0);
}

TEST(CCurveFromParamOverTime, TicksSampleTheParameterAndInterpolateBack)
{
  SCurveOverTimeFixture f;
  f.Sample({1, 2, 3});
  EXPECT_EQ(f.values, 3);
  EXPECT_EQ(f.At(0), 3.0f);
  EXPECT_NEAR(f.At(-0.05f), 2.0f, 1e-3);
  // 75 ms back lies midway between the 2 at 50 ms and the 1 at 100 ms.
  EXPECT_NEAR(f.At(-0.075f), 1.5f, 1e-3);
  // Earlier than the oldest sample: the default.
  EXPECT_EQ(f.At(-1.0f), 4.0f);

  // The ring keeps the last 256 samples (12.8 s), more than the axis shows.
  for (int i = 0; i < 300; ++i)
    f.Sample({static_cast<float>(i % 10)});
  // 303 samples were taken in all, so the oldest have been overwritten.
  EXPECT_EQ(dynamic_cast<const Math::CSweptValues&>(f.curve->GetValue()).GetPointsCount(), 256);
  // 12.7 s back is 254 ticks of 50 ms before the last sample, i = 299. That is i = 45, whose value
  // is 45 % 10 = 5; the oldest sample kept is i = 44.
  EXPECT_NEAR(f.At(-12.7f), static_cast<float>((299 - 254) % 10), 1e-2);
}

TEST(CCurveFromParamOverTime, PauseSkipsTicksAndTheCurveBridgesTheGap)
{
  SCurveOverTimeFixture f;
  // This sample falls 50 ms after the start. The paused ticks at 100, 150 and 200 ms store
  // nothing, and the 8 is taken at 250 ms.
  f.Sample({0});
  f.curve->SetPaused(true);
  EXPECT_TRUE(f.curve->IsPaused());
  f.values = 0;
  f.Sample({5, 5, 5});
  EXPECT_EQ(f.values, 0);
  EXPECT_EQ(f.At(0), 0.0f);

  f.curve->SetPaused(false);
  f.Sample({8});
  EXPECT_EQ(f.values, 1);
  // Samples 0 and 8 lie 0.2 s apart: halfway back reads 4.
  EXPECT_NEAR(f.At(-0.1f), 4.0f, 1e-2);
}

TEST(CCurveFromParamOverTime, DurationAndRefreshTimeSizeTheRing)
{
  struct SCase
  {
    // Both times are in milliseconds; ring and period are the expected results.
    int duration;
    int refresh;
    int ring;
    int period;
  };
  // The ring takes duration / refresh samples, rounded up to a power of two: 5000 / 50 = 100 gives
  // 128, and 10000 / 1 gives 16384. With no whole sample it still has one slot, and the INT_MAX
  // row is capped at kMaxRingSize.
  const SCase cases[] = {
    {5000, 50, 128, 50},      // 100 samples
    {10000, 100, 128, 100},
    {10000, 0, 16384, 1},     // below 1 ms counts as 1 ms
    {10000, -40, 16384, 1},
    {1, 50, 1, 50},           // no whole sample
    {-300, 50, 1, 50},        // a negative duration counts as 0
    {INT_MAX, 1, Math::CSweptValues::kMaxRingSize, 1}, // bounded
  };
  for (const SCase& c : cases)
  {
    SCurveOverTimeFixture f;
    f.curve->SetRefreshTime(c.refresh);
    f.curve->SetDuration(c.duration);
    EXPECT_EQ(f.RingSize(), c.ring) << c.duration << "/" << c.refresh;
    EXPECT_EQ(f.curve->GetRefreshTime(), c.period);
    ASSERT_EQ(f.timers.GetTimers().size(), 1u);
    EXPECT_EQ(f.timers.GetTimers()[0].period, c.period);
    // Holds for the negative and the huge duration too: the time axis must not start after 0.
    EXPECT_LE(f.curve->GetInfo().GetXInfo().GetMin(), 0.0f);
  }
}

TEST(CCurveFromParamOverTime, DurationChangesTheTimeAxisAndEmptiesTheHistory)
{
  SCurveOverTimeFixture f;
  f.Sample({1, 2});
  f.values = 0;
  f.infos = 0;
  f.curve->SetDuration(2000);
  // The new axis is announced through the info event, while emptying the history fires no value
  // change.
  EXPECT_EQ(f.infos, 1);
  EXPECT_EQ(f.values, 0);
  const IConstParamInfo& time = f.curve->GetInfo().GetXInfo();
  EXPECT_STREQ(time.GetName(), "time");
  EXPECT_STREQ(time.GetUnit(), "s");
  EXPECT_EQ(time.GetType(), 2);
  EXPECT_FLOAT_EQ(time.GetMin(), -2.0f);
  EXPECT_EQ(time.GetMax(), 0.0f);
  EXPECT_EQ(time.GetDefault(), 0.0f);
  // 2000 / 50 = 40 samples give 64.
  EXPECT_EQ(f.RingSize(), 64);
  // The samples 1 and 2 are gone, so even the newest end reads the default.
  EXPECT_EQ(f.At(0), 4.0f);

  f.curve->SetRefreshTime(100);
  ASSERT_EQ(f.timers.GetTimers().size(), 1u);
  // 2000 / 100 = 20 samples give 32, so the duration set above still applies.
  EXPECT_EQ(f.RingSize(), 32);
}

TEST(CCurveFromParamOverTime, ConnectKeepsTheSamplesAndTakesTheNewDefault)
{
  SCurveOverTimeFixture f;
  f.Sample({1, 2});

  CCaptureParam other;
  other.GetParamInfo().SetMax(100);
  other.GetParamInfo().SetDefault(50);
  other.GetParamInfo().SetName("other");
  other.SetValue(90);
  f.values = 0;
  f.curve->Connect(other);
  EXPECT_EQ(f.values, 0);
  EXPECT_STREQ(f.curve->GetInfo().GetYInfo().GetName(), "other");
  // The newest sample is still the old parameter's 2, although other already stands at 90. Five
  // seconds back there is no sample, and there the new default of 50 applies at once.
  EXPECT_EQ(f.At(0), 2.0f);
  EXPECT_EQ(f.At(-5.0f), 50.0f);

  f.timers.Advance(50);
  EXPECT_EQ(f.At(0), 90.0f);
  // The 2 now lies one period behind the 90, in the same history.
  EXPECT_NEAR(f.At(-0.05f), 2.0f, 1e-3);

  // Disconnected: no sampling, and 0 where no sample applies.
  f.curve->Disconnect();
  f.values = 0;
  f.timers.Advance(50);
  EXPECT_EQ(f.values, 0);
  // Without a parameter there is no default to show, so 0 takes the place of the 50.
  EXPECT_EQ(f.At(-5.0f), 0.0f);
}

TEST(CCurveFromParamOverTime, LifetimeOfTheTimer)
{
  CHandTimerProvider timers;
  CCaptureParam param;
  {
    CCurveFromParamOverTime curve(&param, &timers);
    curve.SetRefreshTime(20);
    curve.SetRefreshTime(30);
    // Each SetRefreshTime replaces the timer, so two calls still leave one registered.
    ASSERT_EQ(timers.GetTimers().size(), 1u);
    EXPECT_EQ(timers.GetTimers()[0].period, 30);
  }
  EXPECT_TRUE(timers.GetTimers().empty());

  // Neither a missing source nor a missing timer provider is fatal.
  CCurveFromParamOverTime unsourced(nullptr, &timers);
  // The timer runs here with no parameter to sample, and the tick has to cope with that.
  timers.Advance(50);
  EXPECT_EQ(unsourced.GetValue().Evaluate(0), 0.0f);
  CCurveFromParamOverTime untimed(&param, nullptr);
  untimed.SetRefreshTime(10);
  // With no provider there is no timer to restart, but the refresh time is kept.
  EXPECT_EQ(untimed.GetRefreshTime(), 10);
}
