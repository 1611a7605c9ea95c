/*
 * Tests a drawer that plots one curve against another, x(t) against y(t), as a single run of
 * points. Most tests build a graph fixture from two functions, set the drawing variant, draw into
 * a recording surface and compare the recorded call and its coordinates; a few look at the painted
 * pixels instead. The rest watch what a change sets off: the area redrawn, the extra-pixels event,
 * the limit on the positions count and the allocations of a draw.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/TestPictures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FloatLimits.h"
#include "tests/widgets/CRecordingSurface.h"
#include "tests/widgets/RedrawSteps.h"
#include "tests/support/SNotificationCount.h"
#include "tests/widgets/XYCurvesGraphFixture.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DRectangle;
using Core::C2DSize;
using Tessel::Testing::CRecordingSurface;
using Tessel::Testing::SXYCurvesGraph;
using SCall = CRecordingSurface::SCall;

using Tessel::Testing::kInf;
using Tessel::Testing::kNaN;

// Held as a std::function, not a bare lambda, so that it can share a conditional expression with
// another wrapped curve in the non-finite test.
const std::function<float(float)> kIdentity = [](float t) { return t; };

// The four ways of drawing.
struct SXYVariant
{
  // Selects the surface's float overloads; without it the points are rounded to whole pixels
  // first.
  bool antiAlias;
  CXYCurvesGraphics::EGraphStyle style;
};
const SXYVariant kXYVariants[] = {
  {false, CXYCurvesGraphics::kDots},
  {false, CXYCurvesGraphics::kCurve},
  {true, CXYCurvesGraphics::kDots},
  {true, CXYCurvesGraphics::kCurve},
};

std::string XYName(const SXYVariant& v)
{
  // The first part must be a std::string: two plain literals cannot be joined with +.
  return std::string(v.antiAlias ? "float " : "integer ") + (v.style == CXYCurvesGraphics::kCurve ? "curve" : "dots");
}

// The call a variant draws with.
std::string KindOf(const SXYVariant& v)
{
  // Must match the kinds CRecordingSurface records: a float curve gives "f" + "polyline", integer
  // dots give "points".
  return std::string(v.antiAlias ? "f" : "") + (v.style == CXYCurvesGraphics::kCurve ? "polyline" : "points");
}

// The count goes through the setter, so it is subject to the drawer's ceiling; colour and pen
// style stay as the graph had them.
void Configure(SXYCurvesGraph& graph, const SXYVariant& v, int positions)
{
  graph.graphics.SetAntiAlias(v.antiAlias);
  graph.graphics.SetGraphStyle(v.style);
  graph.graphics.SetPositionsCount(positions);
}

std::vector<SCall> DrawnBy(SXYCurvesGraph& graph)
{
  // One pixel is enough because the surface only records here: the coordinates come from the
  // drawer's own size, not from the surface's. Drawn() then drops the state and colour calls.
  CRecordingSurface surface(1, 1, false);
  graph.graphics.Draw(surface, nullptr);
  return surface.Drawn();
}

// The rows of a square area on which the identity curves paint the
// diagonal from the bottom-left to the top-right pixel.
std::vector<std::string> RisingDiagonal(int size)
{
  std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
  // Row 0 is the top, so the row index runs against the column: for size 4, i = 0 marks row 3,
  // column 0 and i = 3 marks row 0, column 3.
  for (int i = 0; i < size; ++i)
    rows[static_cast<std::size_t>(size - 1 - i)][static_cast<std::size_t>(i)] = '#';
  return rows;
}

// x(t) = t against y(t) = 1 - t over 21 x 11: t = 0 is the top-left pixel,
// t = 1 the bottom-right one.
TEST(CXYCurvesGraphics, DrawsAllPositionsInOneCallFromTZeroToOneAndNothingBelowTwo)
{
  struct SCase
  {
    int positions;
    std::size_t drawn; // 0: no call at all
  };
  // Two positions are the least that draw, giving just the ends t = 0 and t = 1; a negative count
  // must behave like zero.
  const SCase cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 2}, {3, 3}, {1024, 1024}};
  for (const SXYVariant& v : kXYVariants)
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(::testing::Message() << XYName(v) << ", " << c.positions << " positions");
      SXYCurvesGraph graph(21, 11, kIdentity, [](float t) { return 1.0f - t; });
      Configure(graph, v, c.positions);
      CRecordingSurface surface(1, 1, false);
      graph.graphics.Draw(surface, nullptr);
      if (c.drawn == 0)
      {
        // Looks at all calls, not just Drawn(): below two positions the drawer must not even save
        // the state or set a colour.
        EXPECT_TRUE(surface.calls.empty());
        continue;
      }
      const std::vector<SCall> drawn = surface.Drawn();
      ASSERT_EQ(1u, drawn.size());
      EXPECT_EQ(KindOf(v), drawn[0].kind);
      ASSERT_EQ(c.drawn, drawn[0].points.size());
      // The last pixel is size minus one, so 21 x 11 ends at (20, 10). The tolerance is for the
      // float forms, where the scaling may leave a small error.
      EXPECT_NEAR(0.0, drawn[0].points.front().x, 1e-4);
      EXPECT_NEAR(0.0, drawn[0].points.front().y, 1e-4);
      EXPECT_NEAR(20.0, drawn[0].points.back().x, 1e-4);
      EXPECT_NEAR(10.0, drawn[0].points.back().y, 1e-4);
    }
}

// y(t) = 2t - 0.5 over 11 positions of an 11 x 11 area: positions beyond
// 0..1 lie outside it, and integer coordinates truncate the value plus a
// half toward zero (-5 + 0.5 gives -4), then count from the bottom row.
TEST(CXYCurvesGraphics, PointsFollowTheUnclampedCurvesInBothCoordinateForms)
{
  // The x curve falls while y rises, so swapped axes or a reversed order of points would show up.
  SXYCurvesGraph graph(11, 11, [](float t) { return 1.0f - t; }, [](float t) { return 2.0f * t - 0.5f; });
  graph.graphics.SetPositionsCount(11);
  for (const bool antiAlias : {false, true})
  {
    SCOPED_TRACE(antiAlias ? "float" : "integer");
    graph.graphics.SetAntiAlias(antiAlias);
    const std::vector<SCall> drawn = DrawnBy(graph);
    ASSERT_EQ(1u, drawn.size());
    ASSERT_EQ(11u, drawn[0].points.size());
    for (int i = 0; i < 11; ++i)
    {
      SCOPED_TRACE(i);
      const int scaled = 2 * i - 5; // y(i / 10) * 10
      // Adding a half and truncating leaves whole values from 0 up alone but lifts negative ones
      // by one: for i = 2, scaled is -1, and -0.5 truncates to 0. For i = 0 the integer form thus
      // expects y = 10 + 4 = 14, the float form 15, both below the area.
      const int rounded = scaled >= 0 ? scaled : scaled + 1;
      EXPECT_NEAR(10 - i, drawn[0].points[i].x, 1e-4);
      EXPECT_NEAR(10 - (antiAlias ? scaled : rounded), drawn[0].points[i].y, 1e-4);
    }
  }
}

// The integer points lie on the diagonal's pixels whatever the style; dots
// paint exactly those (a line is stroked as the surface strokes it).
TEST(CXYCurvesGraphics, IdentityCurvesGiveTheRisingDiagonalPixelExact)
{
  for (const CXYCurvesGraphics::EGraphStyle style : {CXYCurvesGraphics::kDots, CXYCurvesGraphics::kCurve})
    for (const int positions : {9, 1024})
    {
      SCOPED_TRACE(::testing::Message() << XYName({false, style}) << ", " << positions << " positions");
      SXYCurvesGraph graph(9, 9, kIdentity, kIdentity);
      Configure(graph, {false, style}, positions);
      const std::vector<SCall> drawn = DrawnBy(graph);
      ASSERT_EQ(1u, drawn.size());
      // Both curves give the same value at each t, so both coordinates round alike and x + y stays
      // 8 however many positions there are.
      for (const CRecordingSurface::SPoint& p : drawn[0].points)
        EXPECT_EQ(8.0 - p.x, p.y) << p.x;
      if (style == CXYCurvesGraphics::kDots)
      {
        // Only dots are compared as pixels, since the stroke of a line is up to the surface.
        EXPECT_EQ(RisingDiagonal(9), Tessel::Testing::PaintedRows(graph.graphics));
      }
    }

  // On a wide area the ends are the bottom-left and the top-right pixels.
  SXYCurvesGraph wide(200, 50, kIdentity, kIdentity);
  // Drawn with the fixture's own settings, and with unequal sides so that a mix-up of width and
  // height would be seen.
  const std::vector<SCall> drawn = DrawnBy(wide);
  ASSERT_EQ(1u, drawn.size());
  EXPECT_EQ(0.0, drawn[0].points.front().x);
  EXPECT_EQ(49.0, drawn[0].points.front().y);
  EXPECT_EQ(199.0, drawn[0].points.back().x);
  EXPECT_EQ(0.0, drawn[0].points.back().y);
}

// More samples than pixels must neither be dropped from the call nor spill onto neighbouring
// pixels.
TEST(CXYCurvesGraphics, IntegerDotsOfSamplesSharingAPixelAreTheSamePixel)
{
  // Sample i lies at i / 15 * 3 = i / 5 before rounding, so the four pixels of the diagonal get 3,
  // 5, 5 and 3 samples: i = 2 gives 0.4 and pixel 0, i = 3 gives 0.6 and pixel 1.
  SXYCurvesGraph graph(4, 4, kIdentity, kIdentity);
  graph.graphics.SetPositionsCount(16);
  const std::vector<SCall> drawn = DrawnBy(graph);
  ASSERT_EQ(1u, drawn.size());
  ASSERT_EQ(16u, drawn[0].points.size());
  std::set<std::pair<double, double>> pixels;
  for (const CRecordingSurface::SPoint& p : drawn[0].points)
  {
    // Whole numbers show that the rounding happened in the drawer, before the points reached the
    // surface.
    EXPECT_EQ(std::trunc(p.x), p.x);
    EXPECT_EQ(std::trunc(p.y), p.y);
    pixels.insert({p.x, p.y});
  }
  EXPECT_EQ(4u, pixels.size());
  EXPECT_EQ(RisingDiagonal(4), Tessel::Testing::PaintedRows(graph.graphics));
}

// The exact list of calls is checked, so a new call in the drawer, or another order of them, must
// be entered here too.
TEST(CXYCurvesGraphics, DrawsEveryPointWhateverTheRegionAndRestoresTheSurfaceState)
{
  SXYCurvesGraph graph(20, 10, kIdentity, kIdentity);
  graph.graphics.SetColor({1, 2, 3});
  graph.graphics.SetPenStyle(4);
  graph.graphics.SetPositionsCount(50);
  CRecordingSurface surface(20, 10, false);
  // A colour other than the drawer's, so that the restore at the end can be told from no restore.
  // Its own record is cleared to leave just the draw's calls.
  surface.SetColor({9, 9, 9});
  surface.calls.clear();
  // The curve runs from the bottom-left to the top-right and never touches this top-left corner;
  // still all 50 points must be sent.
  const Graphics::CSimple2DRegion corner(C2DRectangle(0, 0, 2, 2));
  graph.graphics.Draw(surface, &corner);
  const std::vector<std::string> kinds = {"save", "transparent", "color", "pen", "points", "restore"};
  ASSERT_EQ(kinds.size(), surface.calls.size());
  for (std::size_t i = 0; i < kinds.size(); ++i)
    EXPECT_EQ(kinds[i], surface.calls[i].kind);
  EXPECT_EQ(1, surface.calls[1].arg);
  // The recorder packs the colour as red, green, blue from the high byte down, so {1, 2, 3} reads
  // 0x010203.
  EXPECT_EQ(0x010203, surface.calls[2].arg);
  // The pen style goes to the surface as it was given.
  EXPECT_EQ(4, surface.calls[3].arg);
  EXPECT_EQ(50u, surface.calls[4].points.size());
  EXPECT_EQ(9, surface.CurrentColor().red);
  EXPECT_EQ(9, surface.CurrentColor().blue);
}

TEST(CXYCurvesGraphics, SettersRedrawTheWholeAreaOnlyOnAChangeAsDoEitherViewer)
{
  SXYCurvesGraph graph(30, 20, kIdentity, kIdentity);
  CXYCurvesGraphics& g = graph.graphics;
  // The steps build on one another: a "same" row is only a repeat because of the value set before
  // it, so rows cannot be moved freely. Style 7 after the curve counts as a change to dots, which
  // makes the following request for dots a repeat.
  Tessel::Testing::ExpectRedrawSteps(g, {
    {"same colour", [&] { g.SetColor({0, 0, 0}); }, false},
    {"colour", [&] { g.SetColor({0, 1, 0}); }, true},
    {"pen style", [&] { g.SetPenStyle(3); }, true},
    {"same pen style", [&] { g.SetPenStyle(3); }, false},
    {"graph style", [&] { g.SetGraphStyle(CXYCurvesGraphics::kCurve); }, true},
    {"same graph style", [&] { g.SetGraphStyle(CXYCurvesGraphics::kCurve); }, false},
    {"unknown graph style: dots", [&] { g.SetGraphStyle(7); }, true},
    {"dots again", [&] { g.SetGraphStyle(CXYCurvesGraphics::kDots); }, false},
    {"anti-alias", [&] { g.SetAntiAlias(true); }, true},
    {"same anti-alias", [&] { g.SetAntiAlias(true); }, false},
    {"positions count", [&] { g.SetPositionsCount(64); }, true},
    {"same positions count", [&] { g.SetPositionsCount(64); }, false},
    {"the x curve", [&] { graph.x.Set([](float) { return 0.5f; }); }, true},
    {"the y curve", [&] { graph.y.Set([](float) { return 0.5f; }); }, true},
    {"an x viewer mapping", [&] { graph.xViewer.GetXConfigMutable().SetReverse(true); }, true},
    {"a y viewer mapping", [&] { graph.yViewer.GetYConfigMutable().SetOffset(0.25f); }, true},
  }, "0,0 30x20");
  // The unknown style was stored as dots, not as 7.
  EXPECT_EQ(CXYCurvesGraphics::kDots, g.GetGraphStyle());
  EXPECT_EQ(64, g.GetPositionsCount());
}

// The x curve's value axis places the points horizontally: its zoom, not
// that of the curve's argument, makes the horizontal extra pixels.
TEST(CXYCurvesGraphics, ExtraPixelsFollowEachViewersValueAxisAndTheSizeWithTheirEvent)
{
  // The event count is never reset, so each expected number includes the events of the steps
  // before it.
  SXYCurvesGraph graph(100, 40, kIdentity, kIdentity);
  Tessel::Testing::SNotificationCount events(graph.graphics.GetExtraPixelsChangedEvent());
  EXPECT_EQ(0.0f, graph.graphics.GetXExtraPixels());
  EXPECT_EQ(0.0f, graph.graphics.GetYExtraPixels());

  graph.xViewer.GetYConfigMutable().SetZoom(3.0f);
  EXPECT_EQ(1, events.count);
  // The extra pixels are the size times the zoom less one: 100 * (3 - 1) = 200 across, and below
  // 40 * (1.5 - 1) = 20 down.
  EXPECT_EQ(200.0f, graph.graphics.GetXExtraPixels());
  EXPECT_EQ(0.0f, graph.graphics.GetYExtraPixels());
  graph.yViewer.GetYConfigMutable().SetZoom(1.5f);
  EXPECT_EQ(2, events.count);
  EXPECT_EQ(20.0f, graph.graphics.GetYExtraPixels());
  // The argument axes' zooms fire the event without changing the values.
  graph.xViewer.GetXConfigMutable().SetZoom(2.0f);
  EXPECT_EQ(3, events.count);
  EXPECT_EQ(200.0f, graph.graphics.GetXExtraPixels());
  graph.graphics.SetSize(C2DSize(50, 40));
  EXPECT_EQ(4, events.count);
  // The zoom of 3 still holds, so half the width gives half the extra pixels: 50 * 2 = 100.
  EXPECT_EQ(100.0f, graph.graphics.GetXExtraPixels());
  // Neither an offset nor a curve changes them.
  graph.yViewer.GetYConfigMutable().SetOffset(0.5f);
  graph.x.Set([](float) { return 0.1f; });
  EXPECT_EQ(4, events.count);
}

TEST(CXYCurvesGraphics, APositionsCountAboveTheCeilingIsLimitedOnceLogged)
{
  SXYCurvesGraph graph(64, 32, kIdentity, kIdentity);
  testing::internal::CaptureStderr();
  // Two different counts above the ceiling end at the same value, and together they may log only
  // one message.
  graph.graphics.SetPositionsCount(1 << 30);
  graph.graphics.SetPositionsCount(INT_MAX);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CXYCurvesGraphics::kMaxPositionsCount, graph.graphics.GetPositionsCount());
  EXPECT_NE(std::string::npos, log.find("positions")) << log;
  // First and last occurrence being the same means the word was logged once. The check above is
  // needed as well: with an empty log both searches would return npos and compare equal.
  EXPECT_EQ(log.find("positions"), log.rfind("positions")) << log;
  // The ceiling itself is accepted as it is.
  graph.graphics.SetPositionsCount(CXYCurvesGraphics::kMaxPositionsCount - 1);
  EXPECT_EQ(CXYCurvesGraphics::kMaxPositionsCount - 1, graph.graphics.GetPositionsCount());
  graph.graphics.SetPositionsCount(INT_MAX);
  for (const SXYVariant& v : kXYVariants)
  {
    SCOPED_TRACE(XYName(v));
    // Asks for too many positions again in each variant, to see that the limited count is also
    // what reaches the surface.
    Configure(graph, v, INT_MAX);
    const std::vector<SCall> drawn = DrawnBy(graph);
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(std::size_t(CXYCurvesGraphics::kMaxPositionsCount), drawn[0].points.size());
  }
}

// Uses a real target, since a recording surface would add allocations of its own for each call it
// stores.
TEST(CXYCurvesGraphics, ADrawAllocatesOnlyThePointArray)
{
  SXYCurvesGraph graph(64, 32, kIdentity, kIdentity);
  Tessel::Testing::CTarget target(64, 32);
  for (const SXYVariant& v : kXYVariants)
  {
    SCOPED_TRACE(XYName(v));
    Configure(graph, v, 256);
    // The first draw lets the surface grow its state stack.
    graph.graphics.Draw(*target.surface, nullptr);
    // Created after the warm-up draw, so neither the setup nor the surface's first growth is
    // counted.
    Tessel::Testing::CAllocationCounter allocations;
    graph.graphics.Draw(*target.surface, nullptr);
    // Exactly one for 256 points: the array has to get its full size at once, as growing it point
    // by point would allocate again.
    EXPECT_EQ(1u, allocations.GetCount());
  }
}

// One curve at a time is made constant at the bad value while the other stays the identity, in
// both coordinate forms and both styles.
TEST(CXYCurvesGraphics, NonFiniteCurveValuesDrawFarAwayNeverCrashing)
{
  for (const SXYVariant& v : kXYVariants)
    for (const float value : {kInf, -kInf, kNaN})
      for (const bool onX : {false, true})
      {
        SCOPED_TRACE(::testing::Message() << XYName(v) << ", " << (onX ? "x" : "y") << " at " << value);
        const auto bad = [value](float) { return value; };
        SXYCurvesGraph graph(12, 8, onX ? std::function<float(float)>(bad) : kIdentity,
                             onX ? kIdentity : std::function<float(float)>(bad));
        Configure(graph, v, 32);
        // PaintedRows really draws, so the conversion to pixels and the surface's own drawing both
        // meet the bad values.
        const std::vector<std::string> painted = Tessel::Testing::PaintedRows(graph.graphics);
        // For NaN it is enough that the draw returns; which pixels it paints is left open.
        if (std::isnan(value))
          continue;
        // Points at an infinite coordinate lie beyond the surface, which
        // cuts them.
        for (const std::string& row : painted)
          EXPECT_EQ(std::string(12, '.'), row);
      }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
