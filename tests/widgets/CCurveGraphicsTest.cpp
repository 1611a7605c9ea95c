/*
 * Checks how a curve is drawn as a line or as bars, horizontally or vertically, with integer or
 * float coordinates. A test builds a curve graph from a function, sets style and sampling on the
 * graphics and orientation and axes on the viewer, then draws. The result is read back either as
 * the drawing calls noted by a recording surface, whose points are compared with positions worked
 * out by hand, or as painted pixels. Further tests cover hit testing, redraw requests, the extra
 * pixels of a zoomed view, the limits on the sample count, the surface state, allocations and
 * values that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/graphics/TestPictures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FloatLimits.h"
#include "tests/widgets/CRecordingSurface.h"
#include "tests/widgets/CurveGraphFixture.h"
#include "tests/widgets/RedrawSteps.h"
#include "tests/support/SNotificationCount.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Tessel::Testing::CRecordingSurface;
using Tessel::Testing::SCurveGraph;
using SCall = CRecordingSurface::SCall;

using Tessel::Testing::kInf;
using Tessel::Testing::kNaN;

// The value is captured by copy, so the function stays usable after the call that made it.
std::function<float(float)> Constant(float value)
{
  return [value](float) { return value; };
}

// Value and position agree on the unit axes: in an area of height h, position x lies at row (h -
// 1) * (1 - x), so the line climbs from the bottom left to the top right.
const std::function<float(float)> kDiagonal = [](float x) { return x; };

// The eight ways of drawing.
struct SVariant
{
  bool antiAlias;
  bool bars;
  bool vertical;
};
const SVariant kVariants[] = {
  {false, false, false}, {false, false, true}, {false, true, false}, {false, true, true},
  {true, false, false},  {true, false, true},  {true, true, false},  {true, true, true},
};

std::string Name(const SVariant& v)
{
  return std::string(v.antiAlias ? "float" : "integer") + (v.bars ? " bars" : " line") +
         (v.vertical ? " vertical" : " horizontal");
}

// Style and coordinate kind belong to the graphics, the orientation to the viewer. The sample rate
// is left alone, so a test may set it before or after this call.
void Configure(SCurveGraph& graph, const SVariant& v)
{
  graph.graphics.SetAntiAlias(v.antiAlias);
  graph.graphics.SetGraphStyle(v.bars ? CCurveGraphics::kBarGraph : CCurveGraphics::kLineGraph);
  graph.viewer.SetVertical(v.vertical);
}

// The drawing calls of one draw.
std::vector<SCall> DrawnBy(SCurveGraph& graph, int width = 1, int height = 1)
{
  // A 1 x 1 surface is enough: points far outside it are still recorded, and the geometry comes
  // from the size of the drawer, not from that of the surface.
  CRecordingSurface surface(width, height, false);
  graph.graphics.Draw(surface, nullptr);
  return surface.Drawn();
}

// The pixels a draw paints into a surface of the drawer's size.
std::vector<std::string> Painted(SCurveGraph& graph)
{
  return Tessel::Testing::PaintedRows(graph.graphics);
}

// On a continuous axis the sample count is the length times the rate: 200 * 0.3 gives 60 samples,
// 1 / 0.3 = 3.33 pixels apart, the last at 196.67. That is short of pixel 199, so a separate line
// closes the gap. At rate 1 the last sample is already on 199 and no closing line follows. With a
// positions count the rate has no say: 11 positions on 201 pixels lie 20 apart and end on 200.
TEST(CCurveGraphics, SamplesAlongTheXAxisByRateOrPositionsAndClosesAShortLastSample)
{
  struct SCase
  {
    const char* name;
    int width;
    int height;
    float rate;
    int positions; // -1: continuous
    float zoom;
    bool vertical;
    int samples; // 0: nothing is drawn
    double lastSample;
    bool closing;
  };
  // Fewer than two visible positions leave no step to draw with. Two positions at zoom 1.5 show (2
  // - 1) / 1.5 + 1 = 1.67, which is cut to 1, so that case draws nothing just like a count of one.
  const SCase cases[] = {
    {"rate 1", 200, 100, 1.0f, -1, 1.0f, false, 200, 199.0, false},
    {"rate 0.3", 200, 100, 0.3f, -1, 1.0f, false, 60, 59 / 0.3, true},
    {"rate 0.3 vertical", 100, 200, 0.3f, -1, 1.0f, true, 60, 59 / 0.3, true},
    {"rate 1 vertical", 100, 200, 1.0f, -1, 1.0f, true, 200, 199.0, false},
    {"rate 0", 200, 100, 0.0f, -1, 1.0f, false, 0, 0, false},
    {"negative rate", 200, 100, -1.0f, -1, 1.0f, false, 0, 0, false},
    {"discrete at rate 0", 201, 100, 0.0f, 11, 1.0f, false, 11, 200.0, false},
    {"discrete vertical", 100, 201, 0.0f, 11, 1.0f, true, 11, 200.0, false},
    {"one position", 200, 100, 1.0f, 1, 1.0f, false, 0, 0, false},
    {"visible count truncated to 1", 200, 100, 1.0f, 2, 1.5f, false, 0, 0, false},
    {"no width", 0, 100, 1.0f, -1, 1.0f, false, 0, 0, false},
    {"no height", 200, 0, 1.0f, -1, 1.0f, false, 0, 0, false},
  };
  for (const SCase& c : cases)
    for (const bool antiAlias : {false, true})
    {
      SCOPED_TRACE(::testing::Message() << c.name << (antiAlias ? ", float" : ", integer"));
      SCurveGraph graph(c.width, c.height, kDiagonal);
      graph.graphics.SetSampleRate(c.rate);
      graph.graphics.SetAntiAlias(antiAlias);
      graph.viewer.SetVertical(c.vertical);
      graph.viewer.GetXConfigMutable().SetPositionsCount(c.positions);
      graph.viewer.GetXConfigMutable().SetZoom(c.zoom);
      CRecordingSurface surface(1, 1, false);
      graph.graphics.Draw(surface, nullptr);
      if (c.samples == 0)
      {
        // Looks at the full call list rather than at the drawing calls: a draw with nothing to
        // show must leave before it even saves the surface state.
        EXPECT_TRUE(surface.calls.empty());
        continue;
      }
      const std::vector<SCall> drawn = surface.Drawn();
      ASSERT_EQ(c.closing ? 2u : 1u, drawn.size());
      EXPECT_EQ(antiAlias ? "fpolyline" : "polyline", drawn[0].kind);
      ASSERT_EQ(std::size_t(c.samples), drawn[0].points.size());
      const auto along = [&c](const CRecordingSurface::SPoint& p) { return c.vertical ? p.y : p.x; };
      EXPECT_EQ(0.0, along(drawn[0].points.front()));
      // Integer coordinates are rounded.
      EXPECT_NEAR(antiAlias ? c.lastSample : std::trunc(c.lastSample + 0.5), along(drawn[0].points.back()), 1e-3);
      if (!c.closing)
        continue;
      EXPECT_EQ(antiAlias ? "fline" : "line", drawn[1].kind);
      // Compared exactly: the closing line has to start on the very coordinate where the polyline
      // ended, rounded the same way (196.67 becomes 197 in integers), or a gap would show.
      EXPECT_EQ(along(drawn[0].points.back()), along(drawn[1].points[0]));
      EXPECT_EQ((c.vertical ? c.height : c.width) - 1, along(drawn[1].points[1]));
      // The curve's end: the diagonal at x position 1 is y position 1.
      const double across = c.vertical ? drawn[1].points[1].x : drawn[1].points[1].y;
      // Value 1 is the last column, 99, when vertical, but row 0 when horizontal, since rows count
      // downwards from the top.
      EXPECT_NEAR(c.vertical ? (c.width - 1) : 0.0, across, 1e-3);
    }
}

// y = 2x - 0.5 over an 11 x 11 area, a sample per pixel: positions below 0
// and above 1 draw outside the area, and integer coordinates truncate
// x + 0.5 toward zero (so -5 becomes -4, not -5).
TEST(CCurveGraphics, LinePointsFollowTheUnclampedCurveInEachOrientation)
{
  const auto scaled = [](int i) { return 2 * i - 5; }; // v(i / 10) * 10
  // Adding 0.5 and cutting toward zero leaves whole numbers from 0 up as they are but lifts
  // negative ones by one: at i = 2 the value -1 becomes -0.5 and then 0.
  const auto rounded = [&](int i) { return scaled(i) >= 0 ? scaled(i) : scaled(i) + 1; };
  struct SCase
  {
    bool antiAlias;
    bool vertical;
    std::function<CRecordingSurface::SPoint(int)> point;
  };
  // Horizontal drawing flips the value, as rows count from the top; vertical drawing takes it as
  // the column. For i = 0 the four rows expect (0, 14), (-4, 0), (0, 15) and (-5, 0), which lie
  // outside the 11 x 11 area and must not be clamped to it.
  const SCase cases[] = {
    {false, false, [&](int i) { return CRecordingSurface::SPoint{double(i), double(10 - rounded(i))}; }},
    {false, true, [&](int i) { return CRecordingSurface::SPoint{double(rounded(i)), double(i)}; }},
    {true, false, [&](int i) { return CRecordingSurface::SPoint{double(i), double(10 - scaled(i))}; }},
    {true, true, [&](int i) { return CRecordingSurface::SPoint{double(scaled(i)), double(i)}; }},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(Name({c.antiAlias, false, c.vertical}));
    SCurveGraph graph(11, 11, [](float x) { return 2.0f * x - 0.5f; });
    Configure(graph, {c.antiAlias, false, c.vertical});
    const std::vector<SCall> drawn = DrawnBy(graph);
    // Eleven samples end on pixel 10, the last one, so the polyline is the sole call and no
    // closing line is expected.
    ASSERT_EQ(1u, drawn.size());
    ASSERT_EQ(11u, drawn[0].points.size());
    for (int i = 0; i < 11; ++i)
    {
      SCOPED_TRACE(i);
      EXPECT_NEAR(c.point(i).x, drawn[0].points[i].x, 1e-4);
      EXPECT_NEAR(c.point(i).y, drawn[0].points[i].y, 1e-4);
    }
  }
}

// The value is scaled by the side less one: 0.5 * 10 puts the horizontal line on row 5 of 11, and
// 0.3 * 10 puts the vertical one on column 3 of 11. The line is one pixel thick and reaches both
// ends of its axis.
TEST(CCurveGraphics, IntegerLinePaintsTheCurveRowOrColumnOnly)
{
  SCurveGraph horizontal(8, 11, Constant(0.5f));
  const std::vector<std::string> row = {
    "........", "........", "........", "........", "........", "########",
    "........", "........", "........", "........", "........",
  };
  EXPECT_EQ(row, Painted(horizontal));

  SCurveGraph vertical(11, 3, Constant(0.3f));
  vertical.viewer.SetVertical(true);
  const std::vector<std::string> column = {"...#.......", "...#.......", "...#......."};
  EXPECT_EQ(column, Painted(vertical));
}

TEST(CCurveGraphics, ABarGraphAtTheDefaultValueDrawsOnePointPerSampleOnTheBaseLine)
{
  for (const SVariant& v : kVariants)
  {
    if (!v.bars)
      continue;
    SCOPED_TRACE(Name(v));
    // Curve and default are the same 0.3, so the bars have no length. They must still leave a
    // mark, which is why a point takes the place of the line.
    SCurveGraph graph(11, 11, Constant(0.3f), 0.3f);
    Configure(graph, v);
    const std::vector<SCall> drawn = DrawnBy(graph);
    ASSERT_EQ(11u, drawn.size());
    for (const SCall& call : drawn)
    {
      EXPECT_EQ(v.antiAlias ? "fpoint" : "point", call.kind);
      // Base 0.3 * 10 from the bottom, or from the left.
      EXPECT_NEAR(v.vertical ? 3.0 : 7.0, v.vertical ? call.points[0].x : call.points[0].y, 1e-4);
    }
    if (v.antiAlias)
      continue;
    // Pixels are compared for the integer variants alone; the float ones are covered by the
    // recorded coordinates above.
    const std::vector<std::string> painted = Painted(graph);
    for (int y = 0; y < 11; ++y)
      EXPECT_EQ(v.vertical ? "...#......." : std::string(11, y == 7 ? '#' : '.'), painted[y]) << y;
  }
}

TEST(CCurveGraphics, BarsRunFromEachVariantsBaseLineToTheCurve)
{
  // The default sits at 2.6 pixels: the integer horizontal bars truncate it,
  // the integer vertical ones round it, the float ones keep it.
  struct SCase
  {
    SVariant variant;
    double base;
    double curve;
  };
  // Rows count from the top, so 2.6 pixels above the bottom is row 10 - 2 = 8 when truncated and
  // 7.4 when kept. The rounded column is 2.6 + 0.5 = 3.1, cut to 3. The curve at 0.9 is row 10 - 9
  // = 1 or column 9.
  const SCase cases[] = {
    {{false, true, false}, 10 - 2, 1},
    {{false, true, true}, 3, 9},
    {{true, true, false}, 10 - 2.6, 1},
    {{true, true, true}, 2.6, 9},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(Name(c.variant));
    SCurveGraph graph(11, 11, Constant(0.9f), 0.26f);
    Configure(graph, c.variant);
    const std::vector<SCall> drawn = DrawnBy(graph);
    ASSERT_EQ(11u, drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
      SCOPED_TRACE(i);
      const SCall& bar = drawn[i];
      ASSERT_EQ(c.variant.antiAlias ? "fline" : "line", bar.kind);
      const auto across = [&c](const CRecordingSurface::SPoint& p) { return c.variant.vertical ? p.x : p.y; };
      const auto along = [&c](const CRecordingSurface::SPoint& p) { return c.variant.vertical ? p.y : p.x; };
      // The order of the two ends is part of the check: a bar is drawn from the curve to its base
      // line, not the other way round.
      EXPECT_NEAR(c.curve, across(bar.points[0]), 1e-4);
      EXPECT_NEAR(c.base, across(bar.points[1]), 1e-4);
      EXPECT_EQ(double(i), along(bar.points[0]));
      EXPECT_EQ(along(bar.points[0]), along(bar.points[1]));
    }
  }
}

TEST(CCurveGraphics, IntegerVerticalBarsReadTheCurveAtTheRoundedRow)
{
  // y = 3x, 11 rows at 0.3 samples per pixel: 3 samples at 0, 3.33, 6.67,
  // drawn on rows 0, 3 and 7 with the curve at 0, 0.9 and 2.1.
  SCurveGraph graph(11, 11, [](float x) { return 3.0f * x; });
  Configure(graph, {false, true, true});
  graph.graphics.SetSampleRate(0.3f);
  const std::vector<SCall> drawn = DrawnBy(graph);
  ASSERT_EQ(3u, drawn.size());
  // At row 0 the curve meets the base line, so the first bar is a point; the loop below therefore
  // starts at 1.
  EXPECT_EQ("point", drawn[0].kind);
  EXPECT_EQ(0.0, drawn[0].points[0].x);
  const double rows[] = {0, 3, 7};
  // These columns tell the rounded row from the exact sample: row 7 gives 3 * 0.7 * 10 = 21,
  // whereas the sample at 6.67 would give 20, and row 3 gives 9 rather than 10. Column 21 lies
  // beyond the width of 11 and is recorded uncut.
  const double columns[] = {0, 9, 21};
  for (int i = 1; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ("line", drawn[i].kind);
    EXPECT_EQ(rows[i], drawn[i].points[0].y);
    EXPECT_EQ(columns[i], drawn[i].points[0].x);
    EXPECT_EQ(0.0, drawn[i].points[1].x);
  }
}

TEST(CCurveGraphics, IntegerHorizontalBarsRunWhileInsideTheWidthOthersCountSamples)
{
  // 21 positions over 10 columns: a step of 0.45 pixel reaches column 9 at
  // the 21st sample; the integer horizontal bars go on to 9.45 and 9.9.
  for (const SVariant& v : kVariants)
  {
    if (!v.bars)
      continue;
    SCOPED_TRACE(Name(v));
    SCurveGraph graph(10, 10, kDiagonal);
    Configure(graph, v);
    graph.viewer.GetXConfigMutable().SetPositionsCount(21);
    const std::vector<SCall> drawn = DrawnBy(graph);
    const bool whileInside = !v.antiAlias && !v.vertical;
    // The step is 9 / 20 = 0.45. Counting samples stops after the 21st at 9.0; testing against the
    // width of 10 lets 9.45 and 9.9 through as well, which makes 23.
    ASSERT_EQ(whileInside ? 23u : 21u, drawn.size());
    if (whileInside)
    {
      // 9.9 + 0.5 is cut to 10, one column past the last one.
      EXPECT_EQ(10.0, drawn.back().points[0].x);
    }
  }
}

TEST(CCurveGraphics, HitTestTakesTheCurveRowForALineAndTheBarForABarGraph)
{
  // 101 rows: the curve at 0.5 lies on row 50; the default 0.2 on row 80.
  struct SCase
  {
    bool bars;
    float curve;
    int row;
    bool hit;
  };
  // A line is hit from two rows above the curve to one row below it, here 48 to 51. A bar above
  // the base line takes rows 50 to 79 and one below it rows 80 to 90, so the base row 80 counts
  // just for the bar that hangs down.
  const SCase cases[] = {
    {false, 0.5f, 47, false}, {false, 0.5f, 48, true},  {false, 0.5f, 50, true},  {false, 0.5f, 51, true},
    {false, 0.5f, 52, false}, {true, 0.5f, 49, false},  {true, 0.5f, 50, true},   {true, 0.5f, 79, true},
    {true, 0.5f, 80, false},  {true, 0.1f, 79, false},  {true, 0.1f, 80, true},   {true, 0.1f, 90, true},
    {true, 0.1f, 91, false},
  };
  for (const bool vertical : {false, true})
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(::testing::Message() << (c.bars ? "bars" : "line") << " at " << c.curve << ", row " << c.row
                                        << (vertical ? ", vertical" : ""));
      SCurveGraph graph(200, 101, Constant(c.curve), 0.2f);
      Configure(graph, {false, c.bars, vertical});
      // The same rows are expected with the viewer vertical: the orientation does not enter the
      // answer.
      EXPECT_EQ(c.hit, graph.graphics.HitTest(C2DPoint(120, c.row)));
    }
}

TEST(CCurveGraphics, SettersRedrawTheWholeAreaOnlyOnAChangeAsDoesTheViewer)
{
  SCurveGraph graph(30, 20, kDiagonal);
  CCurveGraphics& g = graph.graphics;
  // The steps build on one another, so their order matters: a "same" step repeats the value left
  // by an earlier one, and the first relies on black being the initial colour. NaN differs from
  // everything, itself included, so a plain comparison would take it for a change; it has to be
  // turned away before that.
  Tessel::Testing::ExpectRedrawSteps(g, {
    {"same colour", [&] { g.SetColor({0, 0, 0}); }, false},
    {"colour", [&] { g.SetColor({0, 0, 1}); }, true},
    {"pen style", [&] { g.SetPenStyle(2); }, true},
    {"same pen style", [&] { g.SetPenStyle(2); }, false},
    {"graph style", [&] { g.SetGraphStyle(CCurveGraphics::kBarGraph); }, true},
    {"same graph style", [&] { g.SetGraphStyle(CCurveGraphics::kBarGraph); }, false},
    {"anti-alias", [&] { g.SetAntiAlias(true); }, true},
    {"same anti-alias", [&] { g.SetAntiAlias(true); }, false},
    {"sample rate", [&] { g.SetSampleRate(0.5f); }, true},
    {"same sample rate", [&] { g.SetSampleRate(0.5f); }, false},
    {"NaN sample rate", [&] { g.SetSampleRate(kNaN); }, false},
    {"the curve", [&] { graph.Set(Constant(0.2f)); }, true},
    {"an axis mapping", [&] { graph.viewer.GetYConfigMutable().SetReverse(true); }, true},
    {"the orientation", [&] { graph.viewer.SetVertical(true); }, true},
  }, "0,0 30x20");
  // The NaN was never stored.
  EXPECT_EQ(0.5f, g.GetSampleRate());
}

TEST(CCurveGraphics, ExtraPixelsFollowEachZoomAndTheSizeWithTheirEvent)
{
  SCurveGraph graph(100, 40, kDiagonal);
  // Counting starts here, after the graph has got its size, so the numbers below cover just the
  // changes this test makes.
  Tessel::Testing::SNotificationCount events(graph.graphics.GetExtraPixelsChangedEvent());
  EXPECT_EQ(0.0f, graph.graphics.GetXExtraPixels());
  EXPECT_EQ(0.0f, graph.graphics.GetYExtraPixels());

  graph.viewer.GetXConfigMutable().SetZoom(3.0f);
  EXPECT_EQ(1, events.count);
  graph.viewer.GetYConfigMutable().SetZoom(1.5f);
  EXPECT_EQ(2, events.count);
  // The extra pixels are the side times the zoom less one: 100 * (3 - 1) = 200 along x and 40 *
  // (1.5 - 1) = 20 along y. Halving the width below halves the first to 100.
  EXPECT_EQ(200.0f, graph.graphics.GetXExtraPixels());
  EXPECT_EQ(20.0f, graph.graphics.GetYExtraPixels());
  graph.graphics.SetSize(C2DSize(50, 40));
  EXPECT_EQ(3, events.count);
  EXPECT_EQ(100.0f, graph.graphics.GetXExtraPixels());
  // Neither an offset nor the curve changes them.
  graph.viewer.GetXConfigMutable().SetOffset(0.5f);
  graph.Set(Constant(0.1f));
  EXPECT_EQ(3, events.count);
}

TEST(CCurveGraphics, AHugeSampleRateIsLimitedOnceLoggedAndEveryLoopEnds)
{
  SCurveGraph graph(50, 20, kDiagonal);
  testing::internal::CaptureStderr();
  graph.graphics.SetSampleRate(1e9f);
  graph.graphics.SetSampleRate(kInf);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CCurveGraphics::kMaxSampleRate, graph.graphics.GetSampleRate());
  EXPECT_NE(std::string::npos, log.find("sample rate")) << log;
  // The first and the last occurrence coincide, so the message was written once although two rates
  // were limited.
  EXPECT_EQ(log.find("sample rate"), log.rfind("sample rate")) << log;

  for (const SVariant& v : kVariants)
  {
    SCOPED_TRACE(Name(v));
    Configure(graph, v);
    const std::vector<SCall> drawn = DrawnBy(graph);
    // Bars make one call per sample, whereas a line puts its samples into the points of its first
    // call. A closing line would be a second call and is not counted.
    const std::size_t samples = v.bars ? drawn.size() : drawn[0].points.size();
    const std::size_t length = v.vertical ? 20 : 50;
    // At 64 samples per pixel 50 columns give 3200 samples and 20 rows give 1280, with room for
    // one more at the end.
    EXPECT_LE(samples, length * 64 + 1);
    EXPECT_GE(samples, length * 64);
  }

  // However wide the drawer, one draw stays within its bound.
  SCurveGraph wide(1 << 30, 4, kDiagonal);
  // At one sample per pixel this width would ask for 2^30 points in one array, so the cap on the
  // count has to apply before the array is made.
  const std::vector<SCall> drawn = DrawnBy(wide);
  EXPECT_EQ(std::size_t(CCurveGraphics::kMaxSamples), drawn[0].points.size());
}

TEST(CCurveGraphics, DrawRestoresTheSurfaceStateAroundItsColourAndPenStyle)
{
  SCurveGraph graph(20, 10, kDiagonal);
  graph.graphics.SetColor({1, 2, 3});
  graph.graphics.SetPenStyle(4);
  CRecordingSurface surface(20, 10);
  surface.SetColor({9, 9, 9});
  // Setting the colour was recorded too. Without this the call at index 0 would not be the draw's
  // own save.
  surface.calls.clear();
  graph.graphics.Draw(surface, nullptr);
  // Four calls of set-up, at least one that draws, and the restore.
  ASSERT_GE(surface.calls.size(), 6u);
  const std::vector<std::string> setUp = {"save", "transparent", "color", "pen"};
  for (std::size_t i = 0; i < setUp.size(); ++i)
    EXPECT_EQ(setUp[i], surface.calls[i].kind);
  // The colour is recorded with red in the high byte: {1, 2, 3} becomes 0x010203.
  EXPECT_EQ(0x010203, surface.calls[2].arg);
  // The pen style goes to the surface as it was given.
  EXPECT_EQ(4, surface.calls[3].arg);
  EXPECT_EQ("restore", surface.calls.back().kind);
  EXPECT_EQ(9, surface.CurrentColor().red);
  EXPECT_EQ(9, surface.CurrentColor().blue);
}

TEST(CCurveGraphics, ADrawAllocatesOnlyTheLinesPointArray)
{
  SCurveGraph graph(64, 32, kDiagonal);
  // A real target rather than the recorder, which stores calls of its own and would add to the
  // count.
  Tessel::Testing::CTarget target(64, 32);
  for (const SVariant& v : kVariants)
  {
    SCOPED_TRACE(Name(v));
    Configure(graph, v);
    // The first draw lets the surface grow its state stack.
    graph.graphics.Draw(*target.surface, nullptr);
    // Created after the first draw, so that it counts the second one alone.
    Tessel::Testing::CAllocationCounter allocations;
    graph.graphics.Draw(*target.surface, nullptr);
    // A line gathers its samples in one array; bars go out one by one and need none.
    EXPECT_EQ(v.bars ? 0u : 1u, allocations.GetCount());
  }
}

TEST(CCurveGraphics, NonFiniteCurveValuesDrawFarAwayOrNotAtAll)
{
  for (const SVariant& v : kVariants)
    for (const float value : {kInf, -kInf, kNaN})
    {
      SCOPED_TRACE(::testing::Message() << Name(v) << " at " << value);
      SCurveGraph graph(12, 8, Constant(value));
      Configure(graph, v);
      // Painted before the bars are skipped, so that drawing them is exercised too. For bars the
      // test asks no more than that the draw comes back.
      const std::vector<std::string> painted = Painted(graph);
      if (v.bars)
        continue;
      EXPECT_FALSE(graph.graphics.HitTest(C2DPoint(3, 3)));
      if (std::isnan(value))
        continue;
      // A line of infinite values lies beyond the surface, which cuts it.
      for (const std::string& row : painted)
        EXPECT_EQ(std::string(12, '.'), row);
    }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
