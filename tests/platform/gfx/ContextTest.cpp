/*
 * Checks the drawing contexts by what they leave in memory: each test makes a context over a pixel
 * buffer, draws through it and compares the stored pixels with values worked out by hand. Rows in
 * memory run from the top down while user space has y going up, so many expectations turn one into
 * the other unless the test flips the context first. Tests that loop over Formats() repeat the
 * same drawing at each pixel size, with Stored giving the packed value to expect. Calls that must
 * be refused are checked through a CLogCapture, which has to exist before the call whose message
 * it is asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/gfx/Context.h"
#include "tests/platform/gfx/GfxTestSupport.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

TEST(BitmapContext, AnswersItsLayoutInEachFormat)
{
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    CBitmap bitmap(f.bitsPerPixel, 5, 3);
    ContextRef c = bitmap.Context();
    ASSERT_NE(nullptr, c);
    EXPECT_TRUE(ContextIsBitmapContext(c));
    EXPECT_EQ(bitmap.Bytes().data(), BitmapContextGetData(c));
    EXPECT_EQ(5u, BitmapContextGetWidth(c));
    EXPECT_EQ(3u, BitmapContextGetHeight(c));
    EXPECT_EQ(static_cast<size_t>(f.bitsPerPixel), BitmapContextGetBitsPerPixel(c));
    EXPECT_EQ(f.bitsPerComponent, BitmapContextGetBitsPerComponent(c));
    // The bitmap is three rows high, so a third of the buffer is the length of one row, whatever
    // padding it has.
    EXPECT_EQ(bitmap.Bytes().size() / 3, BitmapContextGetBytesPerRow(c));
    EXPECT_EQ(f.bitmapInfo, BitmapContextGetBitmapInfo(c));
    // The transformation starts as the identity: the turn from y-up user space to top-down rows
    // must not show up in it as a negative d or a ty of 3.
    const AffineTransform ctm = ContextGetCTM(c);
    EXPECT_EQ(1.0, ctm.a);
    EXPECT_EQ(1.0, ctm.d);
    EXPECT_EQ(0.0, ctm.ty);
  }
}

TEST(BitmapContext, ZeroBytesPerRowMeansTheTightestRows)
{
  // Seven pixels of 2 bytes in 3 rows: with no padding a row takes 7 * 2 = 14 bytes, the length
  // expected when 0 is passed.
  std::vector<unsigned char> pixels(7 * 2 * 3);
  ContextRef c = BitmapContextCreate(pixels.data(), 7, 3, 5, 0, ColorSpace::DeviceRGB, 0x1006);
  EXPECT_EQ(14u, BitmapContextGetBytesPerRow(c));
  ContextRelease(c);
}

TEST(BitmapContext, FillsUserRectanglesBottomUpInEachFormat)
{
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    CBitmap bitmap(f.bitsPerPixel, 5, 4);
    SetFill(bitmap.Context(), 200, 100, 50);
    // User y 1 to 3 above the bottom edge: memory rows 1 and 2.
    ContextFillRect(bitmap.Context(), RectMake(1, 1, 2, 2));
    // Every pixel is visited, so a fill that spills over an edge fails as well as one that falls
    // short. The 0 expected outside relies on a new bitmap starting out cleared.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
      {
        const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
        EXPECT_EQ(inside ? Stored(f.bitsPerPixel, 200, 100, 50) : 0u, bitmap.Value(x, y)) << x << ", " << y;
      }
  }
}

TEST(BitmapContext, FlippedContextFillingUserRowZeroColoursTheFirstRowInMemory)
{
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    CBitmap bitmap(f.bitsPerPixel, 10, 20);
    bitmap.Flip();
    SetFill(bitmap.Context(), 255, 255, 255);
    ContextFillRect(bitmap.Context(), RectMake(0, 0, 10, 1));
    for (int x = 0; x < 10; ++x)
    {
      EXPECT_EQ(Stored(f.bitsPerPixel, 255, 255, 255), bitmap.Value(x, 0)) << x;
      EXPECT_EQ(0u, bitmap.Value(x, 1)) << x;
      // Without the flip, user row 0 would be the last row in memory, 19, so that row has to stay
      // empty too.
      EXPECT_EQ(0u, bitmap.Value(x, 19)) << x;
    }
  }
}

TEST(BitmapContext, ShadowedFormatsKeepEveryByteThatDrawingDoesNotChange)
{
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    // At one byte a pixel this is 256 bytes, just enough for the pattern below: 37 is odd, so i *
    // 37 + 11 modulo 256 takes each byte value once in every 256 steps.
    CBitmap bitmap(f.bitsPerPixel, 16, 16);
    // Every byte value, padding and the unused top bit of 16-bit pixels included.
    for (size_t i = 0; i < bitmap.Bytes().size(); ++i)
      bitmap.Bytes()[i] = static_cast<unsigned char>(i * 37 + 11);
    if (f.bitsPerPixel == 32) // premultiplied words: keep every colour within its alpha
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          bitmap.SetValue(x, y, bitmap.Value(x, y) | 0xFF000000u);
    // A copy, taken once the pattern is final and before any drawing; both comparisons below are
    // made against it.
    const std::vector<unsigned char> before = bitmap.Bytes();

    // A transparent fill over everything reads and writes back every pixel.
    SetFill(bitmap.Context(), 255, 0, 0, 0.0);
    ContextFillRect(bitmap.Context(), RectMake(0, 0, 16, 16));
    EXPECT_EQ(before, bitmap.Bytes());

    // A fill in one corner leaves every other byte alone.
    SetFill(bitmap.Context(), 255, 255, 255);
    ContextFillRect(bitmap.Context(), RectMake(0, 0, 2, 2)); // memory rows 14 and 15
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
      {
        if (x < 2 && y >= 14)
          continue;
        // The pixel's distance from the start of the buffer finds the same pixel in the copy. The
        // whole pixel is compared, bits that carry no colour included.
        const unsigned char* pixel = bitmap.Pixel(x, y);
        ASSERT_EQ(0, std::memcmp(pixel, &before[pixel - bitmap.Bytes().data()], f.bitsPerPixel / 8u))
          << x << ", " << y;
      }
  }
}

TEST(BitmapContext, DrawsOverPixelsWrittenStraightIntoTheBufferBetweenCalls)
{
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    CBitmap bitmap(f.bitsPerPixel, 4, 4);
    SetFill(bitmap.Context(), 0, 0, 0);
    ContextFillRect(bitmap.Context(), RectMake(0, 0, 4, 4));
    // Written behind the context's back. If it drew from a stale copy of its own, it would blend
    // black over black here and the lower bound below would fail.
    bitmap.SetValue(1, 1, Stored(f.bitsPerPixel, 255, 255, 255));
    SetFill(bitmap.Context(), 0, 0, 0, 0.5);
    ContextFillRect(bitmap.Context(), RectMake(0, 0, 4, 4));
    // Half of white over white that the context had not drawn: about half grey.
    const uint32_t grey = bitmap.Value(1, 1);
    // Half of 255 is 127.5; the bounds leave room around it for the rounding of formats with fewer
    // bits per component.
    const uint32_t low = Stored(f.bitsPerPixel, 120, 120, 120);
    const uint32_t high = Stored(f.bitsPerPixel, 136, 136, 136);
    // The mask drops the top byte, which holds alpha in 32-bit pixels, so that only colour is
    // compared.
    EXPECT_GE(grey & 0xFFFFFF, low & 0xFFFFFF);
    EXPECT_LE(grey & 0xFFFFFF, high & 0xFFFFFF);
    EXPECT_EQ(Stored(f.bitsPerPixel, 0, 0, 0), bitmap.Value(2, 2));
  }
}

TEST(BitmapContext, TransformationsComposeAsTheyAreReadBack)
{
  CBitmap bitmap(32, 8, 8);
  ContextRef c = bitmap.Context();
  ContextTranslateCTM(c, 2, 3);
  ContextScaleCTM(c, 2, 4);
  AffineTransform m = ContextGetCTM(c);
  EXPECT_EQ(2.0, m.a);
  EXPECT_EQ(4.0, m.d);
  EXPECT_EQ(2.0, m.tx);
  EXPECT_EQ(3.0, m.ty);
  // The later call applies to the point first: (1, 1) is scaled to (2, 4), then moved by (2, 3) to
  // (4, 7).
  const Point p = PointApplyAffineTransform(Point{1, 1}, m);
  EXPECT_EQ(4.0, p.x);
  EXPECT_EQ(7.0, p.y);

  ContextSaveGState(c);
  ContextRotateCTM(c, M_PI / 2);
  m = ContextGetCTM(c);
  // The quarter turn takes (1, 0) to (0, 1), the scale makes that (0, 4) and the translation (2,
  // 7).
  const Point q = PointApplyAffineTransform(Point{1, 0}, m); // x turns into y
  EXPECT_NEAR(2.0, q.x, 1e-12);
  EXPECT_NEAR(7.0, q.y, 1e-12);
  ContextConcatCTM(c, AffineTransformMake(1, 0, 0, 1, 5, 0));
  ContextRestoreGState(c);
  m = ContextGetCTM(c);
  // Under the rotation a would be about 0, so reading 2 again shows that the restore took it back.
  EXPECT_EQ(2.0, m.a);
  EXPECT_EQ(2.0, m.tx);

  // Drawing follows the CTM: user (0, 0, 1, 1) is device x 2..4, y-up 3..7.
  SetFill(c, 255, 255, 255);
  ContextFillRect(c, RectMake(0, 0, 1, 1));
  // In 8 rows, y-up 3 to 7 is memory rows 1 to 4. The first two pixels are opposite corners of the
  // rectangle; the other four lie just beyond its left, right, top and bottom edges.
  EXPECT_EQ(0xFFFFFFFFu, bitmap.Value(2, 1));
  EXPECT_EQ(0xFFFFFFFFu, bitmap.Value(3, 4));
  EXPECT_EQ(0u, bitmap.Value(1, 4));
  EXPECT_EQ(0u, bitmap.Value(4, 4));
  EXPECT_EQ(0u, bitmap.Value(2, 0));
  EXPECT_EQ(0u, bitmap.Value(2, 5));
}

TEST(BitmapContext, GraphicsStateNestsColoursAlphaWidthAndClip)
{
  CBitmap bitmap(32, 6, 1);
  ContextRef c = bitmap.Context();
  SetFill(c, 255, 0, 0);
  ContextSaveGState(c);
  SetFill(c, 0, 0, 255);
  ContextSetAlpha(c, 0.25);
  ContextClipToRect(c, RectMake(0, 0, 1, 1));
  ContextRestoreGState(c);
  // Anything left over from the inner state would show: blue instead of red, a quarter of the
  // alpha, or only the first pixel filled.
  ContextFillRect(c, RectMake(0, 0, 6, 1));
  for (int x = 0; x < 6; ++x)
    EXPECT_EQ(0xFFFF0000u, bitmap.Value(x, 0)) << x;

  CLogCapture log;
  // The one saved state has been used up, so this restore finds none and must only log.
  ContextRestoreGState(c);
  EXPECT_TRUE(log.Logged("no saved state"));
}

TEST(BitmapContext, StrokesSegmentsWithButtCapsAndTheLineWidth)
{
  CBitmap bitmap(32, 6, 6);
  ContextRef c = bitmap.Context();
  bitmap.Flip();
  ContextSetRGBStrokeColor(c, 0, 1, 0, 1);
  // Pixel centres, as the draw surfaces stroke: columns 1 and 2 of row 1.
  const Point thin[] = {{1.0, 1.5}, {3.0, 1.5}, {9, 9}};
  ContextStrokeLineSegments(c, thin, 3); // the odd last point is ignored
  ContextSetLineWidth(c, 3);
  // A width of 3 around y 4.5 covers 3 to 6, which is rows 3, 4 and 5.
  const Point wide[] = {{0.0, 4.5}, {6.0, 4.5}};
  ContextStrokeLineSegments(c, wide, 2);
  const char* expected[] = {"......", ".gg...", "......", "gggggg", "gggggg", "gggggg"};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(expected[y][x] == 'g' ? 0xFF00FF00u : 0u, bitmap.Value(x, y)) << x << ", " << y;
}

TEST(BitmapContext, AntialiasSwitchAndGlobalAlpha)
{
  CBitmap smooth(32, 3, 3);
  CBitmap sharp(32, 3, 3);
  ContextSetShouldAntialias(sharp.Context(), false);
  for (CBitmap* b : {&smooth, &sharp})
  {
    SetFill(b->Context(), 255, 255, 255);
    // The square runs from 0.5 to 2.5: it covers the centre pixel fully, the side pixels by half
    // and the corners by a quarter.
    ContextFillRect(b->Context(), RectMake(0.5, 0.5, 2, 2));
  }
  // Antialiased: the pixel half covered is half white; without: all or nothing.
  EXPECT_EQ(0xFFFFFFFFu, smooth.Value(1, 1));
  EXPECT_NEAR(0x80, smooth.Value(0, 1) >> 24, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
    {
      const uint32_t v = sharp.Value(x, y);
      // Which of the partly covered pixels get filled is left open; only values in between are
      // ruled out.
      EXPECT_TRUE(v == 0u || v == 0xFFFFFFFFu) << x << ", " << y;
    }

  CBitmap faint(32, 1, 1);
  ContextSetAlpha(faint.Context(), 0.5);
  // The colour is set after the global alpha and has alpha 1 itself, so the half seen below shows
  // that the two multiply and that setting a colour does not reset the global one.
  SetFill(faint.Context(), 255, 255, 255);
  ContextFillRect(faint.Context(), RectMake(0, 0, 1, 1));
  EXPECT_NEAR(0x80, faint.Value(0, 0) >> 24, 1);
}

TEST(BitmapContext, ClipLimitsDrawingAndAnswersItsBoundingBoxInUserSpace)
{
  CBitmap bitmap(32, 10, 8);
  ContextRef c = bitmap.Context();
  struct Case
  {
    const char* name;
    Rect expected;
  };
  auto expectBox = [&](const char* name, const Rect& expected) {
    SCOPED_TRACE(name);
    const Rect box = ContextGetClipBoundingBox(c);
    EXPECT_DOUBLE_EQ(expected.origin.x, box.origin.x);
    EXPECT_DOUBLE_EQ(expected.origin.y, box.origin.y);
    EXPECT_DOUBLE_EQ(expected.size.width, box.size.width);
    EXPECT_DOUBLE_EQ(expected.size.height, box.size.height);
  };
  expectBox("new context: everything", RectMake(0, 0, 10, 8));
  ContextSaveGState(c);
  bitmap.Flip();
  expectBox("flipped: the same box", RectMake(0, 0, 10, 8));
  ContextClipToRect(c, RectMake(2, 3, 4, 2));
  expectBox("clipped", RectMake(2, 3, 4, 2));
  ContextTranslateCTM(c, 1, 1);
  // The clip stays where it was on the device; user space moved by (1, 1), so its corner (2, 3)
  // now reads as (1, 2).
  expectBox("translated", RectMake(1, 2, 4, 2));
  ContextClipToRect(c, RectMake(3, 0, 10, 10));
  // The old clip spans x 1 to 5 and y 2 to 4, the new one x 3 to 13 and y 0 to 10; they share x 3
  // to 5 and y 2 to 4.
  expectBox("intersected", RectMake(3, 2, 2, 2));
  SetFill(c, 255, 255, 255);
  ContextFillRect(c, RectMake(-100, -100, 200, 200));
  // The shared box plus the translation by (1, 1) gives columns 4 and 5 of rows 3 and 4; the
  // context is flipped, so y already counts down from the top.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(x >= 4 && x < 6 && y >= 3 && y < 5 ? 0xFFFFFFFFu : 0u, bitmap.Value(x, y)) << x << ", " << y;
  ContextClipToRect(c, RectMake(50, 50, 1, 1));
  expectBox("nothing left", Rect{});
  // The state was saved before the flip, so a single restore undoes the flip, the translation and
  // all the clips.
  ContextRestoreGState(c);
  expectBox("restored", RectMake(0, 0, 10, 8));
}

TEST(BitmapContext, SingularTransformationsAndFarCoordinatesDrawNothingAndStaySound)
{
  CBitmap bitmap(8, 4, 4);
  ContextRef c = bitmap.Context();
  SetFill(c, 255, 255, 255);
  ContextSaveGState(c);
  ContextScaleCTM(c, 0, 1);
  ContextFillRect(c, RectMake(0, 0, 4, 4));
  // A scale of 0 has no inverse to take the clip back to user space with, so the box must come out
  // empty instead of infinite or not a number.
  EXPECT_EQ(0.0, ContextGetClipBoundingBox(c).size.width);
  ContextRestoreGState(c);
  // This rectangle ends exactly at the origin and the next begins far beyond the bitmap, so
  // neither covers a pixel. The far edge of 2e300 still fits a double.
  ContextFillRect(c, RectMake(-1e300, -1e300, 1e300, 1e300));
  ContextFillRect(c, RectMake(1e300, 1e300, 1e300, 1e300));
  for (unsigned char byte : bitmap.Bytes())
    EXPECT_EQ(0, byte);
  // The context still draws afterwards.
  ContextFillRect(c, RectMake(0, 0, 4, 4));
  EXPECT_EQ(255u, bitmap.Value(3, 3));
}

TEST(WindowContext, DrawsIntoTheWindowBufferButIsNoBitmapContext)
{
  std::vector<uint32_t> pixels(4 * 3);
  // Rows of 16 bytes are exactly four 32-bit pixels, so pixels[4] below is the first pixel of the
  // second row.
  ContextRef c = WindowContextCreate(pixels.data(), 4, 3, 16);
  ASSERT_NE(nullptr, c);
  EXPECT_FALSE(ContextIsBitmapContext(c));
  EXPECT_EQ(nullptr, BitmapContextGetData(c));
  EXPECT_EQ(0u, BitmapContextGetWidth(c));
  EXPECT_EQ(0u, BitmapContextGetBitsPerPixel(c));
  {
    CLogCapture log;
    EXPECT_EQ(nullptr, BitmapContextCreateImage(c));
    EXPECT_TRUE(log.Logged("not a bitmap context"));
  }
  ContextSetRGBFillColor(c, 0, 0, 1, 1);
  ContextFillRect(c, RectMake(0, 2, 4, 1)); // the top row
  EXPECT_EQ(0xFF0000FFu, pixels[0]);
  EXPECT_EQ(0u, pixels[4]);
  ContextRelease(c);
}

TEST(BitmapContext, RefusesBadBuffersSizesAndFormatsWithALoggedMessage)
{
  std::vector<uint32_t> pixels(64);
  void* data = pixels.data();
  // The vector's storage is aligned for 32-bit values, so one byte further on is certain not to
  // be.
  void* misaligned = reinterpret_cast<unsigned char*>(pixels.data()) + 1;
  const size_t huge = std::numeric_limits<size_t>::max() / 2;
  struct Case
  {
    const char* name;
    void* data;
    size_t width;
    size_t height;
    size_t bitsPerComponent;
    size_t bytesPerRow;
    ColorSpace space;
    uint32_t info;
    const char* logged;
  };
  // Each alignment row breaks one rule only: 14 bytes hold three 4-byte pixels but are no multiple
  // of 4, while 12 bytes are fine and just the address is off. Rows of 15 bytes are one short of
  // the 16 that four pixels need, and 30000 rows of the huge length overflow size_t.
  const Case cases[] = {
    {"null buffer", nullptr, 4, 4, 8, 16, ColorSpace::DeviceRGB, 0x2002, "null buffer"},
    {"zero width", data, 0, 4, 8, 16, ColorSpace::DeviceRGB, 0x2002, "outside"},
    {"zero height", data, 4, 0, 8, 16, ColorSpace::DeviceRGB, 0x2002, "outside"},
    {"a negative width", data, static_cast<size_t>(-4), 4, 8, 16, ColorSpace::DeviceRGB, 0x2002, "outside"},
    {"too wide for cairo", data, 40000, 1, 8, 0, ColorSpace::DeviceGray, 0, "outside"},
    {"rows too short", data, 4, 4, 8, 15, ColorSpace::DeviceRGB, 0x2002, "cannot hold"},
    {"buffer length overflows", data, 4, 30000, 8, huge, ColorSpace::DeviceGray, 0, "too large"},
    {"unaligned 32-bit rows", data, 3, 3, 8, 14, ColorSpace::DeviceRGB, 0x2002, "aligned"},
    {"misaligned 32-bit buffer", misaligned, 3, 3, 8, 12, ColorSpace::DeviceRGB, 0x2002, "aligned"},
    {"16 bits per component", data, 2, 2, 16, 0, ColorSpace::DeviceRGB, 0, "no RGB format"},
    {"grey with alpha", data, 2, 2, 8, 0, ColorSpace::DeviceGray, 0x2002, "no grey format"},
    {"unknown bitmap info", data, 2, 2, 8, 0, ColorSpace::DeviceRGB, 0x3002, "no RGB format"},
    {"5 bits without the 16-bit order", data, 2, 2, 5, 0, ColorSpace::DeviceRGB, 6, "no RGB format"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that a message from the case before cannot pass for this
    // one. The text is checked as well as the null result, since a refusal for another reason
    // would also answer null.
    CLogCapture log;
    EXPECT_EQ(nullptr,
              BitmapContextCreate(c.data, c.width, c.height, c.bitsPerComponent, c.bytesPerRow, c.space, c.info));
    EXPECT_TRUE(log.Logged(c.logged));
  }
  CLogCapture log;
  EXPECT_EQ(nullptr, WindowContextCreate(nullptr, 4, 4, 16));
  EXPECT_TRUE(log.Logged("WindowContextCreate: null buffer"));
}

TEST(BitmapContext, NullReferencesAreLoggedAndIgnored)
{
  CLogCapture log;
  ContextRetain(nullptr);
  ContextRelease(nullptr);
  // Retaining and releasing null is silent, unlike drawing on it, which is logged below.
  EXPECT_TRUE(log.Empty());
  ContextFillRect(nullptr, RectMake(0, 0, 1, 1));
  EXPECT_TRUE(log.Logged("ContextFillRect: null context"));
  EXPECT_FALSE(ContextIsBitmapContext(nullptr));
  EXPECT_EQ(0u, BitmapContextGetBitsPerPixel(nullptr));
  EXPECT_EQ(nullptr, BitmapContextCreateImage(nullptr));
  CBitmap bitmap(32, 2, 2);
  // Emptied before each of the calls below, so that every check sees only the message of its own
  // call.
  log.Clear();
  ContextStrokeLineSegments(bitmap.Context(), nullptr, 2);
  EXPECT_TRUE(log.Logged("null points"));
  log.Clear();
  ContextDrawImage(bitmap.Context(), RectMake(0, 0, 1, 1), nullptr);
  EXPECT_TRUE(log.Logged("null image"));
  log.Clear();
  ContextSetLineWidth(bitmap.Context(), -1);
  EXPECT_TRUE(log.Logged("refused"));
}

TEST(BitmapContext, RetainKeepsTheContextAliveUntilTheLastRelease)
{
  std::vector<uint32_t> pixels(4);
  ContextRef c = BitmapContextCreate(pixels.data(), 2, 2, 8, 8, ColorSpace::DeviceRGB, 0x2002);
  EXPECT_EQ(c, ContextRetain(c));
  // Creation gave one reference and the retain a second; this gives one back, so the context must
  // still draw. The release at the end gives up the last.
  ContextRelease(c);
  ContextSetRGBFillColor(c, 1, 1, 1, 1);
  ContextFillRect(c, RectMake(0, 0, 2, 2));
  EXPECT_EQ(0xFFFFFFFFu, pixels[3]);
  ContextRelease(c);
}
