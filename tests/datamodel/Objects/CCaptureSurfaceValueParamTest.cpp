/*
 * Tests a parameter whose value is a surface read at two other parameters. The fixture wires a
 * surface, x and y into the value parameter and records its events as letters, which TakeLog hands
 * over and clears. The tests move the sources and compare the value and the letters, covering
 * disconnected inputs, one parameter used for both inputs and overlapping captures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/Objects/CCaptureSurfaceValueParam.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// z = x - 2y.
class CDifference : public Math::IBinaryFunction
{
public:
  float Evaluate(float x, float y) const override { return x - 2.0f * y; }
  IBinaryFunction* Clone() const override { return new CDifference(); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

void SetRange(CCaptureParam& param, float min, float max)
{
  param.GetParamInfo().SetMin(min);
  param.GetParamInfo().SetMax(max);
}

// z = x - 2y over a z axis "depth" (-5..5, default -1), read at two
// parameters from -10 to 10; the value parameter logs V, B and E.
struct SSurfaceValueFixture
{
  SSurfaceValueFixture()
  {
    surface.SetValue(CDifference());
    CParamInfo& z = surface.GetInfo().GetZInfo();
    z.SetMin(-5);
    z.SetMax(5);
    z.SetDefault(-1);
    z.SetName("depth");
    SetRange(x, -10, 10);
    SetRange(y, -10, 10);
    // The listeners are added after the setup above, so none of it reaches the log.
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

  CCaptureSurface surface;
  CCaptureParam x;
  CCaptureParam y;
  // Declared after its three sources, so it is built from finished objects and destroyed before
  // them.
  CCaptureSurfaceValueParam value{&surface, &x, &y};
  std::string log;
  CFunctionCommand changed{[this] { log += "V"; }};
  CFunctionCommand begun{[this] { log += "B"; }};
  CFunctionCommand ended{[this] { log += "E"; }};
};

} // namespace

TEST(CCaptureSurfaceValueParam, ReadsTheSurfaceAtXAndY)
{
  SSurfaceValueFixture f;
  f.x.SetValue(7);
  f.y.SetValue(-3);
  // 7 - 2 * (-3) = 13.
  EXPECT_EQ(f.value.GetValue(), 13.0f); // beyond the z range: not clamped
  f.TakeLog();
  // An equal function still counts as a change, so together with the two moves it makes three V.
  f.surface.SetValue(CDifference());
  f.x.SetValue(1);
  f.y.SetValue(1);
  EXPECT_EQ(f.TakeLog(), "VVV");
  EXPECT_EQ(f.value.GetValue(), -1.0f);

  EXPECT_STREQ(f.value.GetInfo().GetName(), "depth");
  f.surface.GetInfo().GetZInfo().SetMax(50);
  EXPECT_EQ(f.value.GetInfo().GetMax(), 50.0f);

  f.value.Disconnect();
  f.x.SetValue(2);
  EXPECT_EQ(f.TakeLog(), "");
  // A connected surface would give 2 - 2 * 1 = 0 here; -1 is the z default.
  EXPECT_EQ(f.value.GetValue(), -1.0f);
  // The info outlives the connection: the maximum set on the surface still shows.
  EXPECT_EQ(f.value.GetInfo().GetMax(), 50.0f);

  // Missing inputs read the default too.
  f.value.SetSurface(&f.surface);
  EXPECT_EQ(f.value.GetValue(), -1.0f);
}

TEST(CCaptureSurfaceValueParam, OneParameterAsBothInputsStaysFollowedAfterEitherMoves)
{
  SSurfaceValueFixture f;
  f.value.SetXParam(&f.x);
  f.value.SetYParam(&f.x);
  f.TakeLog();
  f.x.SetValue(4);
  // Both inputs are 4, so 4 - 2 * 4 = -4. Each input reports the move, hence two V for one
  // SetValue.
  EXPECT_EQ(f.value.GetValue(), -4.0f);
  EXPECT_EQ(f.TakeLog(), "VV");

  // Moving x away must leave y's listeners on the shared parameter.
  f.value.SetXParam(&f.y);
  f.x.SetValue(2);
  // Just the y input still follows f.x. The log wasn't cleared since SetXParam, so the lone V also
  // shows that reconnecting fired no change.
  EXPECT_EQ(f.TakeLog(), "V");
  f.x.BeginCapture();
  EXPECT_EQ(f.TakeLog(), "B");
  f.x.EndCapture();
  EXPECT_EQ(f.TakeLog(), "E");
}

TEST(CCaptureSurfaceValueParam, CapturedWhileAnySourceIs)
{
  SSurfaceValueFixture f;
  // Three overlapping captures merge into one: B comes with the first begin and E with the last
  // end, although x, which began first, ends before y.
  f.x.BeginCapture();
  f.surface.BeginCapture();
  f.y.BeginCapture();
  EXPECT_EQ(f.TakeLog(), "B");
  f.surface.EndCapture();
  f.x.EndCapture();
  EXPECT_TRUE(f.value.IsCaptured());
  EXPECT_EQ(f.TakeLog(), "");
  f.y.EndCapture();
  EXPECT_EQ(f.TakeLog(), "E");
  EXPECT_FALSE(f.value.IsCaptured());
}
