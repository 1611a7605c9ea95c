/*
 * Moves a hand-driven clock under a CCaptureParamAnimation and checks that a value set on it
 * reaches the connected CCaptureParam as a glide. The tests step time with Advance, which makes
 * the value at each step exact. Two SLog objects record what the parameter and the animation
 * announce, and Take empties a log so that the next check sees only new events. The shared fixture
 * starts connected, with the parameter at 20 in a range of 0 to 100 and both logs empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamAnimation.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using Tessel::Testing::CHandTimerProvider;

namespace {

using Tessel::Testing::CFunctionCommand;

// Events of a value go to a log: "=value", "[" and "]".
struct SLog
{
  SLog(TICaptureObject<float, IConstParamInfo>& object) : value(object)
  {
    // The commands are declared further down but have initialisers, so they are already built when
    // the constructor body registers them.
    object.GetValueChangedEvent().AddListener(changed);
    object.GetCaptureBeginEvent().AddListener(begun);
    object.GetCaptureEndEvent().AddListener(ended);
  }

  ~SLog()
  {
    // The logged object outlives its log, so the listeners must come off here; a later event would
    // otherwise call a destroyed command.
    value.GetValueChangedEvent().RemoveListener(&changed);
    value.GetCaptureBeginEvent().RemoveListener(&begun);
    value.GetCaptureEndEvent().RemoveListener(&ended);
  }

  std::string Take()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  TICaptureObject<float, IConstParamInfo>& value;
  std::string log;
  // The cast drops the fraction, so the log tells whole values apart and nothing finer.
  CFunctionCommand changed{[this] { log += "=" + std::to_string(static_cast<int>(value.GetValue())); }};
  CFunctionCommand begun{[this] { log += "["; }};
  CFunctionCommand ended{[this] { log += "]"; }};
};

struct AnimationTest : ::testing::Test
{
  AnimationTest()
  {
    CParamInfo& info = param.GetParamInfo();
    // The maximum has to be raised before the value is set: a new parameter has a maximum of 0,
    // and 20 would be clamped to it.
    info.SetMax(100.0f);
    info.SetName("Rate");
    info.SetUnit("Hz");
    param.SetValue(20.0f);
    animation.SetTicksFunction(&CHandTimerProvider::Now);
    animation.Connect(param);
    paramLog.Take();
    animationLog.Take();
  }

  // Members are destroyed in reverse order, so the logs detach first and the animation goes next,
  // while the parameter and the timer still exist. Keep this order.
  CHandTimerProvider timer;
  CCaptureParam param;
  CCaptureParamAnimation animation{&timer};
  SLog paramLog{param};
  SLog animationLog{animation};
};

} // namespace

TEST(CCaptureParamAnimation, UnconnectedItHasAnEmptyRange)
{
  CHandTimerProvider timer;
  CCaptureParamAnimation animation(&timer);
  TICaptureObject<float, IConstParamInfo>& object = animation;
  EXPECT_EQ(&object.GetInfo(), &animation.GetObjectInfo());
  EXPECT_EQ(object.GetInfo().GetType(), 2);
  // With both bounds at 0, the request of 5 is clamped to 0.
  object.SetValue(5.0f);
  EXPECT_EQ(object.GetValue(), 0.0f);
  EXPECT_TRUE(animation.IsEnabled());
}

TEST_F(AnimationTest, TakesTheParametersInfoAndValueAndFollowsItsInfo)
{
  EXPECT_EQ(animation.GetValue(), 20.0f);
  EXPECT_EQ(animation.GetInfo().GetMax(), 100.0f);
  EXPECT_STREQ(animation.GetInfo().GetName(), "Rate");
  EXPECT_STREQ(animation.GetInfo().GetUnit(), "Hz");

  param.GetParamInfo().SetMax(50.0f);
  param.GetParamInfo().SetUnit("kHz");
  EXPECT_EQ(animation.GetInfo().GetMax(), 50.0f);
  EXPECT_STREQ(animation.GetInfo().GetUnit(), "kHz");

  // The constructor connects too.
  CCaptureParamAnimation connected(&timer, &param);
  EXPECT_EQ(connected.GetValue(), 20.0f);
  EXPECT_EQ(connected.GetInfo().GetMax(), 50.0f);
}

TEST_F(AnimationTest, SettingTheValueGlidesTheParameterThere)
{
  // The animation takes the goal at once while the parameter trails behind. The way from 20 to 70
  // is 50 units in 250 ms, so each tick of 50 ms adds 10.
  animation.SetValue(70.0f);
  EXPECT_EQ(animationLog.Take(), "=70");
  EXPECT_EQ(param.GetValue(), 20.0f);
  for (int tick = 0; tick < 5; ++tick)
    timer.Advance(50);
  EXPECT_EQ(paramLog.Take(), "=30=40=50=60=70");
  // The parameter's steps are the animation's own doing: its value stayed.
  EXPECT_EQ(animationLog.Take(), "");
  EXPECT_EQ(animation.GetValue(), 70.0f);
}

TEST_F(AnimationTest, AParameterChangedElsewhereIsFollowedWithoutAnAnimation)
{
  animation.SetValue(70.0f);
  timer.Advance(50);
  // The glide has brought the parameter to 30 when this write from outside arrives. The animation
  // adopts 90 and drops its old goal, so the later ticks write nothing.
  param.SetValue(90.0f);
  EXPECT_EQ(animation.GetValue(), 90.0f);
  paramLog.Take();
  timer.Advance(50);
  timer.Advance(250);
  EXPECT_EQ(paramLog.Take(), "");
  EXPECT_EQ(param.GetValue(), 90.0f);
}

TEST_F(AnimationTest, DisabledItAppliesChangesAtOnce)
{
  int enabledChanges = 0;
  CFunctionCommand countEnabled([&] { ++enabledChanges; });
  animation.GetEnabledChangedEvent().AddListener(countEnabled);

  animation.SetEnabled(false);
  // Repeating the current state is no change and fires no event, hence the count of 1.
  animation.SetEnabled(false);
  EXPECT_EQ(enabledChanges, 1);
  animation.SetValue(60.0f);
  EXPECT_EQ(param.GetValue(), 60.0f);
  EXPECT_EQ(animation.GetValue(), 60.0f);

  // A duration set meanwhile applies once enabled again.
  animation.SetDuration(100);
  animation.SetValue(40.0f);
  EXPECT_EQ(param.GetValue(), 40.0f);
  animation.SetEnabled(true);
  // The new duration shows here: 40 to 80 in 100 ms is 60 at the halfway tick.
  animation.SetValue(80.0f);
  timer.Advance(50);
  EXPECT_EQ(param.GetValue(), 60.0f);
  timer.Advance(50);
  EXPECT_EQ(param.GetValue(), 80.0f);
  // The animation belongs to the fixture and outlives this local command, so the listener has to
  // be removed before the test returns.
  animation.GetEnabledChangedEvent().RemoveListener(&countEnabled);
}

TEST_F(AnimationTest, ValuesBeyondTheRangeClampAndStillNotifyWhenTheRequestDiffers)
{
  animation.SetEnabled(false);
  animation.SetValue(150.0f);
  // The request of 150 is compared with the stored 100, differs, and so notifies a second time
  // although the value stays.
  animation.SetValue(150.0f);
  EXPECT_EQ(animationLog.Take(), "=100=100");
  EXPECT_EQ(param.GetValue(), 100.0f);
  // This request equals the stored 100 and is silent, which leaves "=0" from the next call alone
  // in the log.
  animation.SetValue(100.0f);
  animation.SetValue(-5.0f);
  EXPECT_EQ(animationLog.Take(), "=0");
  EXPECT_EQ(param.GetValue(), 0.0f);
}

TEST_F(AnimationTest, AGestureCoversTheWholeGlide)
{
  animation.BeginCapture();
  EXPECT_TRUE(param.IsCaptured());
  animation.SetValue(70.0f);
  // The caller lets go before the glide has run, yet the parameter stays captured until the last
  // step is written, so the closing bracket follows "=70".
  animation.EndCapture();
  EXPECT_TRUE(param.IsCaptured());
  timer.Advance(250);
  EXPECT_EQ(paramLog.Take(), "[=70]");
}

// Letting go of the parameter during a glide ends the gesture held on it at
// once; the rest of the glide touches nothing.
TEST_F(AnimationTest, DisconnectingDuringAHeldGestureEndsItOnTheParameter)
{
  animation.BeginCapture();
  animation.SetValue(70.0f);
  animation.EndCapture();
  timer.Advance(50);
  animation.Disconnect();
  EXPECT_EQ(paramLog.Take(), "[=30]");
  timer.Advance(250);
  EXPECT_EQ(paramLog.Take(), "");

  // The same when the animation moves to another parameter or goes away.
  CCaptureParam other;
  other.GetParamInfo().SetMax(100.0f);
  animation.Connect(param);
  animation.BeginCapture();
  animation.SetValue(10.0f);
  // The caller's gesture is still open, so it ends on the old parameter and begins on the new one,
  // whose value of 0 the animation takes over.
  animation.Connect(other);
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_TRUE(other.IsCaptured());
  EXPECT_EQ(animation.GetValue(), 0.0f);
  animation.EndCapture();
  EXPECT_FALSE(other.IsCaptured());

  CCaptureParam third;
  third.GetParamInfo().SetMax(100.0f);
  {
    CCaptureParamAnimation transient(&timer, &third);
    transient.BeginCapture();
    transient.SetValue(50.0f);
    EXPECT_TRUE(third.IsCaptured());
  }
  EXPECT_FALSE(third.IsCaptured());
  // Only the fixture's animation still has a timer; the transient one gave its own back when it
  // was destroyed.
  EXPECT_EQ(timer.GetTimers().size(), 1u);
  // The parameter it is connected to is local and dies before the fixture's animation, so the link
  // must be cut here.
  animation.Disconnect();
}

TEST_F(AnimationTest, PauseAndRefreshTimeAreTheEmbeddedLinks)
{
  animation.SetRefreshTime(25);
  EXPECT_EQ(animation.GetRefreshTime(), 25);
  ASSERT_EQ(timer.GetTimers().size(), 1u);
  EXPECT_EQ(timer.GetTimers()[0].period, 25);

  animation.SetPaused(true);
  // While paused, the goal is accepted but the parameter stays at 20; the glide reaches 70 only
  // after resuming.
  animation.SetValue(70.0f);
  timer.Advance(250);
  EXPECT_EQ(param.GetValue(), 20.0f);
  animation.SetPaused(false);
  timer.Advance(250);
  EXPECT_EQ(param.GetValue(), 70.0f);
}
