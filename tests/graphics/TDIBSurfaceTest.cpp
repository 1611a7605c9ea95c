/*
 * Draws integer and float lines, points and rectangles through the software surface at 8, 16, 24
 * and 32 bits and compares the stored pixels with exact values. A test builds a Canvas, sets a pen
 * and perhaps a clip, draws through the surface, then reads the buffer back with At or Written, so
 * results are judged in memory and not through the graphics library. Surface and buffer share one
 * context, which is why the drawing must come before the reading and why a fresh Canvas is used
 * where earlier pixels would confuse the check. The expected words come from Opaque or from tables
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/DrawSurfaceFunctions.h"
#include "graphics/TDIBSurface.h"
#include "tests/graphics/OwnedContext.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel;
using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::OwnedContext;

namespace {

// Depths the looping tests run through. A depth added here also needs its own case in Opaque and
// in OwnedContext, since both treat an unlisted depth as 32 bits.
constexpr int kDepths[] = {8, 16, 24, 32};

// A software surface of the depth over a cleared, flipped context.
struct Canvas
{
  // The surface gets a retained reference because ~OwnedContext releases the one it holds itself;
  // without the retain the two owners would share a single count.
  Canvas(int depth, int width = 30, int height = 20)
    : owned(depth, width, height, true)
    , surface(CreateDrawSurface(Platform::Gfx::ContextRetain(owned.context)))
    , width(width)
    , height(height)
  {
  }

  // Row 0 is the top row both here and for the surface, because the context is created flipped;
  // drawing coordinates can therefore be used for reading without conversion.
  std::uint32_t At(int x, int y) const { return owned.Raw(x, y); }
  // The pixels that are not 0.
  std::set<std::pair<int, int>> Written() const
  {
    // Black drawn at 8, 16 or 24 bits is stored as 0 and does not appear here, while opaque black
    // at 32 bits is 0xFF000000 and does. Tests that use this set therefore draw in colours whose
    // stored value is not 0.
    std::set<std::pair<int, int>> written;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) != 0)
          written.insert({x, y});
    return written;
  }

  // Must stay declared before the surface: the surface is built from owned.context, and members
  // are destroyed in reverse order, so the surface goes while the pixel buffer still exists.
  OwnedContext owned;
  std::unique_ptr<IAdaptedDrawSurface> surface;
  int width;
  int height;
};

// The stored value of an opaque pixel of the colour.
std::uint32_t Opaque(int depth, const CRGBColor& c)
{
  // The 24-bit value is packed by hand to match Raw, which takes the first byte as the low one:
  // blue, green, red in memory read back as 0xRRGGBB. The other depths use the pen of their own
  // iterator, whose values PensPackTheColourForTheFormat checks against literals.
  switch (depth)
  {
  case 8: return CDIB8MonoIterator::MakePen(c);
  case 16: return CDIB16BGRIterator::MakePen(c);
  case 24: return std::uint32_t{c.red} << 16 | c.green << 8 | c.blue;
  default: return CDIB32BGRIterator::MakePen(c);
  }
}

// Stored as a different non-zero value at each depth (63, 0x7C00, 0xFF0000, 0xFFFF0000), so a
// drawn pixel shows in Written.
const CRGBColor kDIBRed(255, 0, 0);

using Pixels = std::set<std::pair<int, int>>;

} // namespace

TEST(TDIBSurface, TheFactoryAnswersTheSurfaceOfEachDepth)
{
  Canvas c8(8), c16(16), c24(24), c32(32);
  EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(c8.surface.get()));
  EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB16BGRIterator>*>(c16.surface.get()));
  EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB24BGRIterator>*>(c24.surface.get()));
  EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(c32.surface.get()));
  // The second way to a surface, from a bitmap instead of a bare context. The bitmap is declared
  // first so that it outlives the surface drawn over it.
  CDIBBitmap bitmap(C2DSize(2, 2), 32);
  const std::unique_ptr<IDrawSurface> own(bitmap.CreateDrawSurface(false));
  EXPECT_NE(nullptr, dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(own.get()));
}

TEST(TDIBSurface, IntegerLinesArePixelExactAndCutAtTheClipWithTruncation)
{
  struct Case
  {
    const char* name;
    C2DRectangle clip;
    C2DPoint from;
    C2DPoint to;
    Pixels pixels;
  };
  const C2DRectangle all(0, 0, 30, 20);
  // A cut line is drawn anew from its cut point. In "across the clip" the line meets x = 5 at y =
  // 1.5, truncated to 1, and then runs from (5, 1) to (10, 3) in steps of 0.4: 1, 1.4, 1.8, 2.2,
  // 2.6, 3, which round to rows 1, 1, 2, 2, 3, 3. The uncut line has y = 1.8 at x = 6 and would
  // round to row 2 there.
  const Case cases[] = {
    {"shallow", all, {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
    {"reversed", all, {3, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
    {"45 degrees", all, {2, 2}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    {"steep", all, {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
    {"one point", all, {7, 7}, {7, 7}, {{7, 7}}},
    {"left of the clip", {5, 0, 20, 20}, {0, 0}, {4, 10}, {}},
    {"across the clip", {5, 0, 20, 20}, {0, 0}, {10, 3}, {{5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
    {"beyond the bitmap", all, {-10, 19}, {40, 19}, {}},
  };
  for (int depth : kDepths)
    for (const Case& c : cases)
    {
      SCOPED_TRACE(::testing::Message() << depth << " bits, " << c.name);
      Canvas canvas(depth);
      canvas.surface->SetColor(kDIBRed);
      canvas.surface->ClipToRect(c.clip);
      canvas.surface->DrawLine(c.from, c.to);
      // This case leaves its pixel list empty and is judged by count: of the columns -10 to 40,
      // the 30 of the bitmap remain.
      if (std::string(c.name) == "beyond the bitmap")
      {
        EXPECT_EQ(30u, canvas.Written().size());
        continue;
      }
      // Comparing whole sets also catches stray pixels, which looking only at the expected places
      // would miss.
      EXPECT_EQ(c.pixels, canvas.Written());
      for (const auto& [x, y] : c.pixels)
        EXPECT_EQ(Opaque(depth, kDIBRed), canvas.At(x, y));
    }
}

TEST(TDIBSurface, PensPackTheColourForTheFormat)
{
  struct Case
  {
    int depth;
    CRGBColor color;
    std::uint32_t stored;
  };
  // At 16 bits a channel keeps its top five bits, so red 255 becomes 31 and 31 << 10 is 0x7C00,
  // with the top bit left 0. At 24 and 32 bits the bytes go in unchanged, 10, 20, 30 being 0A, 14,
  // 1E, and 32 bits adds an alpha of FF.
  const Case cases[] = {
    {8, {255, 0, 0}, 63},       {8, {255, 255, 255}, 255},        {16, {255, 255, 255}, 0x7FFF},
    {16, {255, 0, 0}, 0x7C00},  {24, {10, 20, 30}, 0x0A141E},     {32, {10, 20, 30}, 0xFF0A141Eu},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.depth << " bits");
    Canvas canvas(c.depth);
    canvas.surface->SetColor(c.color);
    canvas.surface->DrawPoint(C2DPoint(4, 3));
    EXPECT_EQ((Pixels{{4, 3}}), canvas.Written());
    EXPECT_EQ(c.stored, canvas.At(4, 3));
  }
}

TEST(TDIBSurface, AFloatPointSplatsOntoFourPixelsStrictlyInsideTheClip)
{
  struct Case
  {
    int depth;
    std::uint32_t full;
    std::uint32_t none;
  };
  // Weight 255 gives 255 * 255 >> 8 = 254 of the pen; weight 0 changes
  // nothing but the 32-bit alpha.
  const Case cases[] = {{8, 62, 0}, {16, 0x7800, 0}, {24, 0xFE0000, 0}, {32, 0xFFFE0000u, 0xFF000000u}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.depth << " bits");
    Canvas canvas(c.depth);
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->DrawPoint(C2DFloatPoint(5.0f, 5.0f));
    // With whole coordinates the full weight falls on the pixel one to the right and one down, and
    // the other three of the four get weight 0.
    EXPECT_EQ(c.full, canvas.At(6, 6));
    for (const auto& [x, y] : Pixels{{5, 5}, {6, 5}, {5, 6}})
      EXPECT_EQ(c.none, canvas.At(x, y)) << x << ", " << y;
    // At 32 bits the three pixels of weight 0 still receive their alpha and count as written,
    // hence 4 there and 1 elsewhere.
    EXPECT_EQ(c.none == 0 ? 1u : 4u, canvas.Written().size());

    // On the clip's left column: that column stays untouched.
    Canvas clipped(c.depth);
    clipped.surface->SetColor(kDIBRed);
    clipped.surface->ClipToRect(C2DRectangle(5, 0, 20, 20));
    clipped.surface->DrawPoint(C2DFloatPoint(5.0f, 8.0f));
    // The clip covers columns 5 to 24. The first point would put half its weight on column 5; the
    // second would put weight 0 on column 24 and the rest outside.
    const C2DFloatPoint points[] = {{5.5f, 2.0f}, {24.0f, 3.0f}};
    clipped.surface->DrawPoints(points, 2);
    for (int y = 0; y < 20; ++y)
    {
      // At 32 bits even a blend of weight 0 would leave 0xFF000000, so a plain 0 shows that the
      // edge pixel was skipped and not merely blended with nothing.
      EXPECT_EQ(0u, clipped.At(5, y)) << y;
      EXPECT_EQ(0u, clipped.At(24, y)) << y;
    }
    EXPECT_EQ(c.full, clipped.At(6, 9));
  }
}

TEST(TDIBSurface, FloatLinesAreAntialiasedAndOpaqueInsideOnAWholeRow)
{
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->DrawLine(C2DFloatPoint(0.0f, 10.0f), C2DFloatPoint(20.0f, 10.0f));
    for (int x = 1; x < 20; ++x)
      EXPECT_EQ(Opaque(depth, kDIBRed), canvas.At(x, 10)) << x;
    // The ends cover half their pixel: weight 127.
    Pixels expected;
    // Only row 10 is expected, at 32 bits too, where a neighbour blended with weight 0 would show
    // by its alpha.
    for (int x = 0; x <= 20; ++x)
      expected.insert({x, 10});
    EXPECT_EQ(expected, canvas.Written());
    EXPECT_NE(Opaque(depth, kDIBRed), canvas.At(0, 10));

    // A slanted line spreads over two rows per column, never more.
    Canvas slanted(depth);
    slanted.surface->SetColor(CRGBColor(255, 255, 255));
    const C2DFloatPoint polyline[] = {{2.0f, 2.0f}, {22.0f, 9.5f}};
    slanted.surface->DrawPolyline(polyline, 2);
    std::vector<int> perColumn(30);
    for (const auto& [x, y] : slanted.Written())
      ++perColumn[x];
    // The end columns 2 and 22 are left out. One pixel is enough for a column because the line can
    // pass exactly through a row: at x = 10 it has y = 2 + 8 * 0.375 = 5, and the neighbouring row
    // gets no weight.
    for (int x = 3; x < 22; ++x)
    {
      EXPECT_GE(perColumn[x], 1) << x;
      EXPECT_LE(perColumn[x], 2) << x;
    }

    // Steep: two columns per row at the most.
    Canvas steep(depth);
    steep.surface->SetColor(CRGBColor(255, 255, 255));
    steep.surface->DrawLine(C2DFloatPoint(5.0f, 2.0f), C2DFloatPoint(9.5f, 18.0f));
    std::vector<int> perRow(20);
    for (const auto& [x, y] : steep.Written())
      ++perRow[y];
    for (int y = 3; y < 18; ++y)
    {
      EXPECT_GE(perRow[y], 1) << y;
      EXPECT_LE(perRow[y], 2) << y;
    }

    // Cut in floats at the clip's edges.
    Canvas clipped(depth);
    clipped.surface->SetColor(kDIBRed);
    clipped.surface->ClipToRect(C2DRectangle(5, 4, 20, 12));
    clipped.surface->DrawLine(C2DFloatPoint(-10.0f, 0.0f), C2DFloatPoint(40.0f, 19.0f));
    EXPECT_FALSE(clipped.Written().empty());
    for (const auto& [x, y] : clipped.Written())
      EXPECT_TRUE(C2DPoint(x, y).IsInside(C2DRectangle(5, 4, 20, 12))) << x << ", " << y;
  }
}

TEST(TDIBSurface, AFloatLineWithAFarEndpointDrawsWhatItsPartInsideDraws)
{
  // Mended: a far endpoint made the clip overflow into NaN (a pixel loop of
  // 2^31 steps) or lose the slope. Each far line, given either way, draws
  // the pixels of its part inside the 16 x 16 bitmap given directly.
  struct Case
  {
    const char* name;
    C2DFloatPoint from, to;
    C2DFloatPoint nearFrom, nearTo;
  };
  const float p40 = 1099511627776.0f, p39 = p40 / 2, p38 = p40 / 4; // 2^40, 2^39, 2^38
  // The near ends are where the far line crosses the bitmap's edge, the last row and column being
  // 15: slope 1/2 gives (15, 7.5) and slope 4 gives (3.75, 15). The powers of two are exact as
  // floats, so the slope is too. In "row" the distance between the ends, 6e38, is itself beyond
  // the range of a float.
  const Case cases[] = {
    {"diagonal to 1e30", {1e30f, 1e30f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {15.0f, 15.0f}},
    {"diagonal to 1e12", {1e12f, 1e12f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {15.0f, 15.0f}},
    {"diagonal to 3e38", {3e38f, 3e38f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {15.0f, 15.0f}},
    {"half slope", {p40, p39}, {0.0f, 0.0f}, {0.0f, 0.0f}, {15.0f, 7.5f}},
    {"half slope, both far", {-p40, -p39}, {p40, p39}, {0.0f, 0.0f}, {15.0f, 7.5f}},
    {"steep", {p38, p40}, {0.0f, 0.0f}, {0.0f, 0.0f}, {3.75f, 15.0f}},
    {"row", {-3e38f, 4.0f}, {3e38f, 4.0f}, {0.0f, 4.0f}, {15.0f, 4.0f}},
    {"column", {6.5f, 1e38f}, {6.5f, -1e38f}, {6.5f, 0.0f}, {6.5f, 15.0f}},
  };
  for (int depth : kDepths)
    for (const Case& c : cases)
    {
      SCOPED_TRACE(::testing::Message() << depth << " bits, " << c.name);
      Canvas expected(depth, 16, 16), forward(depth, 16, 16), backward(depth, 16, 16);
      for (Canvas* canvas : {&expected, &forward, &backward})
        canvas->surface->SetColor(kDIBRed);
      expected.surface->DrawLine(c.nearFrom, c.nearTo);
      forward.surface->DrawLine(c.from, c.to);
      backward.surface->DrawLine(c.to, c.from);
      // Two blank buffers would also compare equal, so the reference line must have drawn
      // something.
      EXPECT_FALSE(expected.Written().empty());
      EXPECT_EQ(expected.owned.pixels, forward.owned.pixels);
      EXPECT_EQ(expected.owned.pixels, backward.owned.pixels);
    }
}

TEST(TDIBSurface, AFloatLineDrawsTheSamePixelsWhicheverWayItIsGiven)
{
  // Mended: the endpoints are taken in one order, so rounding cannot depend
  // on the direction.
  const float values[] = {-1e12f, -1234.5f, -0.7f, 3.3f, 8.6f, 15.2f, 99.9f, 1e12f};
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas forward(depth, 16, 16), backward(depth, 16, 16);
    forward.surface->SetColor(kDIBRed);
    backward.surface->SetColor(kDIBRed);
    for (float x0 : values)
      for (float y0 : values)
        for (float x1 : values)
          for (float y1 : values)
          {
            forward.surface->DrawLine(C2DFloatPoint(x0, y0), C2DFloatPoint(x1, y1));
            backward.surface->DrawLine(C2DFloatPoint(x1, y1), C2DFloatPoint(x0, y0));
            // The canvases are not cleared between lines, so a difference could carry over to the
            // lines after it; ASSERT stops at the first and names the pair that caused it.
            ASSERT_EQ(forward.owned.pixels, backward.owned.pixels)
              << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ")";
          }
  }
}

TEST(TDIBSurface, SaveAndRestoreGiveThePenBack)
{
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->SaveState();
    canvas.surface->SetColor(CRGBColor(0, 0, 255));
    canvas.surface->RestoreState();
    // No colour is set after the restore, so the line can only be red if the restored state
    // brought the pen back over the blue one.
    canvas.surface->DrawLine(C2DPoint(0, 0), C2DPoint(5, 0));
    EXPECT_EQ(Opaque(depth, kDIBRed), canvas.At(3, 0));
  }
}

TEST(TDIBSurface, RectanglesReachTheSoftwareLines)
{
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->DrawRectangle(C2DRectangle(10, 10, 1, 1));
    EXPECT_EQ((Pixels{{10, 10}}), canvas.Written());

    Canvas framed(depth);
    C2DRectangleGraphics frame;
    frame.SetColor(kDIBRed);
    frame.SetSize(C2DSize(5, 3));
    frame.Draw(*framed.surface, nullptr);
    // The outline of 5 x 3 lies wholly inside the size: the last column is 4 and the last row 2.
    // It has 15 - 3 = 12 pixels, the three of the middle row staying empty.
    EXPECT_EQ((Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}),
              framed.Written());
    EXPECT_EQ(Opaque(depth, kDIBRed), framed.At(4, 2));
  }
}

TEST(TDIBSurface, SoftwarePixelsSurviveAFollowingNativeFill)
{
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(CRGBColor(255, 255, 255));
    canvas.surface->DrawLine(C2DPoint(0, 2), C2DPoint(29, 2));
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->DrawPoint(C2DPoint(3, 4));
    canvas.surface->SetFillColor(CRGBColor(0, 0, 255));
    // The fill goes over rows 5 to 7, directly below the red point on row 4, so a fill one row too
    // high would be caught as well.
    canvas.surface->FillRectangle(C2DRectangle(0, 5, 10, 3));
    for (int x = 0; x < 30; ++x)
      EXPECT_EQ(Opaque(depth, CRGBColor(255, 255, 255)), canvas.At(x, 2)) << x;
    EXPECT_EQ(Opaque(depth, kDIBRed), canvas.At(3, 4));
    EXPECT_EQ(Opaque(depth, CRGBColor(0, 0, 255)), canvas.At(4, 6));
  }
}

TEST(TDIBSurface, NothingIsWrittenOutsideTheBitmapWhateverTheClipSays)
{
  // Mended: under a negative translation the device clip reached one column
  // beyond the bitmap; it is kept to the bitmap. On the last row a write
  // beyond it leaves the buffer. (User x 32 is device x 30, the first column
  // past the bitmap.)
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->Translate(C2DPoint(-2, 0));
    canvas.surface->DrawLine(C2DPoint(-100, 19), C2DPoint(100, 19));
    canvas.surface->DrawLine(C2DFloatPoint(-100.0f, 18.0f), C2DFloatPoint(100.0f, 18.0f));
    // A point let through at device (30, 0) would, at 16 and 32 bits, where rows have no padding,
    // land on the first pixel of row 1 and show up in the check below.
    const C2DPoint column[] = {{32, 0}, {32, 19}, {33, 19}};
    canvas.surface->DrawPoints(column, 3);
    // The lines lie on rows 18 and 19; the bound of 17 leaves the antialiased one a neighbouring
    // row.
    for (const auto& [x, y] : canvas.Written())
      EXPECT_GE(y, 17) << x << ", " << y;
  }
}

TEST(TDIBSurface, CoordinatesNearTheLimitsOfIntClipWithoutOverflow)
{
  // Mended: the intersections are computed in 64 bits and more.
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(kDIBRed);
    // The width of this line, 2^32 - 1, does not fit an int. At x = 0 it has y = 5 * 2^31 / (2^32
    // - 1), just over 2.5, and at x = 29 hardly more; truncation makes both cuts 2, so the whole
    // line lies on row 2.
    canvas.surface->DrawLine(C2DPoint(INT_MIN, 0), C2DPoint(INT_MAX, 5));
    const Pixels written = canvas.Written();
    EXPECT_EQ(30u, written.size());
    for (const auto& [x, y] : written)
      EXPECT_EQ(2, y) << x;
    // Adding this translation to the coordinates below exceeds the range of int. The calls have no
    // expected pixels; they only have to return.
    canvas.surface->Translate(C2DPoint(INT_MAX, INT_MAX));
    canvas.surface->DrawLine(C2DPoint(INT_MIN, INT_MIN), C2DPoint(INT_MAX, INT_MAX));
    canvas.surface->DrawPoint(C2DPoint(INT_MAX, INT_MAX));
    canvas.surface->DrawLine(C2DFloatPoint(-3e38f, -3e38f), C2DFloatPoint(3e38f, 1e30f));
    canvas.surface->DrawPoint(C2DFloatPoint(3e38f, -3e38f));
  }
}

TEST(TDIBSurface, AfterDetachLinesAndPointsDrawNothing)
{
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    // Detach hands the surface's reference to the caller, who releases it at the end. The canvas
    // keeps its own reference and buffer, so Written can still be read after the surface has let
    // go.
    Platform::Gfx::ContextRef context = canvas.surface->Detach();
    canvas.surface->DrawLine(C2DPoint(0, 0), C2DPoint(5, 5));
    canvas.surface->DrawPoint(C2DFloatPoint(3.0f, 3.0f));
    canvas.surface->DrawLine(C2DFloatPoint(0.0f, 0.0f), C2DFloatPoint(5.0f, 5.0f));
    EXPECT_TRUE(canvas.Written().empty());
    Platform::Gfx::ContextRelease(context);
  }
}

TEST(TDIBSurface, DrawingPolylinesAndPointsAllocatesNothing)
{
  std::vector<C2DPoint> points;
  std::vector<C2DFloatPoint> floats;
  for (int i = 0; i < 64; ++i)
  {
    // Both lists reach beyond the clip set below, which ends at column 25 and row 15: the float
    // heights run through 2, 6, 10, 14 and 18. The cutting of lines is thus covered along with the
    // drawing.
    points.emplace_back(i * 3 % 30, i * 7 % 20);
    floats.emplace_back(i * 0.45f, 10.0f + 8.0f * ((i % 5) - 2) / 2.0f);
  }
  for (int depth : kDepths)
  {
    SCOPED_TRACE(::testing::Message() << depth << " bits");
    Canvas canvas(depth);
    canvas.surface->SetColor(kDIBRed);
    canvas.surface->ClipToRect(C2DRectangle(1, 1, 25, 15));
    // Created after the canvas, pen and clip are set up, so that only the four drawing calls are
    // measured.
    Tessel::Testing::CAllocationCounter counter;
    canvas.surface->DrawPolyline(points.data(), static_cast<int>(points.size()));
    canvas.surface->DrawPolyline(floats.data(), static_cast<int>(floats.size()));
    canvas.surface->DrawPoints(points.data(), static_cast<int>(points.size()));
    canvas.surface->DrawPoints(floats.data(), static_cast<int>(floats.size()));
    EXPECT_EQ(0u, counter.GetCount());
  }
}
