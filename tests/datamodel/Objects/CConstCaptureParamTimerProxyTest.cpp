/*
 * Tests a proxy that repeats a parameter's value and capture events on timer ticks instead of at
 * once. The source side just records what happened; a tick, or a direct UpdateValue, publishes the
 * net result and clears it. The tests act on a parameter, tick a hand-driven timer and compare the
 * event log, in which [ and ] mark a capture's begin and end and =v a new value. Taking the log
 * empties it, so a comparison covers what came since the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CConstCaptureParamTimerProxy.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;

namespace {

// The tests start from 0.25 and don't set it again, so an =0.25 in a log would mean that the
// starting value was published as a change.
CCaptureParam& MakeQuarter(CCaptureParam& param)
{
  param.GetParamInfo().SetMax(1.0f);
  param.SetValue(0.25f);
  return param;
}

TEST(CConstCaptureParamTimerProxyTest, StartsWithTheSourcesCaptureStateAndTicksEvery50Milliseconds)
{
  for (const bool captured : {false, true})
  {
    CHandTimerProvider timers;
    CCaptureParam param;
    MakeQuarter(param);
    if (captured)
      param.BeginCapture();
    {
      // In the captured run the capture began before the proxy existed, so the proxy has to take
      // that state from the source.
      CConstCaptureParamTimerProxy proxy(&param, &timers);
      CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });
      EXPECT_EQ(proxy.IsCaptured(), captured);
      EXPECT_EQ(proxy.GetValue(), 0.25f);
      EXPECT_EQ(&proxy.GetInfo(), &param.GetInfo());
      EXPECT_EQ(&proxy.GetObjectInfo(), &param.GetObjectInfo());
      ASSERT_EQ(timers.GetTimers().size(), 1u);
      EXPECT_EQ(timers.GetTimers()[0].period, 50);
      EXPECT_EQ(proxy.GetRefreshTime(), 50);
      // The starting state isn't announced: even the captured run logs no [.
      timers.Tick();
      EXPECT_EQ(log.Take(), "");
    }
    // The proxy is gone by now and took its timer with it, while param and timers live on.
    EXPECT_TRUE(timers.GetTimers().empty());
    param.SetValue(0.5f); // no listener of the proxy is left to run
    param.EndCapture();
  }
}

// One row of the table: act runs on the parameter after the proxy is built and before its first
// tick, and log is the text that tick must give. startCaptured opens a capture before the proxy is
// built, so no [ is expected for it.
struct SBetweenTicks
{
  const char* name;
  bool startCaptured;
  std::function<void(CCaptureParam&)> act;
  const char* log;
};

TEST(CConstCaptureParamTimerProxyTest, PublishesWhatHappenedBetweenTwoTicksInOrder)
{
  // The net result counts. Three changes give the last value alone, =1, and a capture that opens
  // and closes before the tick loses its brackets but keeps the change made inside it. Where a
  // bracket remains, [ goes before the value and ] after it.
  const std::vector<SBetweenTicks> cases = {
    {"nothing", false, [](CCaptureParam&) {}, ""},
    {"burst of changes", false, [](CCaptureParam& p) { p.SetValue(0.5f); p.SetValue(0.75f); p.SetValue(1.0f); },
     "=1"},
    {"gesture begun and ended", false, [](CCaptureParam& p) { p.BeginCapture(); p.EndCapture(); }, ""},
    {"gesture with a change in it", false,
     [](CCaptureParam& p) { p.BeginCapture(); p.SetValue(0.5f); p.EndCapture(); }, "=0.5"},
    {"gesture begun, then a change", false, [](CCaptureParam& p) { p.BeginCapture(); p.SetValue(0.5f); }, "[=0.5"},
    {"a change, then the gesture ends", true, [](CCaptureParam& p) { p.SetValue(0.5f); p.EndCapture(); }, "=0.5]"},
  };
  for (const SBetweenTicks& c : cases)
  {
    CHandTimerProvider timers;
    CCaptureParam param;
    MakeQuarter(param);
    if (c.startCaptured)
      param.BeginCapture();
    CConstCaptureParamTimerProxy proxy(&param, &timers);
    CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

    c.act(param);
    EXPECT_EQ(log.Take(), "") << c.name << ": nothing fires before the tick";
    timers.Tick();
    EXPECT_EQ(log.Take(), c.log) << c.name;
    // Both are true for the gesture left open and false in the other rows.
    EXPECT_EQ(proxy.IsCaptured(), param.IsCaptured()) << c.name;
    timers.Tick();
    EXPECT_EQ(log.Take(), "") << c.name << ": published once";
  }
}

TEST(CConstCaptureParamTimerProxyTest, PausedProxyPublishesTheAccumulatedStateOnceResumed)
{
  CHandTimerProvider timers;
  CCaptureParam param;
  MakeQuarter(param);
  CConstCaptureParamTimerProxy proxy(&param, &timers);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

  proxy.SetPaused(true);
  EXPECT_TRUE(proxy.IsPaused());
  param.BeginCapture();
  param.SetValue(0.5f);
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
  // The source is captured by now, but the proxy reports the state it last published.
  EXPECT_FALSE(proxy.IsCaptured());
  EXPECT_EQ(timers.GetTimers().size(), 1u) << "the timer stays registered";

  proxy.SetPaused(false);
  EXPECT_FALSE(proxy.IsPaused());
  timers.Tick();
  EXPECT_EQ(log.Take(), "[=0.5");
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

TEST(CConstCaptureParamTimerProxyTest, SetRefreshTimeReplacesTheTick)
{
  CHandTimerProvider timers;
  CCaptureParam param;
  MakeQuarter(param);
  CConstCaptureParamTimerProxy proxy(&param, &timers);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

  proxy.SetRefreshTime(20);
  EXPECT_EQ(proxy.GetRefreshTime(), 20);
  ASSERT_EQ(timers.GetTimers().size(), 1u) << "the old tick is gone";
  EXPECT_EQ(timers.GetTimers()[0].period, 20);
  param.SetValue(0.5f);
  timers.Tick();
  EXPECT_EQ(log.Take(), "=0.5");
}

TEST(CConstCaptureParamTimerProxyTest, UpdateValueCalledByTheOwnerPublishesAtOnce)
{
  CHandTimerProvider timers;
  CCaptureParam param;
  MakeQuarter(param);
  CConstCaptureParamTimerProxy proxy(&param, &timers);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

  // Nothing is pending yet, so a direct call is as silent as an idle tick.
  proxy.UpdateValue();
  EXPECT_EQ(log.Take(), "");
  param.SetValue(0.5f);
  proxy.UpdateValue();
  EXPECT_EQ(log.Take(), "=0.5");
  // The direct call used up the pending change, leaving nothing for the tick.
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

TEST(CConstCaptureParamTimerProxyTest, SourceSideWorkAllocatesNothing)
{
  CHandTimerProvider timers;
  CCaptureParam param;
  MakeQuarter(param);
  CConstCaptureParamTimerProxy proxy(&param, &timers);

  // Created after the proxy, so that setup allocations aren't counted. The three calls below run
  // the proxy's listeners on the caller's thread, and those must get by without the heap; no tick
  // takes place in between.
  Tessel::Testing::CAllocationCounter allocations;
  param.BeginCapture();
  param.SetValue(0.5f);
  param.EndCapture();
  EXPECT_EQ(allocations.GetCount(), 0u) << "the source's thread may be the audio thread";
}

} // namespace
