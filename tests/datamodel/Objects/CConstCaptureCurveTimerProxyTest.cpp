/*
 * Tests a proxy that shows a factory's curve through its own copy, refreshed on timer ticks.
 * Changes and captures at the factory are noted as they come; a tick then asks CreateCurve for a
 * fresh copy if one is needed and fires the proxy's events. The test factory counts those copies,
 * and the timers are ticked by hand, so each test decides what falls between two ticks. CEventLog
 * turns the proxy's events into text: [ for a capture begin, =value for a change and ] for a
 * capture end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CConstCaptureCurveTimerProxy.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/IConstCaptureCurveFactory.h"
#include "foundation/Core/CEventProvider.h"
#include "math/CConstantFunction.h"
#include "tests/datamodel/MTProxyFixtures.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;
using Tessel::Testing::CHandTimerProvider;

namespace {

// A curve factory on the test's thread that counts its copies; a hook may
// run inside a copy.
class CTestCurveFactory : public virtual IConstCaptureCurveFactory
{
public:
  // The factory owns m_curve; null stands for having no curve.
  explicit CTestCurveFactory(float value) : m_curve(new Math::CConstantFunction(value)) {}
  ~CTestCurveFactory() override { delete m_curve; }

  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstCurveInfo& GetInfo() override { return m_info; }
  Math::IFunction* CreateCurve() const override
  {
    ++copies;
    // The hook is taken out before it runs, so it fires for one copy only. It runs ahead of Clone,
    // so a curve set by the hook is the one that gets copied.
    if (std::function<void()> hook = std::exchange(onCopy, nullptr))
      hook();
    return m_curve != nullptr ? m_curve->Clone() : nullptr;
  }
  Core::IEventProvider& GetCurveChangedEvent() override { return m_changed; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

  void SetCurve(float value)
  {
    delete m_curve;
    m_curve = new Math::CConstantFunction(value);
    // Fired once the replacement is in place, so a listener that copied at once would get the new
    // curve.
    m_changed.Notify();
  }
  // Fires no event, so a proxy that already exists isn't told.
  void Clear()
  {
    delete m_curve;
    m_curve = nullptr;
  }
  Core::CCapture& Capture() { return m_capture; }

  // Mutable, like the hook, because CreateCurve is const.
  mutable int copies = 0;
  mutable std::function<void()> onCopy;

private:
  CCurveInfo m_info{"curve", ""};
  Math::IFunction* m_curve;
  Core::CEventProvider m_changed;
  Core::CCapture m_capture;
};

// Members are destroyed in reverse order, so the log goes before the proxy, and the proxy before
// the timers and the factory it points to.
struct CConstCaptureCurveTimerProxyTest : ::testing::Test
{
  CHandTimerProvider timers;
  CTestCurveFactory factory{1.0f};
  CConstCaptureCurveTimerProxy proxy{&factory, &timers};
  CEventLog log{proxy, [this] { return Text(proxy.GetValue().Evaluate(0.0f)); }};
};

TEST_F(CConstCaptureCurveTimerProxyTest, StartsWithACopyOfTheFactorysCurve)
{
  // This one copy was made while the fixture built the proxy.
  EXPECT_EQ(factory.copies, 1);
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), 1.0f);
  EXPECT_EQ(&proxy.GetInfo(), &factory.GetInfo());
  EXPECT_EQ(&proxy.GetObjectInfo(), &factory.GetObjectInfo());
  EXPECT_FALSE(proxy.IsCaptured());
  EXPECT_EQ(proxy.GetRefreshTime(), 50);

  // A proxy built in mid-capture starts out captured, without having seen a begin event.
  factory.Capture().BeginCapture();
  CConstCaptureCurveTimerProxy captured(&factory, &timers);
  EXPECT_TRUE(captured.IsCaptured());
}

TEST_F(CConstCaptureCurveTimerProxyTest, BurstOfChangesIsCopiedOnceAtTheNextTick)
{
  factory.SetCurve(2.0f);
  factory.SetCurve(3.0f);
  factory.SetCurve(4.0f);
  // Three changes, and still just the copy from construction: copying waits for the tick.
  EXPECT_EQ(factory.copies, 1);
  EXPECT_EQ(proxy.GetValue().Evaluate(0.0f), 1.0f);
  timers.Tick();
  EXPECT_EQ(log.Take(), "=4");
  EXPECT_EQ(factory.copies, 2);
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(factory.copies, 2) << "a tick with nothing to publish copies nothing";
}

TEST_F(CConstCaptureCurveTimerProxyTest, ChangeDuringTheCopyIsPublishedAtTheNextTick)
{
  factory.SetCurve(2.0f);
  // The hook puts 3 in place before the clone is taken, so the first tick already shows 3. The
  // change it announces arrives during the copy and stays pending, so the next tick publishes 3
  // once more.
  factory.onCopy = [this] { factory.SetCurve(3.0f); };
  timers.Tick();
  EXPECT_EQ(log.Take(), "=3");
  timers.Tick();
  EXPECT_EQ(log.Take(), "=3");
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

TEST_F(CConstCaptureCurveTimerProxyTest, CaptureAndChangesArePublishedInOrder)
{
  // The [ comes before the value and the ] after it, so listeners see a change inside its capture.
  // A capture that begins and ends between two ticks leaves no trace.
  factory.Capture().BeginCapture();
  factory.SetCurve(2.0f);
  timers.Tick();
  EXPECT_EQ(log.Take(), "[=2");
  factory.SetCurve(3.0f);
  factory.Capture().EndCapture();
  timers.Tick();
  EXPECT_EQ(log.Take(), "=3]");
  factory.Capture().BeginCapture();
  factory.Capture().EndCapture();
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
}

TEST_F(CConstCaptureCurveTimerProxyTest, PausedProxyCopiesNothingUntilResumed)
{
  proxy.SetPaused(true);
  factory.SetCurve(2.0f);
  factory.Capture().BeginCapture();
  timers.Tick();
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(factory.copies, 1);
  // What happened during the pause is kept and comes out at the first tick after it.
  proxy.SetPaused(false);
  timers.Tick();
  EXPECT_EQ(log.Take(), "[=2");
}

TEST_F(CConstCaptureCurveTimerProxyTest, SetRefreshTimeReplacesTheTick)
{
  proxy.SetRefreshTime(20);
  ASSERT_EQ(timers.GetTimers().size(), 1u);
  EXPECT_EQ(timers.GetTimers()[0].period, 20);
  EXPECT_EQ(proxy.GetRefreshTime(), 20);
  factory.SetCurve(2.0f);
  timers.Tick();
  EXPECT_EQ(log.Take(), "=2");
}

TEST(CConstCaptureCurveTimerProxyEmptyTest, FactoryWithoutACurveShowsTheIdentity)
{
  CHandTimerProvider timers;
  CTestCurveFactory factory(1.0f);
  factory.Clear();
  CConstCaptureCurveTimerProxy proxy(&factory, &timers);
  // Without a curve the proxy falls back to f(x) = x, so 0.5 reads 0.5 until a constant arrives.
  EXPECT_EQ(proxy.GetValue().Evaluate(0.5f), 0.5f);
  factory.SetCurve(2.0f);
  timers.Tick();
  EXPECT_EQ(proxy.GetValue().Evaluate(0.5f), 2.0f);
}

} // namespace
