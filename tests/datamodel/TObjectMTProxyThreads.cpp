/*
 * Lets a curve and its proxy be written from two threads at once, then checks that both hold the
 * same value and capture state when all is delivered. Values from the source count up from 0 and
 * those from the proxy count down. The final comparison depends on quieting the source first and
 * delivering what is queued after that.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/TObjectMTProxy.h"
#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CThreadInvokerSerializer.h"
#include "math/CConstantFunction.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;

namespace {

constexpr int kProxySourceChanges = 2000;

// The source curve lives on a message-loop thread whose timer changes it
// whenever the loop is idle; the test's thread is the GUI thread, draining
// the proxy's serializer on its ticks while it writes through the proxy.
TEST(TObjectMTProxyThreads, CurveProxyAndItsSourceWriteAtOnce)
{
  CHandTimerProvider timers;
  System::CThreadInvokerSerializer serializer(nullptr, &timers, 50);
  serializer.Start();
  System::CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CCaptureCurve curve;
  std::atomic<int> runs{0};
  CAction changer([&] {
    // Of every five runs, the first opens a gesture, the fourth closes it and the fifth writes
    // outside it. Run 1999 is such a fifth one, so the source finishes with its own gesture
    // closed; later runs only count.
    const int run = runs.load();
    if (run < kProxySourceChanges)
    {
      if (run % 5 == 0)
        curve.BeginCapture();
      curve.SetValue(Math::CConstantFunction(static_cast<float>(run)));
      if (run % 5 == 3)
        curve.EndCapture();
    }
    ++runs;
  });
  {
    CCurveProxy proxy(&curve, &serializer, &loop);
    loop.AddTimer(0, &changer);

    for (int i = 0; runs.load() < kProxySourceChanges; ++i)
    {
      if (i % 3 == 0)
        proxy.BeginCapture();
      proxy.SetValue(Math::CConstantFunction(-static_cast<float>(i)));
      if (i % 3 == 1)
        proxy.EndCapture();
      timers.Tick();
      EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), proxy.GetValue().Evaluate(1.0f));
    }
    Core::ICommand* command = &changer;
    loop.RemoveTimer(command, false);
    // The wait returns once the loop has run this empty command, so a timer run under way is over;
    // the tick then delivers what the source has still queued.
    CAction nothing;
    loop.InvokeAndWait(&nothing, false);
    timers.Tick();

    float value = 0.0f;
    bool captured = false;
    // The curve is read on the loop's thread, where it is also written.
    CAction read([&] {
      value = curve.GetValue().Evaluate(0.0f);
      captured = curve.IsCaptured();
    });
    loop.InvokeAndWait(&read, false);
    EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), value);
    EXPECT_EQ(proxy.IsCaptured(), captured);
    // Emptied while the proxy is still alive, so no queued command outlives the proxy it may refer
    // to.
    serializer.Stop();
    serializer.Clear();
  }
}

} // namespace
