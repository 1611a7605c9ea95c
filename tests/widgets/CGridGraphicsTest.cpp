/*
 * Checks the lines a grid draws for two axes: main lines at each step, subdivisions between them
 * and an origin line at the default position. SGrid binds two axes to a grid with three distinct
 * colours, a recording surface captures a draw, and LinesOf turns the calls into a short text that
 * keeps their order. FloatWalk computes the same lines in a plain, slower way as a reference for
 * ordinary inputs, while extreme inputs are checked for a bounded number of lines. Other tests
 * cover painted pixels, pen styles, redraw requests and the published extra pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"
#include "tests/widgets/CRecordingSurface.h"
#include "tests/widgets/GridFixture.h"
#include "tests/widgets/RedrawSteps.h"
#include "tests/support/SNotificationCount.h"
#include "widgets/CGUIGrid.h"
#include "widgets/GridPublishedParams.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DSize;
using Tessel::Testing::CRecordingSurface;
using Tessel::Testing::SUnitAxis;

// The three colours must differ, because Tag tells the kind of a line by its colour alone.
const Graphics::CRGBColor kMain{200, 0, 0};
const Graphics::CRGBColor kSubdiv{0, 200, 0};
const Graphics::CRGBColor kOrigin{0, 0, 200};

int Word(const Graphics::CRGBColor& c)
{
  // Packs the colour as 0xRRGGBB, the form that recorded colour calls carry, so that the two can
  // be compared as integers.
  return (c.red << 16) | (c.green << 8) | c.blue;
}

char Tag(int color)
{
  // Gives '?' for a colour that is none of the three, and for a line drawn before any colour was
  // set, so that neither can match an expected text.
  return color == Word(kMain) ? 'm' : color == Word(kSubdiv) ? 's' : color == Word(kOrigin) ? 'o' : '?';
}

struct SGrid
{
  SGrid(int width, int height, int xCount, float xDefault, int yCount, float yDefault)
    : x(xCount, xDefault), y(yCount, yDefault)
  {
    grid.SetSize(C2DSize(width, height));
    grid.SetColor(kMain);
    grid.SetSubdivColor(kSubdiv);
    grid.SetOriginColor(kOrigin);
  }

  // The axes are declared before the grid because the grid is built on them and must be destroyed
  // first.
  SUnitAxis x;
  SUnitAxis y;
  CGridGraphics grid{x.axis, y.axis};
};

// The lines a draw makes inside the area, in order, as colour, "V" (at a
// column) or "H" (at a row) and the coordinate: "mV25 oH100".
std::string LinesOf(const std::vector<CRecordingSurface::SCall>& calls, int width, int height)
{
  std::string lines;
  // No packed colour is negative, so -1 stands for no colour set yet.
  int color = -1;
  for (const CRecordingSurface::SCall& call : calls)
  {
    if (call.kind == "color")
      color = call.arg;
    if (call.kind != "line")
      continue;
    // Vertical means one shared column and a span from exactly 0 to the height. Every other line
    // is reported as horizontal, by the row of its first point.
    const bool vertical = call.points[0].x == call.points[1].x && call.points[0].y == 0 && call.points[1].y == height;
    const double c = vertical ? call.points[0].x : call.points[0].y;
    // Lines outside the area are dropped, so two walks compare equal if they differ only in what
    // cannot be seen.
    if (c < 0 || c >= (vertical ? width : height))
      continue;
    lines += (lines.empty() ? "" : " ") + std::string(1, Tag(color)) + (vertical ? "V" : "H") +
             std::to_string(static_cast<int>(c));
  }
  return lines;
}

std::string Lines(CGridGraphics& grid)
{
  const C2DSize size = grid.GetSize();
  // A grid without width or height still gets a surface of at least one pixel, but LinesOf is
  // given the real size, so no line of such a grid can count as inside.
  CRecordingSurface surface(std::max(size.width, 1), std::max(size.height, 1), false);
  grid.Draw(surface, nullptr);
  return LinesOf(surface.calls, size.width, size.height);
}

// GridR(v) as the drawer's pixels are defined.
int GridR(float v)
{
  // Truncation goes towards zero, so 12.5 gives 13 but everything between -1.5 and 0.5 gives 0.
  // Positions just left of the area therefore still land on column 0. The sum is made in double,
  // so adding the half does not round in single precision.
  return static_cast<int>(std::trunc(static_cast<double>(v) + 0.5));
}

// The grid's lines by its defining walk: positions accumulated by single
// precision addition, each walk running until its line leaves the area.
// Only for inputs where that walk ends.
std::vector<CRecordingSurface::SCall> FloatWalk(int W, int H, float cx, float A, int F, float cy, float B, int G)
{
  // The calls have the shape of recorded ones, so LinesOf reads the reference and the real drawing
  // alike.
  std::vector<CRecordingSurface::SCall> calls;
  const auto style = [&](const Graphics::CRGBColor& c) { calls.push_back({"color", {}, Word(c), {}}); };
  const auto vline = [&](int x) { calls.push_back({"line", {{double(x), 0}, {double(x), double(H)}}, 0, {}}); };
  const auto hline = [&](int y) { calls.push_back({"line", {{0, double(y)}, {double(W), double(y)}}, 0, {}}); };
  int guard = 0;
  // One counter serves all four walks. It stops a walk whose step is too small to change the float
  // position, and the check at the end then fails the test instead of letting it hang.
  const auto more = [&guard] { return ++guard < 1000000; };
  // A count of 1 has no step and would divide by zero below.
  if (cx > 1)
  {
    // The step is a fraction of the area: 5 positions give 1 / 4, which over a width of 101 is
    // 0.25 x 100 = 25 columns.
    const float u = 1 / (cx - 1);
    const int W1 = W - 1;
    // Starts one step to the right of the default position, whose own line is the origin line
    // drawn at the very end.
    float p = A + u;
    int X = GridR(p * W1);
    for (; X < W && more(); p = p + u, X = GridR(p * W1))
    {
      // The subdivisions come before the main line they belong to and are measured back from it,
      // towards the previous step.
      style(kSubdiv);
      for (int k = 1; k <= F; ++k)
        vline(X - GridR(k * u / (F + 1) * W1));
      style(kMain);
      vline(X);
    }
    // X is now the first step beyond the right edge, but some subdivisions leading up to it may
    // still be inside, so each is tested on its own.
    style(kSubdiv);
    for (int k = 1; k <= F; ++k)
      if (X - GridR(k * u / (F + 1) * W1) < W)
        vline(X - GridR(k * u / (F + 1) * W1));
    // The same walk to the left, with the subdivisions now on the right of their main line.
    p = A - u;
    X = GridR(p * W1);
    for (; X >= 0 && more(); p = p - u, X = GridR(p * W1))
    {
      style(kSubdiv);
      for (int k = 1; k <= F; ++k)
        vline(X + GridR(k * u / (F + 1) * W1));
      style(kMain);
      vline(X);
    }
    style(kSubdiv);
    for (int k = 1; k <= F; ++k)
      if (X + GridR(k * u / (F + 1) * W1) >= 0)
        vline(X + GridR(k * u / (F + 1) * W1));
  }
  if (cy > 1)
  {
    const float v = 1 / (cy - 1);
    const int H1 = H - 1;
    // Positions grow upwards while rows grow downwards: with a height of 101, position 0 is row
    // 100 and position 0.25 is row 75.
    const auto row = [&](float q) { return (H - 1) - GridR(q * H1); };
    // The horizontal origin comes first, before the steps, and only if there is more than one
    // position. The vertical origin comes last and needs just one, so a single visible position
    // leaves a line in x but none in y.
    style(kOrigin);
    hline(row(B));
    float q = B + v;
    int y = row(q);
    for (; y >= 0 && more(); q = q + v, y = row(q))
    {
      style(kSubdiv);
      for (int k = 1; k <= G; ++k)
        hline(y + GridR(k * v / (G + 1) * H1));
      style(kMain);
      hline(y);
    }
    style(kSubdiv);
    for (int k = 1; k <= G; ++k)
      if (y + GridR(k * v / (G + 1) * H1) >= 0)
        hline(y + GridR(k * v / (G + 1) * H1));
    // The second walk goes down from the default position, so its subdivisions lie above their
    // main line.
    q = B - v;
    y = row(q);
    for (; y < H && more(); q = q - v, y = row(q))
    {
      style(kSubdiv);
      for (int k = 1; k <= G; ++k)
        hline(y - GridR(k * v / (G + 1) * H1));
      style(kMain);
      hline(y);
    }
    style(kSubdiv);
    for (int k = 1; k <= G; ++k)
      if (y - GridR(k * v / (G + 1) * H1) < H)
        hline(y - GridR(k * v / (G + 1) * H1));
  }
  // Drawn after everything else, so that it covers a main line on the same column.
  if (cx > 0)
  {
    style(kOrigin);
    vline(GridR((W - 1) * A));
  }
  EXPECT_LT(guard, 1000000) << "the defining walk did not end";
  return calls;
}

// Each case gives the lines in drawing order, so a change of order fails even if the picture looks
// the same.
TEST(CGridGraphics, DrawsStepSubdivisionAndOriginLinesInTheirOrder)
{
  struct SCase
  {
    const char* name;
    int width, height;
    int xCount;
    float xDefault;
    int xSubdiv;
    int yCount;
    float yDefault;
    int ySubdiv;
    bool drawX, drawY;
    const char* lines;
  };
  // In the subdivided x case the step is 25 and half of it, 12.5, rounds to 13. Taken back from 25
  // that gives column 12, then 37, 62 and 87. In y the 13 is added to the row instead, which gives
  // 88, 63, 38 and 13.
  const SCase cases[] = {
    {"x: 5 positions from 0", 101, 20, 5, 0.0f, 0, -1, 0.0f, 0, true, false, "mV25 mV50 mV75 mV100 oV0"},
    {"x: one subdivision, the tail beyond the edge dropped", 101, 20, 5, 0.0f, 1, -1, 0.0f, 0, true, false,
     "sV12 mV25 sV37 mV50 sV62 mV75 sV87 mV100 oV0"},
    {"x: default in the middle", 101, 20, 5, 0.5f, 0, -1, 0.0f, 0, true, false, "mV75 mV100 mV25 mV0 oV50"},
    {"x: subdivisions of both walks", 101, 20, 3, 0.5f, 1, -1, 0.0f, 0, true, false,
     "sV75 mV100 sV25 mV0 oV50"},
    {"x: one visible position keeps the origin", 101, 20, 1, 0.0f, 0, -1, 0.0f, 0, true, false, "oV0"},
    {"y: 5 positions from 0, one subdivision", 20, 101, -1, 0.0f, 0, 5, 0.0f, 1, false, true,
     "oH100 sH88 mH75 sH63 mH50 sH38 mH25 sH13 mH0"},
    {"y: one visible position draws nothing", 20, 101, -1, 0.0f, 0, 1, 0.0f, 0, false, true, ""},
    {"both: vertical, horizontal origin, horizontal, vertical origin", 101, 101, 5, 0.0f, 0, 5, 0.0f, 0, true, true,
     "mV25 mV50 mV75 mV100 oH100 mH75 mH50 mH25 mH0 oV0"},
    {"neither axis", 101, 101, 5, 0.0f, 0, 5, 0.0f, 0, false, false, ""},
    {"no width", 0, 101, 5, 0.0f, 0, 5, 0.0f, 0, true, true, ""},
    {"no height", 101, 0, 5, 0.0f, 0, 5, 0.0f, 0, true, true, ""},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SGrid g(c.width, c.height, c.xCount, c.xDefault, c.yCount, c.yDefault);
    g.grid.SetXSubdivCount(c.xSubdiv);
    g.grid.SetYSubdivCount(c.ySubdiv);
    g.grid.SetDrawXLines(c.drawX);
    g.grid.SetDrawYLines(c.drawY);
    EXPECT_EQ(c.lines, Lines(g.grid));
  }
}

// The columns (or rows) painted along one row (or column) of a draw.
std::string Painted(CGridGraphics& grid, bool columns)
{
  // Scans the middle row for columns, or the middle column for rows. A line of the other axis
  // lying on the scan would fill it, so the callers turn those lines off.
  const C2DSize size = grid.GetSize();
  CRecordingSurface surface(size.width, size.height);
  grid.Draw(surface, nullptr);
  std::string painted;
  const int n = columns ? size.width : size.height;
  for (int i = 0; i < n; ++i)
    painted += Tessel::Testing::WordAt(surface.Bitmap(), columns ? i : size.width / 2, columns ? size.height / 2 : i) != 0
                 ? '#'
                 : '.';
  return painted;
}

std::string Marks(int length, std::set<int> at)
{
  std::string marks(static_cast<std::size_t>(length), '.');
  // Every index must lie within the length, since the access is not checked.
  for (int i : at)
    marks[static_cast<std::size_t>(i)] = '#';
  return marks;
}

// Looks at pixels instead of calls, where the order of the lines no longer shows and the origin is
// one more marked column or row.
TEST(CGridGraphics, PaintsExactlyTheColumnsAndRowsOfItsLines)
{
  {
    SCOPED_TRACE("columns with a subdivision");
    SGrid g(101, 20, 5, 0.0f, -1, 0.0f);
    g.grid.SetXSubdivCount(1);
    g.grid.SetDrawYLines(false);
    EXPECT_EQ(Marks(101, {0, 12, 25, 37, 50, 62, 75, 87, 100}), Painted(g.grid, true));
  }
  {
    SCOPED_TRACE("rows with a subdivision");
    SGrid g(20, 101, -1, 0.0f, 5, 0.0f);
    g.grid.SetYSubdivCount(1);
    g.grid.SetDrawXLines(false);
    EXPECT_EQ(Marks(101, {0, 13, 25, 38, 50, 63, 75, 88, 100}), Painted(g.grid, false));
  }
  {
    SCOPED_TRACE("a continuous axis: a line on every column");
    // A count of -1 makes the axis continuous, with one position per pixel and so a step of one
    // column.
    SGrid g(64, 8, -1, 0.0f, -1, 0.0f);
    g.grid.SetDrawYLines(false);
    EXPECT_EQ(std::string(64, '#'), Painted(g.grid, true));
    CRecordingSurface surface(64, 8, false);
    g.grid.Draw(surface, nullptr);
    // By the defining walk, columns 1 to 63 come from the walk to the right, and column 0 from the
    // walk to the left, as -1 rounds to 0 there. The origin then covers column 0 once more, which
    // makes 65.
    EXPECT_EQ(64u + 1u, surface.Drawn().size()) << "one line a column and the origin";
  }
}

TEST(CGridGraphics, LeavesTheSurfaceStateAsItFoundIt)
{
  SGrid g(101, 101, 5, 0.0f, 5, 0.0f);
  CRecordingSurface surface(101, 101, false);
  g.grid.Draw(surface, nullptr);
  // The calls at index 0, 1 and the end are read below, so fewer than three must stop the test
  // here.
  ASSERT_GE(surface.calls.size(), 3u);
  EXPECT_EQ("save", surface.calls.front().kind);
  EXPECT_EQ("transparent", surface.calls[1].kind);
  EXPECT_EQ(1, surface.calls[1].arg);
  EXPECT_EQ("restore", surface.calls.back().kind);
}

// Three positions over 101 columns give main lines at 50 and 100, each after its subdivision, and
// then the origin. Lines outside the area are not filtered out here, so the text also shows that
// none are drawn.
TEST(CGridGraphics, PassesPenStylesOnWithTheirColours)
{
  SGrid g(101, 20, 3, 0.0f, -1, 0.0f);
  g.grid.SetDrawYLines(false);
  g.grid.SetXSubdivCount(1);
  g.grid.SetPenStyle(1);
  g.grid.SetSubdivPenStyle(2);
  g.grid.SetOriginPenStyle(4);
  CRecordingSurface surface(101, 20, false);
  g.grid.Draw(surface, nullptr);
  std::string styled;
  int color = -1, pen = -1;
  for (const CRecordingSurface::SCall& call : surface.calls)
  {
    // Colour and pen are remembered from call to call, because a line call is preceded by its
    // style and does not carry it.
    color = call.kind == "color" ? call.arg : color;
    pen = call.kind == "pen" ? call.arg : pen;
    if (call.kind == "line")
      styled += std::string(1, Tag(color)) + std::to_string(pen) + " ";
  }
  EXPECT_EQ("s2 m1 s2 m1 o4 ", styled);
}

// The steps run in order on one grid. A step named "same" repeats the value already in place and
// must request nothing; the first such colour is the one SGrid set.
TEST(CGridGraphics, SettersAndAxesRedrawTheWholeAreaOnlyOnAChange)
{
  SGrid g(30, 20, 5, 0.0f, 5, 0.0f);
  CGridGraphics& d = g.grid;
  Tessel::Testing::ExpectRedraws(d, {
    {"x lines", [&] { d.SetDrawXLines(false); }, true},
    {"same x lines", [&] { d.SetDrawXLines(false); }, false},
    {"y lines", [&] { d.SetDrawYLines(false); }, true},
    {"same colour", [&] { d.SetColor(kMain); }, false},
    {"colour", [&] { d.SetColor({200, 0, 1}); }, true},
    {"origin colour", [&] { d.SetOriginColor({1, 0, 0}); }, true},
    {"same origin colour", [&] { d.SetOriginColor({1, 0, 0}); }, false},
    {"subdivision colour", [&] { d.SetSubdivColor({0, 1, 0}); }, true},
    {"pen style", [&] { d.SetPenStyle(3); }, true},
    {"same pen style", [&] { d.SetPenStyle(3); }, false},
    {"origin pen style", [&] { d.SetOriginPenStyle(1); }, true},
    {"subdivision pen style", [&] { d.SetSubdivPenStyle(2); }, true},
    {"x subdivisions", [&] { d.SetXSubdivCount(4); }, true},
    {"same x subdivisions", [&] { d.SetXSubdivCount(4); }, false},
    {"y subdivisions", [&] { d.SetYSubdivCount(4); }, true},
    {"x axis positions", [&] { g.x.axis.SetPositionsCount(9); }, true},
    {"y axis zoom", [&] { g.y.axis.SetZoom(2.0f); }, true},
  });
}

// The extra pixels are the size times the zoom less one: 100 x 3 = 300 across and 40 x 1 = 40
// down, and after the resize 10 x 3 = 30 and 10 x 1 = 10.
TEST(CGridGraphics, PublishesItsExtraPixelsWhichChangeWithZoomAndSize)
{
  SGrid g(100, 40, 5, 0.0f, 5, 0.0f);
  const auto x = GridPublishedParams::MakeXExtraPixels(g.grid, "grid.x_extra_pixels");
  const auto y = GridPublishedParams::MakeYExtraPixels(g.grid, "grid.y_extra_pixels");
  EXPECT_EQ(std::string("grid.x_extra_pixels"), x->GetInfo().GetName());
  EXPECT_EQ(std::string("grid.y_extra_pixels"), y->GetInfo().GetName());
  EXPECT_EQ(0.0f, x->GetInfo().GetMin());
  EXPECT_EQ(2147483648.0f, y->GetInfo().GetMax());
  EXPECT_EQ(0.0f, x->GetValue());
  Tessel::Testing::SNotificationCount events(g.grid.GetExtraPixelsChangedEvent());
  Tessel::Testing::SNotificationCount xChanges(x->GetValueChangedEvent());

  g.x.axis.SetZoom(4.0f);
  EXPECT_EQ(300.0f, x->GetValue());
  g.y.axis.SetZoom(2.0f);
  EXPECT_EQ(40.0f, y->GetValue());
  // With the zoom and size unchanged the extra pixels stay the same, so this adds nothing to the
  // counts below.
  g.x.axis.SetPositionsCount(3);
  g.grid.SetSize(C2DSize(10, 10));
  EXPECT_EQ(30.0f, x->GetValue());
  EXPECT_EQ(10.0f, y->GetValue());
  // The three events are the two zooms and the resize, which changes both axes but notifies once.
  EXPECT_EQ(3, events.count);
  // The x parameter follows the shared event, so the y zoom notifies it too although its value
  // stays the same.
  EXPECT_EQ(3, xChanges.count);
}

TEST(CGUIGrid, TakesNoClicksAndFollowsTheInfosItIsBoundTo)
{
  Objects::CParamInfo placeholder;
  SUnitAxis x(5, 0.0f);
  // The widget starts with both axes on a placeholder and the x axis is bound to another info
  // afterwards, so the expected lines show that the drawing follows the new binding.
  CGUIGrid widget(placeholder, placeholder);
  EXPECT_FALSE(widget.IsHitTestEnabled());
  widget.GetGraphics()->SetColor(kMain);
  widget.GetGraphics()->SetOriginColor(kOrigin);
  widget.GetXAxis().SetParamInfo(x.info);
  widget.GetXAxis().SetPositionsCount(5);
  widget.GetGraphics()->SetDrawYLines(false);
  widget.GetGraphics()->SetSize(C2DSize(101, 10));
  EXPECT_EQ("mV25 mV50 mV75 mV100 oV0", Lines(*widget.GetGraphics()));
}

// For inputs where the defining walk ends, the bounded walk draws the same
// lines in the same order and colours.
TEST(CGridGraphics, BoundedWalkDrawsTheLinesOfTheDefiningWalk)
{
  // The small sizes put several positions on one pixel, for example 60 positions over 7 columns,
  // where rounding decides which lines coincide. The defaults include some outside the view, so
  // that a walk has to cross the whole area.
  const C2DSize sizes[] = {{101, 101}, {512, 256}, {37, 50}, {7, 6}};
  const int counts[] = {2, 3, 5, 11, 17, 60, -1};
  const float defaults[] = {0.0f, 0.5f, 1.0f, 0.3f, -0.7f, 1.6f};
  const int subdivisions[] = {0, 1, 4};
  const float zooms[] = {1.0f, 2.5f};
  for (const C2DSize& size : sizes)
    for (int count : counts)
      for (float position : defaults)
        for (int subdiv : subdivisions)
          for (float zoom : zooms)
          {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " count " +
                         std::to_string(count) + " default " + std::to_string(position) + " subdivisions " +
                         std::to_string(subdiv) + " zoom " + std::to_string(zoom));
            // The y default mirrors the x default, so one run covers different positions on the
            // two axes.
            SGrid g(size.width, size.height, count, position, count, 1.0f - position);
            g.x.axis.SetZoom(zoom);
            g.y.axis.SetZoom(zoom);
            g.x.axis.SetOffset(0.25f);
            g.grid.SetXSubdivCount(subdiv);
            g.grid.SetYSubdivCount(subdiv);
            const float cx = g.x.axis.GetVisiblePositionsCount();
            const float cy = g.y.axis.GetVisiblePositionsCount();
            // A visible count of -1 means continuous, which the reference walk needs as a number
            // of positions: the area's size in pixels.
            const auto expected =
              FloatWalk(size.width, size.height, cx == -1.0f ? float(size.width) : cx,
                        g.x.axis.GetDefaultPosition(false), subdiv, cy == -1.0f ? float(size.height) : cy,
                        g.y.axis.GetDefaultPosition(false), subdiv);
            // Stops at the first combination that differs, as one mistake could otherwise report
            // up to 1008 of them.
            ASSERT_EQ(LinesOf(expected, size.width, size.height), Lines(g.grid));
          }
}

// A default far outside the view, a huge zoom, a huge positions count or
// subdivision count end at once with a bounded number of lines.
TEST(CGridGraphics, WalksEndAtOnceWhateverTheInputs)
{
  struct SCase
  {
    const char* name;
    int count;
    float defaultValue;
    float zoom;
    int subdiv;
    const char* lines; // null: only bounded
  };
  // The defaults lie a whole number of steps away, so the lines still fall on multiples of 25,
  // drawn from the side the default is on. Near 10^9 neighbouring floats are 64 apart, so adding
  // 0.25 changes nothing and a walk by repeated addition would never arrive. At zoom 10^6 the
  // visible count is 4 / 10^6 + 1, which makes one step about 250000 times the width and leaves
  // only the origin.
  const SCase cases[] = {
    {"default far left", 5, -1.0e6f, 1.0f, 0, "mV0 mV25 mV50 mV75 mV100"},
    {"default beyond float steps", 5, -1.0e9f, 1.0f, 0, "mV0 mV25 mV50 mV75 mV100"},
    {"default far right", 5, 3.0e9f, 1.0f, 0, "mV100 mV75 mV50 mV25 mV0"},
    {"zoom 10^6: a fractional count", 5, 0.0f, 1.0e6f, 0, "oV0"},
    {"zoom 10^6, default far outside", 5, -1.0e6f, 1.0e6f, 1, nullptr},
    {"a count beyond the pixels", 2147483647, 0.0f, 1.0f, 0, nullptr},
    {"subdivisions beyond the pixels", 5, 0.0f, 1.0f, 2000000000, nullptr},
    {"everything at once", 2147483647, -3.0e7f, 1.0f, 2000000000, nullptr},
    {"the largest subdivision count", 5, 0.0f, 1.0f, 2147483647, nullptr},
  };
  const int width = 101;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SGrid g(width, 20, c.count, 0.0f, -1, 0.0f);
    // The default is set on the info after the grid was built, so the axis has to pick up the
    // change.
    g.x.info.SetDefault(c.defaultValue);
    g.x.axis.SetPositionsCount(c.count);
    g.x.axis.SetZoom(c.zoom);
    g.grid.SetXSubdivCount(c.subdiv);
    g.grid.SetDrawYLines(false);
    CRecordingSurface surface(width, 20, false);
    g.grid.Draw(surface, nullptr);
    // For a width of 101 this allows 2 x 64 x 105 + 1 = 13441 lines, the last one for the origin.
    // It depends on the width alone, however many billions of positions or subdivisions are asked
    // for.
    EXPECT_LE(surface.Drawn().size(), 2u * 64u * (width + 4) + 1);
    if (c.lines)
    {
      EXPECT_EQ(c.lines, LinesOf(surface.calls, width, 20));
    }
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
