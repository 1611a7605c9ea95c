/*
 * Pins down what a write through a proxy does to the proxy and to its source, on a single thread.
 * Calls to the source go through an invoker that runs them at once, while value notices back to
 * the proxy wait in a queue until Drain() runs them, so a test can look at the state between a
 * write and its echo.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/TObjectMTProxy.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "tests/datamodel/MTProxyFixtures.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;

namespace {

// Set up before the proxy that the fixture builds over it.
struct COneCurve : CCaptureCurve
{
  COneCurve() { SetValue(Math::CConstantFunction(1.0f)); }
};

struct CurveProxyWriteTest : ::testing::Test
{
  // Order matters: the invokers and the curve are built before the proxy that points to them and
  // destroyed after it, and the log, which refers to the proxy, goes first.
  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  COneCurve curve;
  CCurveProxy proxy{&curve, &proxyInvoker, &sourceInvoker};
  CEventLog log{proxy, [this] { return Text(proxy.GetValue().Evaluate(0.0f)); }};
};

TEST_F(CurveProxyWriteTest, SetValueShowsACloneAtOnceAndFiresWhenTheEchoArrives)
{
  const Math::CConstantFunction written(2.0f);
  proxy.SetValue(written);
  EXPECT_EQ(log.Take(), "") << "no event during the call";
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), 2.0f);
  EXPECT_NE(&proxy.GetValue(), &written) << "a clone of the caller's function";
  EXPECT_EQ(curve.GetValue().Evaluate(0.0f), 2.0f);

  EXPECT_EQ(proxyInvoker.Drain(), 1);
  EXPECT_EQ(log.Take(), "=2");
  // The echo causes no further write, so nothing new is queued.
  EXPECT_EQ(proxyInvoker.Drain(), 0);
}

TEST_F(CurveProxyWriteTest, SetValueWithTheProxysOwnValue)
{
  // The argument refers to the very object this write replaces, so it has to be cloned before the
  // old value is released.
  proxy.SetValue(proxy.GetValue());
  EXPECT_EQ(curve.GetValue().Evaluate(0.0f), 1.0f);
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), 1.0f);
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "=1");
}

TEST_F(CurveProxyWriteTest, GesturesReachTheSourceAndFireOncePerTransition)
{
  proxy.BeginCapture();
  proxy.BeginCapture();
  EXPECT_TRUE(curve.IsCaptured());
  proxy.EndCapture();
  EXPECT_FALSE(curve.IsCaptured());
  // Unlike a value, a gesture has fired its event by the time the call returns, without passing
  // through the queue.
  EXPECT_EQ(log.Take(), "[]");
  EXPECT_EQ(proxyInvoker.Posts(), 0);
  EXPECT_EQ(sourceInvoker.waits, 4) << "connection and three gestures";
}

TEST(SurfaceProxyWriteTest, SetValueReachesTheSource)
{
  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CCaptureSurface surface;
  CSurfaceProxy proxy(&surface, &proxyInvoker, &sourceInvoker);
  proxy.SetValue(Math::CConstantBinaryFunction(3.0f));
  EXPECT_EQ(proxy.GetValue().Evaluate(1.0f, 2.0f), 3.0f);
  EXPECT_EQ(surface.GetValue().Evaluate(1.0f, 2.0f), 3.0f);
  EXPECT_EQ(proxyInvoker.Drain(), 1);
}

} // namespace
