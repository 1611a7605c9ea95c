#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureCurveValueParam.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// y = a * x.
class CScaled : public Math::IFunction
{
public:
  explicit CScaled(float a) : m_a(a) {}
  float Evaluate(float x) const override { return m_a * x; }
  IFunction* Clone() const override { return new CScaled(m_a); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  float m_a;
};

// The curve y = 2x over x 0..1, y 0..2 ("out", default 1.5), read at a
// parameter from -10 to 10; the value parameter logs V (value changed), B
// and E (capture begin and end).
struct SFixture
{
  SFixture()
  {
    curve.SetValue(CScaled(2));
    CCurveInfo& info = curve.GetInfo();
    info.GetXInfo().SetMax(1);
    info.GetYInfo().SetMax(2);
    info.GetYInfo().SetDefault(1.5f);
    info.GetYInfo().SetName("out");
    info.GetYInfo().SetUnit("dB");
    x.GetParamInfo().SetMin(-10);
    x.GetParamInfo().SetMax(10);
    value.GetValueChangedEvent().AddListener(changed);
    value.GetCaptureBeginEvent().AddListener(begun);
    value.GetCaptureEndEvent().AddListener(ended);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureCurve curve;
  CCaptureParam x;
  CCaptureCurveValueParam value{&curve, &x};
  std::string log;
  CFunctionCommand changed{[this] { log += "V"; }};
  CFunctionCommand begun{[this] { log += "B"; }};
  CFunctionCommand ended{[this] { log += "E"; }};
};

} // namespace

TEST(CCaptureCurveValueParam, ReadsTheCurveAtXWithoutClamping)
{
  SFixture f;
  f.x.SetValue(0.25f);
  EXPECT_EQ(f.value.GetValue(), 0.5f);
  f.x.SetValue(3);
  EXPECT_EQ(f.value.GetValue(), 6.0f);

  // Each change of a source fires once, whatever the result.
  f.TakeLog();
  f.curve.SetValue(CScaled(2));
  EXPECT_EQ(f.TakeLog(), "V");
  f.x.SetValue(-1);
  EXPECT_EQ(f.TakeLog(), "V");
  EXPECT_EQ(f.value.GetValue(), -2.0f);
}

TEST(CCaptureCurveValueParam, InfoFollowsTheCurveYAxisAndOutlivesIt)
{
  SFixture f;
  const IConstParamInfo& info = f.value.GetInfo();
  EXPECT_STREQ(info.GetName(), "out");
  EXPECT_STREQ(info.GetUnit(), "dB");
  EXPECT_EQ(info.GetMax(), 2.0f);
  EXPECT_EQ(info.GetDefault(), 1.5f);

  f.curve.GetInfo().GetYInfo().SetUnit("V");
  f.curve.GetInfo().GetYInfo().SetMax(4);
  EXPECT_STREQ(info.GetUnit(), "V");
  EXPECT_EQ(info.GetMax(), 4.0f);

  // Dropping the sources keeps the info: the value is its default.
  f.value.Disconnect();
  EXPECT_EQ(f.value.GetValue(), 1.5f);
  f.TakeLog();
  f.curve.SetValue(CScaled(3));
  f.x.SetValue(1);
  f.curve.GetInfo().GetYInfo().SetMax(9);
  EXPECT_EQ(f.TakeLog(), "");
  EXPECT_EQ(info.GetMax(), 4.0f);

  // Reconnecting fires nothing and reads again.
  f.value.SetCurve(&f.curve);
  f.value.SetXParam(&f.x);
  EXPECT_EQ(f.TakeLog(), "");
  EXPECT_EQ(info.GetMax(), 9.0f);
  EXPECT_EQ(f.value.GetValue(), 3.0f);
}

TEST(CCaptureCurveValueParam, OverlappingCapturesGiveOneGesture)
{
  CCaptureParam other;
  SFixture f;
  f.x.BeginCapture();
  EXPECT_EQ(f.TakeLog(), "B");
  f.curve.BeginCapture();
  EXPECT_TRUE(f.value.IsCaptured());
  f.x.EndCapture();
  EXPECT_EQ(f.TakeLog(), "");
  EXPECT_TRUE(f.value.IsCaptured());
  f.curve.EndCapture();
  EXPECT_EQ(f.TakeLog(), "E");
  EXPECT_FALSE(f.value.IsCaptured());

  // A source replaced mid-gesture leaves its flag until its successor's
  // gesture ends.
  f.x.BeginCapture();
  f.value.SetXParam(&other);
  f.x.EndCapture();
  EXPECT_EQ(f.TakeLog(), "B");
  EXPECT_TRUE(f.value.IsCaptured());
  other.BeginCapture();
  other.EndCapture();
  EXPECT_EQ(f.TakeLog(), "E");
  EXPECT_FALSE(f.value.IsCaptured());
}
