/*
 * Checks a space curve made from two plane curves, one giving x and the other y, with the mean of
 * their two parameters as z. A drawing emits the line first and then a curtain of quads that joins
 * it to the vertical line through the y axes' defaults. Split separates these passes so that they
 * can be compared with points worked out by hand. Further tests cover the bound on the positions
 * count, axis ends that are not finite, and change notifications.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "datamodel/Objects/CCaptureCurve.h"
#include "gui/OpenGL/C3DXYZCurves.h"
#include "tests/gui/OpenGL/CChangeCounter.h"
#include "tests/gui/OpenGL/CGLTest.h"
#include "tests/gui/OpenGL/GLFeedback.h"

using namespace Tessel;
using namespace Tessel::Testing;
using Tessel::DataModel::GUIWidgets::C3DXYZCurves;
using Tessel::DataModel::Objects::CCaptureCurve;
using Tessel::DataModel::Objects::CParamInfo;

namespace {

// y = slope x + offset.
class CLinear : public Math::IFunction
{
public:
  CLinear(float slope, float offset) : m_slope(slope), m_offset(offset) {}
  float Evaluate(float x) const override { return m_slope * x + m_offset; }
  IFunction* Clone() const override { return new CLinear(m_slope, m_offset); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  float m_slope;
  float m_offset;
};

// y = x, counting its evaluations.
class CCounting : public Math::IFunction
{
public:
  explicit CCounting(int& evaluations) : m_evaluations(evaluations) {}
  float Evaluate(float x) const override
  {
    // A const method may do this because the counter is held by reference and lies outside the
    // object.
    ++m_evaluations;
    return x;
  }
  // Clones share the counter, so evaluations made through a copy are included in the same total.
  IFunction* Clone() const override { return new CCounting(m_evaluations); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  int& m_evaluations;
};

void SetAxis(CParamInfo& axis, float min, float max, float defaultValue)
{
  axis.SetType(2);
  axis.SetMin(min);
  axis.SetMax(max);
  axis.SetDefault(defaultValue);
}

// Two identity curves over 0..1 whose y axes have their defaults at 0.5
// (x-curve) and 0.25 (y-curve): the curtain hangs down to (0.5, 0.25, z).
struct SCurves
{
  // The body runs after the members are built, so the axes are set with the curves object already
  // in place, and drawing has to use the later values.
  SCurves()
  {
    SetAxis(xCurve.GetInfo().GetXInfo(), 0, 1, 0);
    SetAxis(xCurve.GetInfo().GetYInfo(), 0, 1, 0.5f);
    SetAxis(yCurve.GetInfo().GetXInfo(), 0, 1, 0);
    SetAxis(yCurve.GetInfo().GetYInfo(), 0, 1, 0.25f);
  }

  // Both curves must be declared before the curves object that is built from them, and so they
  // also outlive it.
  CCaptureCurve xCurve;
  CCaptureCurve yCurve;
  C3DXYZCurves curves{xCurve, yCurve};
};

// The line pass (segments) and the curtain (quads) of a capture.
struct SPasses
{
  std::vector<SVertex> segments;
  std::vector<std::vector<SVertex>> quads;
};

SPasses Split(const std::vector<SPrimitive>& drawn)
{
  SPasses passes;
  std::vector<SPrimitive> triangles;
  for (const SPrimitive& primitive : drawn)
  {
    // Checks the order while sorting: once a polygon has been seen, a further line or point means
    // that the passes are mixed.
    if (primitive.kind == SPrimitive::kPolygon)
      triangles.push_back(primitive);
    else
      EXPECT_TRUE(triangles.empty()) << "a line after the curtain";
  }
  passes.segments = LineVertices(drawn);
  passes.quads = FilledQuads(triangles);
  return passes;
}

using C3DXYZCurvesDrawing = CGLTest;

} // namespace

TEST_F(C3DXYZCurvesDrawing, BelowTwoPositionsDrawsNothing)
{
  for (int count : {1, 0, -5})
  {
    SCOPED_TRACE(count);
    SCurves c;
    c.curves.SetPositionsCount(count);
    EXPECT_TRUE(Capture([&] { c.curves.Draw(); }).empty());
  }
}

TEST_F(C3DXYZCurvesDrawing, TwoPositionsDrawOneSegmentAndOneQuadOfTheCurtain)
{
  SCurves c;
  // With y = 1 - x the two curves run in opposite directions, so swapping x and y would show.
  c.yCurve.SetValue(CLinear(-1.0f, 1.0f));
  c.curves.SetPositionsCount(2);
  c.curves.SetColor({255, 0, 51});
  c.curves.SetOpacity(0.5f);

  const SColor4 line{1.0f, 0.0f, 0.2f, 0.5f};
  // The curtain has half the line's alpha: an opacity of 0.5 gives 0.25.
  const SColor4 curtain{1.0f, 0.0f, 0.2f, 0.25f};
  const SPasses drawn = Split(Capture([&] { c.curves.Draw(); }));
  // (x-curve at u, y-curve at v, (u + v) / 2) for u = v = 0, then 1.
  EXPECT_EQ(drawn.segments, (std::vector<SVertex>{At(0, 1, 0, line), At(1, 0, 1, line)}));
  // A quad starts on the hanging line at the lower z, follows the curve to the next sample and
  // returns to the hanging line at the upper z.
  const std::vector<std::vector<SVertex>> quads = {
    {At(0.5f, 0.25f, 0, curtain), At(0, 1, 0, curtain), At(1, 0, 1, curtain), At(0.5f, 0.25f, 1, curtain)}};
  EXPECT_EQ(drawn.quads, quads);
}

TEST_F(C3DXYZCurvesDrawing, SamplesEachCurveOverItsOwnXAxis)
{
  SCurves c;
  // The y-curve's x axis zoomed twice: v runs from 0 to 2 while u runs to 1,
  // and the y-curve reads its value at v / 2.
  c.curves.GetYCurveViewer().GetXConfigMutable().SetZoom(2.0f);
  // The samples are u = 0, 0.5, 1 and v = 0, 1, 2, so the middle point has z = (0.5 + 1) / 2 =
  // 0.75.
  c.curves.SetPositionsCount(3);

  const SColor4 line{0, 0, 0, 1};
  const SColor4 curtain{0, 0, 0, 0.5f};
  const SPasses drawn = Split(Capture([&] { c.curves.Draw(); }));
  const SVertex p0 = At(0, 0, 0, line), p1 = At(0.5f, 0.5f, 0.75f, line), p2 = At(1, 1, 1.5f, line);
  // Segments are separate pairs of vertices, so the middle point appears twice.
  EXPECT_EQ(drawn.segments, (std::vector<SVertex>{p0, p1, p1, p2}));
  const std::vector<std::vector<SVertex>> quads = {
    {At(0.5f, 0.25f, 0, curtain), At(0, 0, 0, curtain), At(0.5f, 0.5f, 0.75f, curtain),
     At(0.5f, 0.25f, 0.75f, curtain)},
    {At(0.5f, 0.25f, 0.75f, curtain), At(0.5f, 0.5f, 0.75f, curtain), At(1, 1, 1.5f, curtain),
     At(0.5f, 0.25f, 1.5f, curtain)}};
  EXPECT_EQ(drawn.quads, quads);
}

TEST_F(C3DXYZCurvesDrawing, AHugeCountIsBoundedBeforeItIsDrawn)
{
  SCurves c;
  c.curves.SetPositionsCount(2147483647);
  EXPECT_EQ(c.curves.GetPositionsCount(), C3DXYZCurves::kMaxPositionsCount);
  // One frame reads each curve once a sample, not two billion times.
  int evaluations = 0;
  c.xCurve.SetValue(CCounting(evaluations));
  // Reset after the value is set, so that evaluations made while setting it do not count towards
  // the frame.
  evaluations = 0;
  c.curves.Draw();
  // Without this lower bound a frame that read no curve at all would pass. The upper bound allows
  // two evaluations a sample.
  EXPECT_GT(evaluations, 0);
  EXPECT_LE(evaluations, 2 * C3DXYZCurves::kMaxPositionsCount);
}

TEST_F(C3DXYZCurvesDrawing, AnAxisEndThatIsNoNumberDrawsNothing)
{
  SCurves c;
  c.yCurve.GetInfo().GetXInfo().SetMin(-INFINITY);
  EXPECT_TRUE(Capture([&] { c.curves.Draw(); }).empty());
}

TEST(C3DXYZCurves, SettersAndCurvesNotifyOnRealChangesWhileVisible)
{
  SCurves c;
  CChangeCounter counter(c.curves);
  EXPECT_EQ(c.curves.GetPositionsCount(), 1024);
  EXPECT_EQ(c.curves.GetColor(), Graphics::CRGBColor(0, 0, 0));

  // Both values equal the defaults checked above, so neither may notify.
  c.curves.SetColor({0, 0, 0});
  c.curves.SetPositionsCount(1024);
  EXPECT_EQ(counter.Take(), 0);
  c.curves.SetColor({0, 0, 1});
  EXPECT_EQ(counter.Take(), 1);
  c.curves.SetPositionsCount(16);
  EXPECT_EQ(counter.Take(), 1);
  c.xCurve.SetValue(CLinear(2.0f, 0.0f));
  c.yCurve.GetInfo().GetYInfo().SetMax(2.0f);
  // One notice comes from the new value of the x-curve and one from the axis of the y-curve.
  EXPECT_EQ(counter.Take(), 2);

  c.curves.SetVisible(false);
  counter.Take();
  c.xCurve.SetValue(CLinear(3.0f, 0.0f));
  c.curves.SetColor({9, 9, 9});
  EXPECT_EQ(counter.Take(), 0);
  // A colour set while hidden is silent but still stored.
  EXPECT_EQ(c.curves.GetColor(), Graphics::CRGBColor(9, 9, 9));
}
