/*
 * Checks the link that carries a source parameter's changes to a target parameter as a glide over
 * time. The tests write to the source, move a hand-driven clock, then read what reached the target
 * from its value and from a log of its events. The clock ticks the link and, where
 * SetTicksFunction is called, also supplies the time it reads, so glide positions can be compared
 * exactly. Unless a test sets another duration, a glide takes 250, which is five ticks of 50.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamTimeLink.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using Tessel::Testing::CHandTimerProvider;

namespace {

using Tessel::Testing::CFunctionCommand;

// A parameter whose events go to a log: "=value", "[" and "]".
struct SLoggedTimeLinkParam
{
  // The range and start value are set before the listeners are added, so the log begins empty. The
  // listeners capture this object's address, so it must not be copied or moved.
  SLoggedTimeLinkParam(float min, float max, float value)
  {
    param.GetParamInfo().SetMin(min);
    param.GetParamInfo().SetMax(max);
    param.SetValue(value);
    param.GetValueChangedEvent().AddListener(changed);
    param.GetCaptureBeginEvent().AddListener(begun);
    param.GetCaptureEndEvent().AddListener(ended);
  }

  // Reading also empties the log, so an expectation sees only the events since the previous call.
  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureParam param;
  std::string log;
  // Four characters keep two decimals of a value below 10: 0.2 is logged as "=0.20".
  CFunctionCommand changed{[this] { log += "=" + std::to_string(param.GetValue()).substr(0, 4); }};
  CFunctionCommand begun{[this] { log += "["; }};
  CFunctionCommand ended{[this] { log += "]"; }};
};

struct TimeLinkTest : ::testing::Test
{
  TimeLinkTest()
  {
    link.SetTicksFunction(&CHandTimerProvider::Now);
    link.SetEnabled(true);
  }

  // The link is declared last so that it is destroyed first, while the timer and both parameters
  // it points to still exist.
  CHandTimerProvider timer;
  SLoggedTimeLinkParam source{0.0f, 10.0f, 0.0f};
  SLoggedTimeLinkParam target{0.0f, 1.0f, 0.0f};
  CCaptureParamTimeLink link{&timer, &source.param, &target.param};
};

} // namespace

TEST(CCaptureParamTimeLink, KeepsItsTickRegisteredForItsWholeLife)
{
  CHandTimerProvider timer;
  {
    CCaptureParamTimeLink link(&timer);
    ASSERT_EQ(timer.GetTimers().size(), 1u);
    EXPECT_EQ(timer.GetTimers()[0].period, 50);
    EXPECT_EQ(link.GetRefreshTime(), 50);
    link.SetRefreshTime(20);
    // Repeating the same period must not leave a second registration behind.
    link.SetRefreshTime(20);
    ASSERT_EQ(timer.GetTimers().size(), 1u);
    EXPECT_EQ(timer.GetTimers()[0].period, 20);
    EXPECT_EQ(link.GetRefreshTime(), 20);
  }
  EXPECT_TRUE(timer.GetTimers().empty());
}

TEST_F(TimeLinkTest, GlidesOverTheDurationAndEndsExactlyOnTheValue)
{
  source.param.BeginCapture();
  EXPECT_EQ(target.TakeLog(), "[");
  // The glide runs from 0.0 to 1.0, so the ticks at 50, 100, 150 and 200 write 0.20, 0.40, 0.60
  // and 0.80. The source's gesture ends at 100, but the target's must stay open, or the later
  // writes would fall outside it.
  source.param.SetValue(1.0f);
  EXPECT_EQ(target.TakeLog(), "");
  EXPECT_TRUE(link.IsRunning());

  timer.Advance(50);
  timer.Advance(50);
  source.param.EndCapture();
  timer.Advance(50);
  timer.Advance(50);
  EXPECT_EQ(target.TakeLog(), "=0.20=0.40=0.60=0.80");
  EXPECT_TRUE(target.param.IsCaptured());

  // The tick past the duration writes the end, then the held-back gesture
  // end lands.
  timer.Advance(60);
  EXPECT_EQ(target.TakeLog(), "=1.00]");
  EXPECT_EQ(target.param.GetValue(), 1.0f);
  EXPECT_FALSE(link.IsRunning());
  timer.Advance(50);
  EXPECT_EQ(target.TakeLog(), "");
}

TEST_F(TimeLinkTest, WhereAnAnimationGoesAndWhenItRuns)
{
  struct SCase
  {
    const char* what;
    int duration;
    float targetStart;
    float sourceValue;
    bool running;
    float targetAfterCall;
  };
  const SCase cases[] = {
    {"duration 0: in the same call", 0, 0.0f, 0.5f, false, 0.5f},
    {"negative duration: in the same call", -5, 0.0f, 0.5f, false, 0.5f},
    {"beyond the target's range: its bound", 0, 0.0f, 7.0f, false, 1.0f},
    {"source at the target's value: nothing", 250, 0.25f, 0.25f, false, 0.25f},
    {"a glide starts", 250, 0.0f, 0.5f, true, 0.0f},
  };
  for (const SCase& c : cases)
  {
    // These locals hide the fixture's members, so no row inherits a running glide or a value from
    // the row before.
    CHandTimerProvider timer;
    SLoggedTimeLinkParam source(0.0f, 10.0f, 0.0f);
    SLoggedTimeLinkParam target(0.0f, 1.0f, c.targetStart);
    CCaptureParamTimeLink link(&timer, &source.param, &target.param);
    link.SetTicksFunction(&CHandTimerProvider::Now);
    link.SetDuration(c.duration);
    link.SetEnabled(true);
    // In the row whose target starts at 0.25, enabling already aims a glide at the source's 0.0.
    // The source's change to 0.25 then has to leave nothing running, because the target is already
    // there.
    target.TakeLog();
    source.param.SetValue(c.sourceValue);
    EXPECT_EQ(link.IsRunning(), c.running) << c.what;
    EXPECT_EQ(target.param.GetValue(), c.targetAfterCall) << c.what;
    if (c.targetAfterCall == c.targetStart)
    {
      EXPECT_EQ(target.TakeLog(), "") << c.what;
    }
  }
}

TEST_F(TimeLinkTest, EnablingGlidesTowardsTheSourceUnlessModifyOnly)
{
  link.SetEnabled(false);
  source.param.SetValue(0.5f);
  EXPECT_FALSE(link.IsRunning());
  // With modify-only set, enabling does not count as a change, so the target keeps its 0.0
  // although the source is at 0.5.
  link.SetModifyOnly(true);
  link.SetEnabled(true);
  EXPECT_FALSE(link.IsRunning());
  link.SetEnabled(false);
  link.SetModifyOnly(false);
  link.SetEnabled(true);
  EXPECT_TRUE(link.IsRunning());
  timer.Advance(250);
  EXPECT_EQ(target.param.GetValue(), 0.5f);
}

TEST_F(TimeLinkTest, ATargetMovedToTheEndValueStopsTheGlideWithoutAWrite)
{
  source.param.SetValue(1.0f);
  timer.Advance(50);
  // The target is moved from outside while the glide is at 0.20. The next tick finds the end value
  // already in place and only stops.
  target.param.SetValue(1.0f);
  target.TakeLog();
  timer.Advance(50);
  EXPECT_FALSE(link.IsRunning());
  EXPECT_EQ(target.TakeLog(), "");
}

TEST_F(TimeLinkTest, ASourceChangeRestartsFromWhereTheTargetIs)
{
  source.param.SetValue(1.0f);
  // Half of 250 takes the target from 0.0 to 0.5. The new glide then starts at 0.5 with the full
  // duration, so another 125 gives 0.25, and the last 125 reaches 0.0.
  timer.Advance(125);
  EXPECT_EQ(target.param.GetValue(), 0.5f);
  source.param.SetValue(0.0f);
  timer.Advance(125);
  EXPECT_EQ(target.param.GetValue(), 0.25f);

  // Disabling and pausing leave the running glide to finish.
  link.SetEnabled(false);
  link.SetPaused(true);
  timer.Advance(125);
  EXPECT_EQ(target.param.GetValue(), 0.0f);
  EXPECT_FALSE(link.IsRunning());
  // The link is now disabled and paused, so a fresh source change starts no glide.
  source.param.SetValue(1.0f);
  EXPECT_FALSE(link.IsRunning());
}

TEST_F(TimeLinkTest, TicksAllocateNothing)
{
  {
    // The first count covers a tick with no glide running, the second the ticks of a glide up to
    // its end.
    Tessel::Testing::CAllocationCounter counter;
    timer.Tick();
    EXPECT_EQ(counter.GetCount(), 0u);
  }
  // The logging listener builds strings and could allocate by itself, which would spoil the count.
  target.param.GetValueChangedEvent().RemoveListener(&target.changed);
  source.param.SetValue(1.0f);
  {
    Tessel::Testing::CAllocationCounter counter;
    timer.Advance(50);
    timer.Advance(250);
    EXPECT_EQ(counter.GetCount(), 0u);
  }
  EXPECT_EQ(target.param.GetValue(), 1.0f);
}

TEST_F(TimeLinkTest, AGestureEndPassesAtOnceWhenNothingRuns)
{
  source.param.BeginCapture();
  source.param.EndCapture();
  EXPECT_EQ(target.TakeLog(), "[]");

  // Disabled during a glide: the gesture ends when the glide does.
  source.param.BeginCapture();
  source.param.SetValue(1.0f);
  link.SetEnabled(false);
  EXPECT_TRUE(target.param.IsCaptured());
  timer.Advance(250);
  EXPECT_FALSE(target.param.IsCaptured());
  // The target's gesture has already ended with the glide, so this end must not reach it as a
  // second "]".
  source.param.EndCapture();
  EXPECT_EQ(target.TakeLog(), "[=1.00]");
}

// A gesture held back for the end of a glide is ended on its own target,
// at once, when that target goes away; the finishing tick then ends nothing.
TEST_F(TimeLinkTest, AHeldBackGestureEndsOnTheTargetWhenItGoesAway)
{
  SLoggedTimeLinkParam other(0.0f, 1.0f, 0.0f);
  const std::function<void(CCaptureParamTimeLink&)> takeAway[] = {
    [](CCaptureParamTimeLink& l) { l.Disconnect(); },
    [](CCaptureParamTimeLink& l) { l.SetTarget(nullptr); },
    [&](CCaptureParamTimeLink& l) { l.SetTarget(&other.param); },
  };
  // The source's gesture is over before the action runs, so the "]" that follows can come only
  // from the link letting go of its old target.
  for (const auto& action : takeAway)
  {
    CHandTimerProvider timer;
    SLoggedTimeLinkParam from(0.0f, 1.0f, 0.0f);
    SLoggedTimeLinkParam to(0.0f, 1.0f, 0.0f);
    CCaptureParamTimeLink l(&timer, &from.param, &to.param);
    l.SetTicksFunction(&CHandTimerProvider::Now);
    l.SetEnabled(true);
    from.param.BeginCapture();
    from.param.SetValue(1.0f);
    from.param.EndCapture();
    timer.Advance(50);
    EXPECT_EQ(to.TakeLog(), "[=0.20");
    action(l);
    EXPECT_EQ(to.TakeLog(), "]");
    // This passes the end of the glide. A second "]" here would mean the held-back end was kept
    // after being delivered, and a captured "other" that it had moved to the new target.
    timer.Advance(250);
    EXPECT_EQ(to.TakeLog(), "");
    EXPECT_FALSE(other.param.IsCaptured());
    EXPECT_FALSE(l.IsRunning());
  }

  // The link destroyed during the glide.
  SLoggedTimeLinkParam from(0.0f, 1.0f, 0.0f);
  SLoggedTimeLinkParam to(0.0f, 1.0f, 0.0f);
  {
    // The timer is not advanced inside this block, so only the link's destruction can end the
    // target's gesture.
    CCaptureParamTimeLink l(&timer, &from.param, &to.param);
    l.SetEnabled(true);
    from.param.BeginCapture();
    from.param.SetValue(1.0f);
    from.param.EndCapture();
  }
  EXPECT_FALSE(to.param.IsCaptured());
}

TEST(CCaptureParamTimeLink, WithoutATimerProviderChangesApplyAtOnce)
{
  CCaptureParam source;
  CCaptureParam target;
  source.GetParamInfo().SetMax(1.0f);
  target.GetParamInfo().SetMax(1.0f);
  CCaptureParamTimeLink link(nullptr, &source, &target);
  link.SetEnabled(true);
  source.SetValue(0.75f);
  EXPECT_EQ(target.GetValue(), 0.75f);
  // With no timer to register with, the period is still stored and returned.
  link.SetRefreshTime(10);
  EXPECT_EQ(link.GetRefreshTime(), 10);
}
