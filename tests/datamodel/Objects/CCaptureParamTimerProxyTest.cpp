/*
 * Checks a proxy that stands in front of a parameter and reports its changes on timer ticks.
 * Writes and gestures made through the proxy go straight to the source and fire the proxy's events
 * at once, while changes made on the source directly wait for a tick. The tests compare the event
 * log before and after a tick to show that nothing is reported twice.
 */
#include <gtest/gtest.h>

#include <limits>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamTimerProxy.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;

namespace {

// At 0.25 in [0, 1] before the proxy is built over it; counts the writes
// and gestures that reach it.
struct CCountingParam : CCaptureParam
{
  CCountingParam()
  {
    GetParamInfo().SetMax(1.0f);
    // The qualified call bypasses the counting override, so sets is still 0 when a test begins.
    CCaptureParam::SetValue(0.25f);
  }
  void SetValue(float value) override
  {
    ++sets;
    CCaptureParam::SetValue(value);
  }
  void BeginCapture() override
  {
    ++begins;
    CCaptureParam::BeginCapture();
  }

  int sets = 0;
  int begins = 0;
};

struct CCaptureParamTimerProxyTest : ::testing::Test
{
  // Each member is built over the ones before it, so this order must stay: the proxy needs the
  // parameter and timers, and the log needs the proxy.
  CHandTimerProvider timers;
  CCountingParam param;
  CCaptureParamTimerProxy proxy{&param, &timers};
  CEventLog log{proxy, [this] { return Text(proxy.GetValue()); }};
};

TEST_F(CCaptureParamTimerProxyTest, SetValueFiresAtOnceAndTheTickFiresNothingMore)
{
  proxy.SetValue(0.5f);
  EXPECT_EQ(param.GetValue(), 0.5f);
  EXPECT_EQ(log.Take(), "=0.5");
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

TEST_F(CCaptureParamTimerProxyTest, SetValueWithTheSourcesValueFiresNothingButReachesTheSource)
{
  proxy.SetValue(0.25f);
  // A NaN is passed on like any other value, so sets reaches 2, yet the source keeps 0.25 and no
  // event follows.
  proxy.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(param.sets, 2);
  EXPECT_EQ(param.GetValue(), 0.25f);
}

TEST_F(CCaptureParamTimerProxyTest, SetValueOverAPendingChangeFiresAtOnceAndOnlyOnce)
{
  param.SetValue(0.5f); // waits for the tick
  proxy.SetValue(0.5f);
  EXPECT_EQ(log.Take(), "=0.5");
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

TEST_F(CCaptureParamTimerProxyTest, GesturesReachTheSourceEveryTimeAndFireOncePerTransition)
{
  proxy.BeginCapture();
  proxy.BeginCapture();
  EXPECT_EQ(param.begins, 2);
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_TRUE(proxy.IsCaptured());
  EXPECT_EQ(log.Take(), "[");
  timers.Tick();
  EXPECT_EQ(log.Take(), "") << "the source's echo is already settled";
  proxy.EndCapture();
  proxy.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
  // The repeated end and the tick after it add nothing, so the log holds a single "]".
  timers.Tick();
  EXPECT_EQ(log.Take(), "]");
}

} // namespace
