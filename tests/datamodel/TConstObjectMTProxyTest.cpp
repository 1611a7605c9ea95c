/*
 * Checks the proxies for curves and surfaces, which show a clone of the source's function in place
 * of a copied number. A source change leaves a new function pending and posts an update; until
 * that runs, or the owner calls for it directly, the proxy goes on showing the old one. The
 * functions set are constants, so a single evaluation tells which of them is shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/TConstObjectMTProxy.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"
#include "tests/datamodel/MTProxyFixtures.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;

namespace {

struct CurveProxyTest : ::testing::Test
{
  CurveProxyTest() { curve.SetValue(Math::CConstantFunction(1.0f)); }

  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CCaptureCurve curve;
};

TEST_F(CurveProxyTest, StartsWithAClonOfTheSourcesCurveAndItsCaptureState)
{
  curve.BeginCapture();
  CConstCurveProxy proxy(&curve, &proxyInvoker, &sourceInvoker);
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), 1.0f);
  EXPECT_NE(&proxy.GetValue(), &curve.GetValue()) << "its own clone";
  EXPECT_TRUE(proxy.IsCaptured());
  EXPECT_EQ(&proxy.GetInfo(), &curve.GetInfo());
  EXPECT_EQ(proxyInvoker.Posts(), 0);
}

TEST_F(CurveProxyTest, BurstOfChangesQueuesOneUpdateThatAdoptsTheLast)
{
  CConstCurveProxy proxy(&curve, &proxyInvoker, &sourceInvoker);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue().Evaluate(0.0f)); });

  for (const float value : {2.0f, 3.0f, 4.0f})
    curve.SetValue(Math::CConstantFunction(value));
  // Three changes but one post: the first queues the update and the other two find it still
  // waiting, so only 4 is adopted.
  EXPECT_EQ(proxyInvoker.Posts(), 1);
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), 1.0f) << "unchanged until the update runs";
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "=4");

  curve.SetValue(Math::CConstantFunction(5.0f));
  EXPECT_EQ(proxyInvoker.Posts(), 2) << "the next change after an update posts again";
  // Adopts 5 directly and leaves the posted command in the queue, where the next drain runs it to
  // no effect.
  proxy.UpdateValue();
  EXPECT_EQ(log.Take(), "=5") << "the owner may catch up at once";
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "") << "the posted update finds nothing pending";
}

TEST_F(CurveProxyTest, CaptureStateFollowsTheSource)
{
  CConstCurveProxy proxy(&curve, &proxyInvoker, &sourceInvoker);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue().Evaluate(0.0f)); });

  curve.BeginCapture();
  curve.EndCapture();
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "") << "a gesture over before the drain is not shown";

  curve.BeginCapture();
  curve.SetValue(Math::CConstantFunction(2.0f));
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "[=2");
  curve.EndCapture();
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "]");
}

TEST_F(CurveProxyTest, DestructionWithAPendingCloneReleasesItAndTheListeners)
{
  {
    CConstCurveProxy proxy(&curve, &proxyInvoker, &sourceInvoker);
    curve.SetValue(Math::CConstantFunction(2.0f));
    // Drops the queued command, which would otherwise be left to run against a proxy that no
    // longer exists.
    proxyInvoker.Discard(); // as the owner does before destroying its proxies
  }
  curve.SetValue(Math::CConstantFunction(3.0f));
  curve.BeginCapture();
  // Neither the change nor the gesture reached a listener of the destroyed proxy, or one of them
  // would have posted.
  EXPECT_EQ(proxyInvoker.Queued(), 0);
}

TEST(SurfaceProxyTest, BurstOfChangesQueuesOneUpdateThatAdoptsTheLast)
{
  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CCaptureSurface surface;
  CConstSurfaceProxy proxy(&surface, &proxyInvoker, &sourceInvoker);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue().Evaluate(0.0f, 0.0f)); });
  // The proxy cloned this default surface when it was built: (1 + 3) / 2 = 2.
  EXPECT_EQ(proxy.GetValue().Evaluate(1.0f, 3.0f), 2.0f) << "a new surface averages x and y";

  surface.SetValue(Math::CConstantBinaryFunction(6.0f));
  surface.SetValue(Math::CConstantBinaryFunction(7.0f));
  EXPECT_EQ(proxyInvoker.Drain(), 1);
  EXPECT_EQ(log.Take(), "=7");
}

} // namespace
