/*
 * Checks a surface that samples a curve on each timer tick and keeps the copies as a history over
 * time. Time 0 is the newest sample and negative times lie in the past; where there is no sample,
 * the surface shows a default taken from the curve's y axis. The fixture sets up the curve, builds
 * the surface over it and drives the clock by hand, one sample per 100. Counters on the surface's
 * events show which calls notify.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"
#include "math/CSweptCurvesFunction.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;
using Tessel::Testing::CHandTimerProvider;

namespace {

using Tessel::Testing::CFunctionCommand;

// y = a * x.
class CScaledOverTime : public Math::IFunction
{
public:
  explicit CScaledOverTime(float a) : m_a(a) {}
  float Evaluate(float x) const override { return m_a * x; }
  // The copy is a new object that the caller has to delete.
  IFunction* Clone() const override { return new CScaledOverTime(m_a); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  float m_a;
};

// A curve over x 0..8 ("freq") and y -1..1 (default 0.5, "level") sampled
// by a surface on a hand-driven clock, with the surface's value and info
// changes counted.
struct SSurfaceOverTimeFixture
{
  SSurfaceOverTimeFixture()
  {
    // The curve's axes are filled in before the surface is built, since the first test expects a
    // new surface to have them already.
    CCurveInfo& info = curve.GetInfo();
    info.GetXInfo().SetMax(8);
    info.GetXInfo().SetName("freq");
    info.GetYInfo().SetMin(-1);
    info.GetYInfo().SetMax(1);
    info.GetYInfo().SetDefault(0.5f);
    info.GetYInfo().SetName("level");
    surface = std::make_unique<CCaptureSurfaceFromCurveOverTime>(&curve, &timers);
    surface->SetTicksFunction(&CHandTimerProvider::Now);
    surface->GetValueChangedEvent().AddListener(valueCounter);
    surface->GetInfo().GetChangeEvent().AddListener(infoCounter);
  }

  // One tick per slope, each a period after the previous.
  void Sample(std::initializer_list<float> slopes)
  {
    for (float a : slopes)
    {
      curve.SetValue(CScaledOverTime(a));
      // Advancing by exactly one refresh period gives one tick, so each slope is sampled once
      // before the next replaces it.
      timers.Advance(100);
    }
  }

  const Math::CSweptCurvesFunction& History() const
  {
    // A cast to a reference throws if the surface holds another kind of function, so a test cannot
    // go on with a wrong history.
    return dynamic_cast<const Math::CSweptCurvesFunction&>(surface->GetValue());
  }
  float At(float t, float x) const { return surface->GetValue().Evaluate(t, x); }

  CHandTimerProvider timers;
  CCaptureCurve curve;
  int values = 0;
  int infos = 0;
  CFunctionCommand valueCounter{[this] { ++values; }};
  CFunctionCommand infoCounter{[this] { ++infos; }};
  // The surface is declared last because destroying it still fires the value event: the counters,
  // the curve and the timers must outlive it.
  std::unique_ptr<CCaptureSurfaceFromCurveOverTime> surface;
};

} // namespace

TEST(CCaptureSurfaceFromCurveOverTime, NewSurfaceTakesTheCurveAxesAndDefault)
{
  SSurfaceOverTimeFixture f;
  ASSERT_EQ(f.timers.GetTimers().size(), 1u);
  EXPECT_EQ(f.timers.GetTimers()[0].period, 100);
  EXPECT_EQ(f.surface->GetRefreshTime(), 100);
  // Ten seconds at one sample per 100 ms makes 100 samples, and the ring has the next power of
  // two, 128.
  EXPECT_EQ(f.History().GetRingSize(), 128);
  EXPECT_FALSE(f.surface->IsCaptured());

  const CSurfaceInfo& info = f.surface->GetInfo();
  EXPECT_STREQ(info.GetXInfo().GetName(), "time");
  EXPECT_STREQ(info.GetXInfo().GetUnit(), "s");
  EXPECT_FLOAT_EQ(info.GetXInfo().GetMin(), -10.0f);
  EXPECT_STREQ(info.GetYInfo().GetName(), "freq");
  EXPECT_EQ(info.GetYInfo().GetMax(), 8.0f);
  EXPECT_STREQ(info.GetZInfo().GetName(), "level");
  EXPECT_EQ(info.GetZInfo().GetMin(), -1.0f);

  // Before the first tick: the constant default of the curve's y axis.
  EXPECT_EQ(f.At(0, 3), 0.5f);
  EXPECT_EQ(f.At(-4, 7), 0.5f);
}

TEST(CCaptureSurfaceFromCurveOverTime, TicksKeepCopiesOfTheCurve)
{
  SSurfaceOverTimeFixture f;
  f.Sample({1, 3});
  EXPECT_EQ(f.values, 2);
  EXPECT_EQ(f.History().GetPointsCount(), 2);
  EXPECT_EQ(f.At(0, 2), 6.0f);
  // At x = 2 the samples are 2 at -0.1 s and 6 at 0. Halfway between them, at -0.05 s, the surface
  // gives 4, and at -0.075 s it gives 3.
  EXPECT_NEAR(f.At(-0.05f, 2), 4.0f, 1e-3);
  EXPECT_NEAR(f.At(-0.075f, 2), 3.0f, 1e-3);

  // The stored copies do not follow the curve.
  f.curve.SetValue(CScaledOverTime(100));
  EXPECT_EQ(f.At(0, 2), 6.0f);

  // Paused: no sample, no event.
  f.surface->SetPaused(true);
  f.values = 0;
  f.timers.Advance(100);
  EXPECT_EQ(f.values, 0);
  EXPECT_EQ(f.History().GetPointsCount(), 2);
}

TEST(CCaptureSurfaceFromCurveOverTime, DurationFiresBothEventsAndEmptiesTheHistory)
{
  SSurfaceOverTimeFixture f;
  f.Sample({1, 2});
  f.values = 0;
  f.infos = 0;
  f.surface->SetDuration(2000);
  EXPECT_EQ(f.values, 1);
  EXPECT_GE(f.infos, 1);
  EXPECT_FLOAT_EQ(f.surface->GetInfo().GetXInfo().GetMin(), -2.0f);
  // 2000 ms at 100 ms makes 20 samples, which take a ring of 32. Below, a refresh time of 0 is
  // raised to 1, so the same duration makes 2000 samples and a ring of 2048.
  EXPECT_EQ(f.History().GetRingSize(), 32);
  EXPECT_EQ(f.History().GetPointsCount(), 0);

  f.surface->SetRefreshTime(0);
  EXPECT_EQ(f.surface->GetRefreshTime(), 1);
  EXPECT_EQ(f.History().GetRingSize(), 2048);
}

TEST(CCaptureSurfaceFromCurveOverTime, ConnectAndDisconnectFireAndResetTheDefault)
{
  SSurfaceOverTimeFixture f;
  f.Sample({1});

  CCaptureCurve other;
  other.GetInfo().GetYInfo().SetMax(10);
  other.GetInfo().GetYInfo().SetDefault(9);
  f.values = 0;
  f.surface->Connect(other);
  EXPECT_EQ(f.values, 1);
  // Connecting keeps the sample of slope 1, so time 0 still gives 2, while times before that
  // sample already show the new curve's default of 9.
  EXPECT_EQ(f.At(0, 2), 2.0f);
  EXPECT_EQ(f.At(-5, 2), 9.0f);

  f.surface->Disconnect();
  EXPECT_EQ(f.values, 2);
  EXPECT_EQ(f.At(-5, 2), 0.0f);
  // Without a curve a tick takes no sample and fires nothing.
  f.timers.Advance(100);
  EXPECT_EQ(f.values, 2);

  // Destruction disconnects once more, then lets go of the timer.
  f.surface.reset();
  // The value event fires here even though the surface was already disconnected.
  EXPECT_EQ(f.values, 3);
  EXPECT_TRUE(f.timers.GetTimers().empty());
}
