#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/gfx/Context.h"
#include "tests/platform/gfx/GfxTestSupport.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

void AddSquare(ContextRef c, double x, double y, double side)
{
  ContextBeginPath(c);
  ContextMoveToPoint(c, x, y);
  ContextAddLineToPoint(c, x + side, y);
  ContextAddLineToPoint(c, x + side, y + side);
  ContextAddLineToPoint(c, x, y + side);
  ContextClosePath(c);
}

// Alpha of a 32-bit pixel.
uint32_t Alpha(CBitmap& b, int x, int y)
{
  return b.Value(x, y) >> 24;
}

} // namespace

TEST(ContextPath, FilledSquarePathEqualsFilledRectangleInEachFormat)
{
  struct Case
  {
    const char* name;
    double x, y, side;
  };
  // Whole pixels, and a square across pixel edges whose partly covered
  // pixels must blend the same way.
  const Case cases[] = {{"whole pixels", 2, 3, 5}, {"half pixels", 1.5, 2.25, 6.5}};
  for (const Format& format : Formats())
    for (const Case& k : cases)
    {
      SCOPED_TRACE(std::string(format.name) + ", " + k.name);
      CBitmap path(format.bitsPerPixel, 12, 12, 0x40);
      CBitmap rect(format.bitsPerPixel, 12, 12, 0x40);
      for (CBitmap* b : {&path, &rect})
      {
        // A transformed space: the path's points go through the CTM as the
        // rectangle's corners do.
        b->Flip();
        ContextTranslateCTM(b->Context(), 0.5, 0);
        SetFill(b->Context(), 200, 90, 30, 0.75);
      }
      AddSquare(path.Context(), k.x, k.y, k.side);
      ContextFillPath(path.Context());
      ContextFillRect(rect.Context(), RectMake(k.x, k.y, k.side, k.side));
      EXPECT_EQ(rect.Bytes(), path.Bytes());
    }
}

TEST(ContextPath, ArcsRunFromTheirStartToTheirEndInTheGivenDirection)
{
  // Quarter arcs of radius 10 around (16, 16), y-up: angle 0 is +x (east),
  // pi / 2 is +y (north, the upper rows in memory).
  struct Case
  {
    const char* name;
    bool clockwise;
    double probeAngle; // a point half-way along the arc
    double awayAngle;  // a point the arc must not pass
  };
  const Case cases[] = {{"counter-clockwise", false, kPi / 4, 5 * kPi / 4},
                        {"clockwise", true, 5 * kPi / 4, kPi / 4}};
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.name);
    CBitmap b(32, 32, 32);
    ContextRef c = b.Context();
    ContextSetRGBStrokeColor(c, 1, 1, 1, 1);
    ContextSetLineWidth(c, 2);
    ContextBeginPath(c);
    ContextAddArc(c, 16, 16, 10, 0, kPi / 2, k.clockwise);
    ContextStrokePath(c);
    auto lit = [&](double angle) {
      const int x = static_cast<int>(std::floor(16 + 10 * std::cos(angle)));
      const int row = 31 - static_cast<int>(std::floor(16 + 10 * std::sin(angle)));
      return Alpha(b, x, row) > 0x80;
    };
    const double travel = k.clockwise ? -1.0 : 1.0;
    EXPECT_TRUE(lit(travel * 0.02)) << "start";
    EXPECT_TRUE(lit(kPi / 2 - travel * 0.02)) << "end";
    EXPECT_TRUE(lit(k.probeAngle));
    EXPECT_FALSE(lit(k.awayAngle));
    // Butt ends: the stroke stops at the end points.
    EXPECT_FALSE(lit(-travel * 0.25)) << "beyond the start";
    EXPECT_FALSE(lit(kPi / 2 + travel * 0.25)) << "beyond the end";
  }
}

TEST(ContextPath, AnArcOfManyTurnsCostsWhatOneDoesAndEndsWhereItShould)
{
  // A sweep of millions of turns costs what one turn costs; the stroke's
  // end point still lies at the end angle (pi / 2 past a whole number of
  // turns), so the line added after it starts at the top of the circle.
  CBitmap b(32, 32, 32);
  ContextRef c = b.Context();
  ContextSetRGBStrokeColor(c, 1, 1, 1, 1);
  ContextSetLineWidth(c, 2);
  ContextBeginPath(c);
  ContextAddArc(c, 16, 16, 10, 0, 1e7 * 2 * kPi + kPi / 2, false);
  ContextAddLineToPoint(c, 16, 31);
  ContextStrokePath(c);
  for (double angle : {0.0, kPi / 2, kPi, 1.5 * kPi})
  {
    const int x = static_cast<int>(std::floor(16 + 10 * std::cos(angle)));
    const int row = 31 - static_cast<int>(std::floor(16 + 10 * std::sin(angle)));
    EXPECT_GT(Alpha(b, x, row), 0x80u) << angle;
  }
  EXPECT_GT(Alpha(b, 16, 31 - 28), 0x80u) << "the line from the end point";
}

TEST(ContextPath, StrokeCoversItsWidthAndCapsAndJoinsShapeItsEnds)
{
  // A line of width 4 from (8, 10) to (21, 10) in y-down space, then down
  // to (21, 25): rows 8 to 11 are covered from x = 8 on.
  struct Case
  {
    const char* name;
    LineCap cap;
    LineJoin join;
    bool beforeStart; // pixel (7, 10): inside a round or square cap
    bool capCorner;   // pixel (6, 8): only a square cap reaches it
    bool outerCorner; // pixel (22, 8): only a miter join fills it
  };
  const Case cases[] = {{"butt, miter", LineCap::Butt, LineJoin::Miter, false, false, true},
                        {"round, round", LineCap::Round, LineJoin::Round, true, false, false},
                        {"square, bevel", LineCap::Square, LineJoin::Bevel, true, true, false}};
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.name);
    CBitmap b(32, 32, 32);
    ContextRef c = b.Context();
    b.Flip();
    ContextSetRGBStrokeColor(c, 1, 1, 1, 1);
    ContextSetLineWidth(c, 4);
    ContextSetLineCap(c, k.cap);
    ContextSetLineJoin(c, k.join);
    ContextBeginPath(c);
    ContextMoveToPoint(c, 8, 10);
    ContextAddLineToPoint(c, 21, 10);
    ContextAddLineToPoint(c, 21, 25);
    ContextStrokePath(c);
    for (int y = 8; y < 12; ++y)
      for (int x = 8; x < 19; ++x)
        ASSERT_EQ(0xFFu, Alpha(b, x, y)) << x << ", " << y;
    EXPECT_EQ(0u, Alpha(b, 12, 7)) << "above the width";
    EXPECT_EQ(0u, Alpha(b, 12, 12)) << "below the width";
    EXPECT_EQ(k.beforeStart, Alpha(b, 7, 10) > 0x80);
    EXPECT_EQ(k.capCorner, Alpha(b, 6, 8) > 0xC0);
    EXPECT_EQ(k.outerCorner, Alpha(b, 22, 8) > 0xC0);
  }
}

TEST(ContextPath, PathOutlivesOtherCallsAndKeepsThePlaceItWasAddedAt)
{
  CBitmap b(32, 8, 8);
  ContextRef c = b.Context();
  AddSquare(c, 0, 0, 2);
  // Neither a later CTM, other drawing nor a restored state moves or clears it.
  ContextSaveGState(c);
  ContextTranslateCTM(c, 4, 4);
  SetFill(c, 255, 0, 0);
  ContextFillRect(c, RectMake(0, 0, 1, 1));
  ContextRestoreGState(c);
  SetFill(c, 0, 255, 0);
  ContextFillPath(c);
  EXPECT_EQ(0xFF00FF00u, b.Value(0, 7));
  EXPECT_EQ(0xFF00FF00u, b.Value(1, 6));
  EXPECT_EQ(0xFFFF0000u, b.Value(4, 3));
  // The fill used the path up: a second fill paints nothing.
  SetFill(c, 0, 0, 255);
  ContextFillPath(c);
  EXPECT_EQ(0xFF00FF00u, b.Value(0, 7));
  // So does beginning a new one.
  AddSquare(c, 6, 6, 2);
  ContextBeginPath(c);
  ContextFillPath(c);
  EXPECT_EQ(0u, b.Value(6, 0));
}

TEST(ContextPath, ClipToAPathThenGradientPaintsInsideItOnly)
{
  CBitmap b(32, 20, 20);
  ContextRef c = b.Context();
  b.Flip();
  AddSquare(c, 5, 0, 10);
  ContextClip(c);
  // Red at x = 7, blue at x = 13; padded beyond; stops given out of order.
  const GradientStop stops[] = {{1.0, Color{0, 0, 1, 1}}, {0.0, Color{1, 0, 0, 1}}};
  ContextDrawLinearGradient(c, stops, 2, Point{7, 0}, Point{13, 0});
  EXPECT_EQ(0xFFFF0000u, b.Value(5, 3));
  EXPECT_EQ(0xFF0000FFu, b.Value(14, 3));
  const uint32_t middle = b.Value(9, 3); // x = 9.5 is 5/12 of the way
  EXPECT_GT(middle >> 16 & 0xFF, middle & 0xFF);
  EXPECT_GT(middle & 0xFF, 0x40u);
  // Across the line the colour is the same; outside the clip nothing.
  EXPECT_EQ(middle, b.Value(9, 9));
  EXPECT_EQ(0u, b.Value(4, 3));
  EXPECT_EQ(0u, b.Value(15, 3));
  EXPECT_EQ(0u, b.Value(9, 10));

  // Clipping to no path leaves nothing to paint.
  ContextBeginPath(c);
  ContextClip(c);
  const GradientStop white{0.0, Color{1, 1, 1, 1}};
  ContextDrawLinearGradient(c, &white, 1, Point{0, 0}, Point{1, 0});
  EXPECT_EQ(0xFFFF0000u, b.Value(5, 3));
}

TEST(ContextPath, RefusesWhatCannotBePlacedWithALoggedMessageAndKeepsThePath)
{
  struct Case
  {
    const char* name;
    void (*call)(ContextRef);
    const char* message;
  };
  const Case cases[] = {
    {"line without a current point", [](ContextRef c) { ContextAddLineToPoint(c, 3, 3); }, "no current point"},
    {"close without a current point", [](ContextRef c) { ContextClosePath(c); }, "no current point"},
    {"NaN point", [](ContextRef c) { ContextMoveToPoint(c, kNaN, 1); }, "cannot be placed"},
    {"far point", [](ContextRef c) { ContextMoveToPoint(c, 1e9, 1); }, "cannot be placed"},
    {"negative radius", [](ContextRef c) { ContextAddArc(c, 2, 2, -1, 0, 1, false); }, "cannot be placed"},
    {"infinite angle", [](ContextRef c) { ContextAddArc(c, 2, 2, 1, 0, kInfinity, false); }, "cannot be placed"},
    {"far arc", [](ContextRef c) { ContextAddArc(c, 2, 2, 1e9, 0, 1, false); }, "cannot be placed"},
    {"non-finite gradient",
     [](ContextRef c) {
       const GradientStop stop;
       ContextDrawLinearGradient(c, &stop, 1, Point{kNaN, 0}, Point{1, 0});
     },
     "not finite"},
    {"null stops", [](ContextRef c) { ContextDrawLinearGradient(c, nullptr, 2, Point{}, Point{1, 0}); }, "null"},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.name);
    CBitmap b(32, 4, 4);
    ContextRef c = b.Context();
    CLogCapture log;
    k.call(c);
    EXPECT_TRUE(log.Logged(k.message));
    // Whatever was refused added nothing; a path begun afterwards fills
    // exactly its own square.
    SetFill(c, 255, 255, 255);
    ContextFillPath(c);
    EXPECT_EQ(std::vector<unsigned char>(b.Bytes().size(), 0), b.Bytes());
    AddSquare(c, 0, 0, 1);
    ContextFillPath(c);
    EXPECT_EQ(0xFFFFFFFFu, b.Value(0, 3));
    EXPECT_EQ(0u, b.Value(1, 3));
  }

  CLogCapture log;
  ContextBeginPath(nullptr);
  ContextFillPath(nullptr);
  ContextSetLineCap(nullptr, LineCap::Round);
  EXPECT_TRUE(log.Logged("ContextFillPath: null context"));
  EXPECT_TRUE(log.Logged("ContextSetLineCap: null context"));
}
