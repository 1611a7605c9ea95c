/*
 * Checks a viewer that maps an x position on a curve's x axis to a y position on its y axis, and
 * that passes on the events a graph needs for redrawing. The fixture joins a scaled line, a viewer
 * and one listener per event; the listeners append letters to a shared log, so a test can compare
 * which events came and in what order. Tests empty the log before the step they examine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Controls/CCurveViewer.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// y = a * x.
class CScaled : public Math::IFunction
{
public:
  explicit CScaled(float a) : m_a(a) {}
  float Evaluate(float x) const override { return m_a * x; }
  // The tests pass temporaries to the curve's SetValue and evaluate the curve later, which can
  // work only on a copy of the function.
  IFunction* Clone() const override { return new CScaled(m_a); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  float m_a;
};

void SetAxis(CParamInfo& axis, int type, float min, float max)
{
  axis.SetType(type);
  axis.SetMin(min);
  axis.SetMax(max);
}

// A curve over continuous axes 0..1 viewed by a viewer that logs V (view
// changed), C (view configuration changed), Z (zoom changed), B and E.
struct SFixture
{
  explicit SFixture(float slope = 1.0f)
  {
    // The curve and its axes are set before the listeners are attached, so this preparation
    // doesn't show in the log.
    curve.SetValue(CScaled(slope));
    SetAxis(curve.GetInfo().GetXInfo(), 2, 0, 1);
    SetAxis(curve.GetInfo().GetYInfo(), 2, 0, 1);
    viewer.GetViewChangedEvent().AddListener(view);
    viewer.GetViewConfigChangedEvent().AddListener(config);
    viewer.GetZoomChangedEvent().AddListener(zoom);
    viewer.GetCaptureBeginEvent().AddListener(begun);
    viewer.GetCaptureEndEvent().AddListener(ended);
  }

  // Swapping with an empty string also clears the log, so the next call returns just the events
  // since this one.
  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureCurve curve;
  CCurveViewer viewer{curve};
  std::string log;
  CFunctionCommand view{[this] { log += "V"; }};
  CFunctionCommand config{[this] { log += "C"; }};
  CFunctionCommand zoom{[this] { log += "Z"; }};
  CFunctionCommand begun{[this] { log += "B"; }};
  CFunctionCommand ended{[this] { log += "E"; }};
};

} // namespace

TEST(CCurveViewer, PositionsOnTheCurve)
{
  struct SCase
  {
    float slope;
    float x;
    bool clamp;
    bool reverse;
    float y;
  };
  // Reversing mirrors the position: 0.25 becomes 1 - 0.25 = 0.75. With slope 2, x = 0.75 gives
  // 1.5, which clamping cuts to 1.
  const SCase cases[] = {
    {1, 0.25f, true, false, 0.25f},
    {1, 0.25f, true, true, 0.75f},
    {2, 0.75f, false, false, 1.5f},  // above the y range
    {2, 0.75f, true, false, 1.0f},
    {-1, 0.5f, false, false, -0.5f}, // below it
    {-1, 0.5f, true, false, 0.0f},
  };
  for (const SCase& c : cases)
  {
    SFixture f(c.slope);
    f.viewer.GetYConfigMutable().SetReverse(c.reverse);
    EXPECT_FLOAT_EQ(f.viewer.CurvePositionAt(c.x, c.clamp), c.y) << c.slope << " at " << c.x;
  }
}

TEST(CCurveViewer, IntegerXAxisSnapsBeforeEvaluation)
{
  SFixture f;
  SetAxis(f.curve.GetInfo().GetXInfo(), 1, 0, 4);
  SetAxis(f.curve.GetInfo().GetYInfo(), 2, 0, 4);
  // The x axis kept the two positions of its earlier 0..1 range.
  EXPECT_EQ(f.viewer.GetXConfig().GetEffectivePositionsCount(), 2);
  // Changing an axis range doesn't recount its positions; the reset does. The integers 0 to 4 give
  // five, and the continuous y axis gives -1.
  f.viewer.ResetPositionsCounts();
  EXPECT_EQ(f.viewer.GetXConfig().GetEffectivePositionsCount(), 5);
  EXPECT_EQ(f.viewer.GetYConfig().GetEffectivePositionsCount(), -1);
  // 0.3 * 4 = 1.2 and 0.37 * 4 = 1.48 both snap to x = 1, so y is 1 on a range of 4, position
  // 0.25.
  EXPECT_FLOAT_EQ(f.viewer.CurvePositionAt(0.3f, true), 0.25f);
  EXPECT_FLOAT_EQ(f.viewer.CurvePositionAt(0.37f, true), 0.25f);
}

TEST(CCurveViewer, EventsAGraphRedrawsOn)
{
  SFixture f;
  f.TakeLog();
  f.curve.SetValue(CScaled(3));
  EXPECT_EQ(f.TakeLog(), "V");
  f.curve.GetInfo().GetYInfo().SetMax(2);
  EXPECT_EQ(f.TakeLog(), "CV");
  f.viewer.GetXConfigMutable().SetZoom(2);
  EXPECT_EQ(f.TakeLog(), "ZCV");
  f.viewer.SetVertical(true);
  // The repeated call changes nothing, so the log holds a single "CV".
  f.viewer.SetVertical(true);
  EXPECT_TRUE(f.viewer.IsVertical());
  EXPECT_EQ(f.TakeLog(), "CV");

  f.curve.BeginCapture();
  EXPECT_TRUE(f.viewer.IsCaptured());
  f.curve.EndCapture();
  EXPECT_FALSE(f.viewer.IsCaptured());
  EXPECT_EQ(f.TakeLog(), "BE");
}

TEST(CCurveViewer, ConnectFollowsTheNewCurveOnly)
{
  CCaptureCurve other;
  other.SetValue(CScaled(0.5f));
  SetAxis(other.GetInfo().GetXInfo(), 2, 0, 10);
  SetAxis(other.GetInfo().GetYInfo(), 2, 0, 10);
  SFixture f;
  f.TakeLog();
  f.viewer.Connect(other);
  EXPECT_NE(f.TakeLog().find('V'), std::string::npos);
  // Converting to the viewer's own curve type first makes both addresses below pointers to the
  // same type.
  DataModel::Controls::CCurveViewer::Curve& viewed = other;
  EXPECT_EQ(&f.viewer.GetCurve(), &viewed);
  EXPECT_EQ(f.viewer.GetXConfig().GetInfo().GetMax(), 10.0f);
  // Position 1 is x = 10 on the new axis; half of that is 5, which sits at 0.5 on the y range of
  // 10.
  EXPECT_FLOAT_EQ(f.viewer.CurvePositionAt(1.0f, true), 0.5f);

  // The former curve changes its function, its range and its capture state, and none of these may
  // reach the viewer.
  f.curve.SetValue(CScaled(2));
  f.curve.GetInfo().GetXInfo().SetMax(3);
  f.curve.BeginCapture();
  EXPECT_EQ(f.TakeLog(), "");
  EXPECT_FALSE(f.viewer.IsCaptured());
  other.SetValue(CScaled(1));
  EXPECT_EQ(f.TakeLog(), "V");
}
