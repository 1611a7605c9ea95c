/*
 * Tests the drawing surface for lines, fills, images, text and saved state by drawing into small
 * bitmap canvases and reading the pixels back. Expected text boxes and baselines are computed from
 * the font's native line metrics, so the surface is not compared with itself. A recording subclass
 * shows which integer lines pass through the virtual DrawLine. The remaining tests cover missing
 * contexts, fonts and text, numeric saturation, and who owns a context after it is detached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/DrawSurfaceFunctions.h"
#include "graphics/IImage.h"
#include "tests/graphics/CTestCanvas.h"

using namespace Tessel;
using namespace Tessel::Graphics;
using namespace Tessel::Platform::Gfx;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CTestCanvas;
using Tessel::Testing::TestFont;

namespace {

// An image over a native image of its own.
class CPlainImage : public IImage
{
public:
  // Takes over the caller's reference and gives it up in the destructor. Copying is deleted
  // because two objects would otherwise release the same reference.
  explicit CPlainImage(ImageRef image) : m_image(image) {}
  ~CPlainImage() override { ImageRelease(m_image); }
  CPlainImage(const CPlainImage&) = delete;
  CPlainImage& operator=(const CPlainImage&) = delete;

  ImageRef GetNativeImage() override { return m_image; }
  ImageRef GetNativeImage() const override { return m_image; }
  C2DSize GetSize() const override { return GetImageSize(m_image); }
  int GetBitsPerPixel() const override { return GetImageBitsPerPixel(m_image); }

private:
  ImageRef m_image;
};

// A 4 x 3 opaque image whose pixel (x, y) is 0xFF0000xy... distinct per pixel.
std::uint32_t SourcePixel(int x, int y)
{
  // The row goes into red and the column into blue, so a flipped or shifted image cannot match.
  // Pixel (2, 1) is 0xFF200060; adding 1 to both keeps the first row and column from being zero.
  return 0xFF000000u | static_cast<std::uint32_t>(0x10 * (y + 1)) << 16 | static_cast<std::uint32_t>(0x20 * (x + 1));
}

ImageRef MakeSourceImage()
{
  std::vector<std::uint32_t> pixels(4 * 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      pixels[y * 4 + x] = SourcePixel(x, y);
  // The context draws on the vector's memory with 16 bytes a row, 4 pixels of 4 bytes. It is
  // released before the vector goes, while the image is returned and belongs to the caller.
  ContextRef context = BitmapContextCreate(pixels.data(), 4, 3, 8, 16, ColorSpace::DeviceRGB,
                                           kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst);
  ImageRef image = BitmapContextCreateImage(context);
  ContextRelease(context);
  return image;
}

// Records the integer lines that reach the virtual DrawLine.
class CLineRecorder : public CDrawSurface
{
public:
  using CDrawSurface::CDrawSurface;
  using CDrawSurface::DrawLine;
  void DrawLine(const C2DPoint& from, const C2DPoint& to) override
  {
    // Recorded first, then forwarded, so a test can check both the end points and the pixels.
    lines.push_back({from, to});
    CDrawSurface::DrawLine(from, to);
  }
  using CDrawSurface::GetCurrentColor;

  std::vector<std::pair<C2DPoint, C2DPoint>> lines;
};

// The metrics of one line of text in the font.
struct Metrics
{
  double width = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
};

Metrics MetricsOf(const char* text, IFont& font)
{
  Metrics m;
  // Lays the text out directly with the native font, so the numbers do not depend on the surface
  // under test. The line is released once the bounds are read.
  LineRef line = LineCreateWithText(text, font.GetNativeFont(), Color{}, false);
  m.width = LineGetTypographicBounds(line, &m.ascent, &m.descent, nullptr);
  LineRelease(line);
  return m;
}

// The lowest and highest rows holding a pixel other than 0.
std::pair<int, int> InkedRows(const CTestCanvas& canvas, int width, int height)
{
  // The start values are out of order on purpose: a blank canvas 50 rows high returns {50, -1},
  // which a caller can detect as top > bottom.
  int top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (canvas.Pixel(x, y) != 0)
      {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {top, bottom};
}

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;

} // namespace

TEST(CDrawSurface, DrawRectangleOutlinesTheBorderPixelsThroughTheVirtualDrawLine)
{
  struct Case
  {
    C2DRectangle rectangle;
    std::vector<C2DPoint> ends;
  };
  // Each pair of points is one line. For {2, 3, 5, 4} the last column is 2 + 5 - 1 = 6 and the
  // last row 3 + 4 - 1 = 6. A single pixel still takes four lines of no length, while a zero width
  // or height takes none.
  const Case cases[] = {
    {{10, 10, 1, 1}, {{10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 10}}},
    {{2, 3, 5, 4}, {{2, 3}, {6, 3}, {6, 3}, {6, 6}, {6, 6}, {2, 6}, {2, 6}, {2, 3}}},
    {{2, 3, 0, 4}, {}},
    {{2, 3, 5, 0}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.rectangle.width << " x " << c.rectangle.height);
    CTestCanvas canvas(20, 20);
    CLineRecorder surface(ContextRetain(canvas.Context()));
    surface.DrawRectangle(c.rectangle);
    // Stops the test on a wrong count, since the loop below indexes the expected ends by the
    // recorded lines.
    ASSERT_EQ(c.ends.size(), surface.lines.size() * 2);
    for (size_t i = 0; i < surface.lines.size(); ++i)
    {
      EXPECT_EQ(c.ends[2 * i], surface.lines[i].first) << "line " << i;
      EXPECT_EQ(c.ends[2 * i + 1], surface.lines[i].second) << "line " << i;
    }
  }
}

TEST(CDrawSurface, LinesRunThroughPixelCentresAndFillsAreExact)
{
  CTestCanvas canvas(20, 12);
  CDrawSurface& surface = canvas.Surface();
  surface.SetColor(CRGBColor(255, 0, 0));
  // From (0.5, 2.5) to (19.5, 2.5): half of the end pixels, the rest whole.
  surface.DrawLine(C2DPoint(0, 2), C2DPoint(19, 2));
  // The line is one pixel wide around y = 2.5, so it covers row 2 exactly and must leave rows 1
  // and 3 empty. The two end columns are left out because they are only partly covered.
  for (int x = 1; x < 19; ++x)
  {
    EXPECT_EQ(kRed, canvas.Pixel(x, 2)) << x;
    EXPECT_EQ(0u, canvas.Pixel(x, 1)) << x;
    EXPECT_EQ(0u, canvas.Pixel(x, 3)) << x;
  }
  // Pixel 0 is covered from x = 0.5 to 1, half its width; the tolerance of 1 allows for rounding.
  EXPECT_NEAR(0x80, static_cast<int>(canvas.Pixel(0, 2) >> 24), 1);

  CTestCanvas filled(20, 12);
  filled.Surface().SetFillColor(CRGBColor(10, 200, 30));
  filled.Surface().FillRectangle(C2DRectangle(3, 4, 5, 6));
  // The first test applies to pixels inside the rectangle and the second to those outside. 10,
  // 200, 30 in hexadecimal are 0A, C8, 1E, behind a full alpha byte.
  EXPECT_TRUE(filled.Check(
    C2DRectangle(3, 4, 5, 6), [](std::uint32_t p) { return p == 0xFF0AC81Eu; },
    [](std::uint32_t p) { return p == 0; }));
}

TEST(CDrawSurface, ImagesDrawUprightAndUnscaledOrOnlyTheirPart)
{
  const CPlainImage image(MakeSourceImage());
  struct Case
  {
    const char* name;
    C2DPoint source;
    C2DPoint destination;
    C2DSize size;
  };
  const Case cases[] = {
    {"whole", {0, 0}, {5, 6}, {4, 3}},
    {"top-left part", {0, 0}, {5, 6}, {2, 2}},
    {"inner part", {1, 1}, {0, 0}, {3, 2}},
    {"bottom-right part", {2, 1}, {7, 5}, {2, 2}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // An alpha of 255 must give exactly the pixels of the plain draw, so both calls share one
    // expectation.
    for (bool alpha : {false, true})
    {
      CTestCanvas canvas(12, 10);
      if (alpha)
        canvas.Surface().DrawImageWithAlpha(image, c.source, c.destination, c.size, 255);
      else
        canvas.Surface().DrawImage(image, c.source, c.destination, c.size);
      const C2DRectangle area(c.destination, c.size);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
        {
          // Maps a canvas pixel back to the source. In the bottom-right case canvas (8, 6) becomes
          // source (8 - 7 + 2, 6 - 5 + 1) = (3, 2), which is 0xFF300080.
          const std::uint32_t expected = C2DPoint(x, y).IsInside(area)
                                           ? SourcePixel(x - c.destination.x + c.source.x,
                                                         y - c.destination.y + c.source.y)
                                           : 0u;
          ASSERT_EQ(expected, canvas.Pixel(x, y)) << "alpha " << alpha << " at " << x << ", " << y;
        }
    }
  }
}

// A bitmap drawn into another context shows its pixels as they are at each
// draw; drawn onto itself, the part moved reads the pixels from before the
// draw.
TEST(CDrawSurface, BitmapsShowTheirPixelsAsTheyAreAtEachDraw)
{
  CDIBBitmap bitmap(C2DSize(4, 2), 32);
  const std::unique_ptr<IDrawSurface> inside(bitmap.CreateDrawSurface(false));
  ASSERT_NE(nullptr, inside);
  // Points at the bitmap's own memory, so the reads at the end see what the surface has drawn by
  // then.
  const auto* pixels = static_cast<const std::uint32_t*>(GetBitmapContextData(bitmap.GetNativeContext()));
  CTestCanvas canvas(4, 2);
  // The second colour would come out as the first if the bitmap's image were kept from one draw to
  // the next. Columns 2 and 3 are never filled here, hence the 0 at (3, 1).
  for (const std::uint32_t colour : {0xFFFF0000u, 0xFF0000FFu})
  {
    inside->SetFillColor(CRGBColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    inside->FillRectangle(C2DRectangle(0, 0, 2, 2));
    canvas.Surface().DrawBitmap(bitmap, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(4, 2));
    EXPECT_EQ(colour, canvas.Pixel(1, 1));
    EXPECT_EQ(0u, canvas.Pixel(3, 1));
  }
  inside->SetFillColor(CRGBColor(0, 255, 0));
  // Each row now reads blue, green, empty, empty. Moving columns 0 and 1 one step right must give
  // blue, blue, green; copying left to right in place would read the blue just written and lose
  // the green.
  inside->FillRectangle(C2DRectangle(1, 0, 1, 2));
  inside->DrawBitmap(bitmap, C2DPoint(0, 0), C2DPoint(1, 0), C2DSize(2, 2));
  for (int y = 0; y < 2; ++y)
  {
    EXPECT_EQ(0xFF0000FFu, pixels[y * 4 + 0]) << y;
    EXPECT_EQ(0xFF0000FFu, pixels[y * 4 + 1]) << y;
    EXPECT_EQ(0xFF00FF00u, pixels[y * 4 + 2]) << y;
  }
}

TEST(CDrawSurface, StretchedImagesFillTheDestinationAndHalfAlphaHalvesThePixels)
{
  const CPlainImage image(MakeSourceImage());
  CTestCanvas canvas(12, 10);
  canvas.Surface().StretchImage(image, C2DRectangle(0, 0, 4, 3), C2DRectangle(1, 1, 8, 6));
  // Only the alpha is checked inside, as the colours between source pixels depend on the
  // interpolation used in scaling.
  EXPECT_TRUE(canvas.Check(
    C2DRectangle(1, 1, 8, 6), [](std::uint32_t p) { return (p >> 24) == 0xFF; },
    [](std::uint32_t p) { return p == 0; }));

  CTestCanvas faint(12, 10);
  faint.Surface().DrawImageWithAlpha(image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(4, 3), 128);
  const std::uint32_t p = faint.Pixel(0, 0);
  EXPECT_NEAR(128, static_cast<int>(p >> 24), 1);
  // The alpha is the surface's own state: restored after the draw.
  faint.Surface().DrawImage(image, C2DPoint(0, 0), C2DPoint(5, 0), C2DSize(4, 3));
  // The second draw starts at column 5, clear of the first image's columns 0 to 3, so leftover
  // half alpha would show here without any blending.
  EXPECT_EQ(SourcePixel(0, 0), faint.Pixel(5, 0));
}

TEST(CDrawSurface, AnOpaqueTextBackgroundFillsExactlyTheTextBox)
{
  CFont font = TestFont(16);
  CTestCanvas canvas(80, 30);
  CDrawSurface& surface = canvas.Surface();
  surface.SetFont(font);
  surface.SetColor(CRGBColor(255, 0, 0));
  surface.SetFillColor(CRGBColor(0, 255, 0));
  // Transparent at first: no background.
  surface.DrawText("Gain", C2DPoint(5, 4));
  // Red text has no green in it, so any green would come from a background fill. The rectangle
  // covers the whole canvas, which leaves the outside test nothing to reject.
  EXPECT_TRUE(canvas.Check(
    C2DRectangle(0, 0, 80, 30), [](std::uint32_t p) { return (p & 0x0000FF00u) == 0; }, [](std::uint32_t) {
      return true;
    }));

  CTestCanvas opaque(80, 30);
  opaque.Surface().SetFont(font);
  opaque.Surface().SetColor(CRGBColor(255, 0, 0));
  opaque.Surface().SetFillColor(CRGBColor(0, 255, 0));
  opaque.Surface().SetTransparentBackground(false);
  opaque.Surface().DrawText("Gain", C2DPoint(5, 4));
  const Metrics m = MetricsOf("Gain", font);
  // Ascent and descent are added before rounding up. With 12.4 and 3.4 the height is 16, while
  // rounding each first would give 17.
  const C2DSize box(static_cast<int>(std::ceil(m.width)), static_cast<int>(std::ceil(m.ascent + m.descent)));
  EXPECT_EQ(box, opaque.Surface().MeasureText("Gain"));
  // Inside: the fill colour, or glyph ink over it (never blue, never empty);
  // outside: nothing.
  EXPECT_TRUE(opaque.Check(
    C2DRectangle(C2DPoint(5, 4), box), [](std::uint32_t p) { return (p >> 24) == 0xFF && (p & 0xFF) == 0; },
    [](std::uint32_t p) { return p == 0; }));
  EXPECT_EQ(kGreen, opaque.Pixel(5, 4));
  EXPECT_EQ(kGreen, opaque.Pixel(5 + box.width - 1, 4 + box.height - 1));
}

TEST(CDrawSurface, MultiLineFormatsDrawAndMeasureNothing)
{
  CFont font = TestFont(16);
  CTestCanvas canvas(80, 30);
  CDrawSurface& surface = canvas.Surface();
  surface.SetFont(font);
  // An opaque background makes even a stray fill visible, not just stray glyphs.
  surface.SetTransparentBackground(false);
  surface.SetFillColor(CRGBColor(0, 255, 0));
  // The first argument, 0, selects the multi-line case. The default format measures the same text
  // with the same font below, so the empty results come from the format alone.
  const CTextFormat multiLine(0, Core::Align::kVAlignCenter, Core::Align::kHAlignCenter);
  surface.DrawTextInRect("Gain", C2DRectangle(0, 0, 80, 30), multiLine);
  EXPECT_EQ(C2DSize(), surface.GetTextExtent("Gain", multiLine, 0));
  EXPECT_EQ(C2DSize(), surface.GetTextExtent("Gain", multiLine, 50));
  EXPECT_NE(C2DSize(), surface.GetTextExtent("Gain", CTextFormat(), 0));
  // With an empty rectangle every pixel counts as outside, so the whole canvas must be blank.
  EXPECT_TRUE(canvas.Check(
    C2DRectangle(), [](std::uint32_t) { return true; }, [](std::uint32_t p) { return p == 0; }));
}

TEST(CDrawSurface, TheBaselineSitsWhereTheAlignmentPutsIt)
{
  // Unantialiased "HH": its ink ends on the baseline.
  CFont font = TestFont(16, 3);
  const Metrics m = MetricsOf("HH", font);
  const C2DRectangle rectangle(10, 5, 60, 40);
  struct Case
  {
    Core::Align::EVAlign align;
    double baseline;
  };
  // With an ascent of 15 and a descent of 5 the baselines would be 15, 25, 25 and 35 below the
  // rectangle's top. The cast value 7 checks that an alignment outside the handled ones is treated
  // as centred.
  const Case cases[] = {
    {Core::Align::kVAlignTop, m.ascent},
    {Core::Align::kVAlignCenter, (40 - m.ascent - m.descent) * 0.5 + m.ascent},
    {static_cast<Core::Align::EVAlign>(7), (40 - m.ascent - m.descent) * 0.5 + m.ascent},
    {Core::Align::kVAlignBottom, 40 - m.descent},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "alignment " << c.align);
    CTestCanvas canvas(80, 50);
    canvas.Surface().SetFont(font);
    canvas.Surface().DrawTextInRect("HH", rectangle, CTextFormat(1, c.align, Core::Align::kHAlignCenter));
    const auto [top, bottom] = InkedRows(canvas, 80, 50);
    ASSERT_LE(top, bottom);
    // The baseline is an edge between rows, so it is compared with the lower edge of the last
    // inked row, bottom + 1. One pixel of tolerance covers rounding.
    EXPECT_NEAR(rectangle.y + c.baseline, bottom + 1, 1.0);
  }
}

TEST(CDrawSurface, EscapementRotatesTheExtent)
{
  CTestCanvas canvas(10, 10);
  CDrawSurface& surface = canvas.Surface();
  CFont font = TestFont(16);
  surface.SetFont(font);
  const C2DSize unrotated = surface.MeasureText("Gain");
  // If width and height were equal, swapping them for a quarter turn could not be noticed.
  ASSERT_GT(unrotated.width, unrotated.height);
  EXPECT_EQ(unrotated, surface.GetTextExtent("Gain"));
  struct Case
  {
    float escapement;
    C2DSize extent;
  };
  const Case cases[] = {
    {90.0f, {unrotated.height, unrotated.width}},
    {-90.0f, {unrotated.height, unrotated.width}},
    {180.0f, unrotated},
    {270.0f, {unrotated.height, unrotated.width}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.escapement);
    CFont rotated = TestFont(16, 1, c.escapement);
    surface.SetFont(rotated);
    // MeasureText keeps the size along the text whatever the escapement; GetTextExtent gives the
    // upright box around the rotated text.
    EXPECT_EQ(unrotated, surface.MeasureText("Gain"));
    EXPECT_EQ(c.extent, surface.GetTextExtent("Gain"));
  }
}

TEST(CDrawSurface, RotatedTextStaysInsideItsRectangle)
{
  for (float escapement : {90.0f, 45.0f, 30.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f, -30.0f})
  {
    SCOPED_TRACE(escapement);
    CFont font = TestFont(14, 3, escapement);
    CTestCanvas canvas(100, 100);
    canvas.Surface().SetFont(font);
    canvas.Surface().SetColor(CRGBColor(255, 0, 0));
    const C2DRectangle rectangle(20, 10, 60, 80);
    canvas.Surface().DrawTextInRect("Gain", rectangle, CTextFormat());
    bool inked = false;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (canvas.Pixel(x, y) != 0)
        {
          inked = true;
          // The allowed area is the rectangle grown by one pixel on each side, from (20, 10) and
          // 60 x 80 to (19, 9) and 62 x 82.
          EXPECT_TRUE(C2DPoint(x, y).IsInside(C2DRectangle(19, 9, 62, 82))) << x << ", " << y;
        }
    // Without this, a draw that produced nothing would pass the bounds check.
    EXPECT_TRUE(inked);
  }
}

TEST(CDrawSurface, SaveAndRestoreKeepTheColourStackInStepWithTheNativeState)
{
  CFont font = TestFont(16, 3);
  CTestCanvas canvas(60, 40);
  CLineRecorder& surface = *new CLineRecorder(ContextRetain(canvas.Context()));
  surface.SetFont(font);
  surface.SetColor(CRGBColor(255, 0, 0));
  surface.SaveState();
  surface.SetColor(CRGBColor(0, 0, 255));
  surface.RestoreState();
  EXPECT_EQ(CRGBColor(255, 0, 0), surface.GetCurrentColor());
  // The stroke colour came back with the native state, the text colour with
  // the stack.
  surface.DrawLine(C2DPoint(0, 30), C2DPoint(60, 30));
  EXPECT_EQ(kRed, canvas.Pixel(10, 30));
  surface.DrawText("HH", C2DPoint(2, 2));
  int red = 0;
  // Stops above row 30, where the line just drawn is red too and would be counted as text. A text
  // colour left at blue would fail the check for 0 or red.
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 60; ++x)
    {
      const std::uint32_t p = canvas.Pixel(x, y);
      EXPECT_TRUE(p == 0 || p == kRed) << x << ", " << y;
      red += p == kRed;
    }
  EXPECT_GT(red, 0);

  // Nothing saved: the current colour stays.
  surface.SetColor(CRGBColor(0, 255, 0));
  ::testing::internal::CaptureStderr();
  // Restoring with nothing saved reports to stderr, which is captured so the message can be
  // checked, and leaves the colour alone.
  surface.RestoreState();
  EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("no saved state"));
  EXPECT_EQ(CRGBColor(0, 255, 0), surface.GetCurrentColor());
  delete &surface;
}

TEST(CDrawSurface, OriginAndClipComeFromTheContextAndSaturate)
{
  CTestCanvas canvas(30, 20);
  CDrawSurface& surface = canvas.Surface();
  const C2DRectangle all = surface.GetClipRect();
  EXPECT_EQ(C2DPoint(0, 0), C2DPoint(all.x, all.y));
  EXPECT_EQ(C2DSize(30, 20), C2DSize(all.width, all.height));
  // The flipped context's translation, negated.
  EXPECT_EQ(C2DPoint(0, -20), surface.GetOrigin());
  surface.Translate(C2DPoint(3, 4));
  // The y axis is flipped, so moving down by 4 takes the translation from 20 to 16. Negated, (3,
  // 16) gives (-3, -16).
  EXPECT_EQ(C2DPoint(-3, -16), surface.GetOrigin());
  // The clip is in translated coordinates: (-1, 2) lands on canvas pixel (2, 6), well inside 30 x
  // 20, so nothing is trimmed and the same rectangle is read back.
  surface.ClipToRect(C2DRectangle(-1, 2, 5, 6));
  const C2DRectangle clip = surface.GetClipRect();
  EXPECT_EQ(C2DPoint(-1, 2), C2DPoint(clip.x, clip.y));
  EXPECT_EQ(C2DSize(5, 6), C2DSize(clip.width, clip.height));

  surface.Translate(C2DPoint(INT_MAX, INT_MIN));
  surface.Translate(C2DPoint(INT_MAX, INT_MIN));
  // Two moves go far beyond the int range. Both results are -INT_MAX and not INT_MIN, which fits
  // clamping the translation to INT_MAX first and negating it afterwards.
  EXPECT_EQ(C2DPoint(-INT_MAX, -INT_MAX), surface.GetOrigin());
}

TEST(CDrawSurface, WithoutContextTextOrFontNothingIsDrawnOrMeasured)
{
  CFont font = TestFont(16);
  // The surface has no context, so each call has to be harmless and each query must return its
  // empty value.
  CDrawSurface detached(nullptr);
  detached.SetFont(font);
  detached.SetColor(CRGBColor(1, 2, 3));
  detached.DrawText("Gain", C2DPoint());
  detached.SaveState();
  detached.RestoreState();
  EXPECT_EQ(C2DSize(), detached.MeasureText("Gain"));
  EXPECT_EQ(C2DSize(), detached.GetTextExtent("Gain"));
  EXPECT_EQ(C2DPoint(), detached.GetOrigin());
  EXPECT_EQ(nullptr, detached.GetBitmap());

  CTestCanvas canvas(40, 20);
  CDrawSurface& surface = canvas.Surface();
  surface.SetTransparentBackground(false);
  surface.SetFillColor(CRGBColor(0, 255, 0));
  // No font has been set on this surface yet; the later calls have a font but no text.
  surface.DrawText("Gain", C2DPoint());
  EXPECT_EQ(C2DSize(), surface.MeasureText("Gain"));
  surface.SetFont(font);
  surface.DrawText(nullptr, C2DPoint());
  surface.DrawTextInRect(nullptr, C2DRectangle(0, 0, 40, 20), CTextFormat());
  EXPECT_EQ(C2DSize(), surface.MeasureText(nullptr));
  ::testing::internal::CaptureStderr();
  // Neither string is valid UTF-8: C3 needs a continuation byte after it, which 28 is not, and FF
  // never occurs. Anything written to stderr meanwhile is captured and dropped.
  surface.DrawText("\xC3\x28", C2DPoint());
  EXPECT_EQ(C2DSize(), surface.GetTextExtent("\xFF\xFE"));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(canvas.Check(
    C2DRectangle(), [](std::uint32_t) { return true; }, [](std::uint32_t p) { return p == 0; }));
}

TEST(CDrawSurface, TheSurfaceKeepsItsOwnCopyOfTheFont)
{
  CTestCanvas canvas(10, 10);
  CDrawSurface& surface = canvas.Surface();
  C2DSize small;
  {
    CFont font = TestFont(12);
    surface.SetFont(font);
    small = surface.MeasureText("Gain");
    // The original is changed and then destroyed at the end of the block, so a surface that only
    // referred to it would measure a different size or a dead object.
    font.SetHeight(40);
  }
  EXPECT_EQ(small, surface.MeasureText("Gain"));
}

TEST(CreateDrawSurface, NullForNullAndASurfaceThatHandsTheContextBack)
{
  EXPECT_EQ(nullptr, CreateDrawSurface(nullptr));
  ContextRef context = CreateFlippedBitmapContext(C2DSize(4, 4), 32);
  IAdaptedDrawSurface* surface = CreateDrawSurface(context);
  ASSERT_NE(nullptr, surface);
  EXPECT_EQ(context, surface->GetNativeContext());
  // Detaching returns the same context and leaves the surface without one. Deleting the surface
  // then does not free it, so the test does that itself.
  EXPECT_EQ(context, surface->Detach());
  EXPECT_EQ(nullptr, surface->GetNativeContext());
  delete surface;
  FreeBitmapContext(context);
}
