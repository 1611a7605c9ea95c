/*
 * Draws small pictures of known colours into bitmap contexts and compares the stored pixels with
 * values worked out by hand. Most tests fill a bitmap, take an image from its context, draw that
 * image into a second bitmap and read it back by column and memory row. Context coordinates run
 * upwards unless a bitmap is flipped, while memory rows and the rectangles for cutting count from
 * the top, so expected positions are converted between the two. Images are counted references that
 * each test releases itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "tests/platform/gfx/GfxTestSupport.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

// Opaque colours of a 3 x 2 picture, row 0 first.
const uint32_t kPicture[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x808080, 0x204060}};

// The mask drops whatever lies above the colour, so this and the next two also take values with
// alpha in the top byte.
uint32_t Red(uint32_t rgb)
{
  return rgb >> 16 & 255;
}
uint32_t Green(uint32_t rgb)
{
  return rgb >> 8 & 255;
}
uint32_t Blue(uint32_t rgb)
{
  return rgb & 255;
}

// The picture as an image, made from a 32-bit context written directly.
ImageRef MakePicture()
{
  // Alpha is set to 255 for each pixel, so that draws replace what is below them. The caller owns
  // the image and must release it.
  CBitmap source(32, 3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      source.SetValue(x, y, 0xFF000000u | kPicture[y][x]);
  return BitmapContextCreateImage(source.Context());
}

} // namespace

TEST(Image, UnscaledDrawsCopyThePixelsInEachFormatWithRowZeroOnTop)
{
  ImageRef picture = MakePicture();
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(3u, ImageGetWidth(picture));
  EXPECT_EQ(2u, ImageGetHeight(picture));
  EXPECT_EQ(32u, ImageGetBitsPerPixel(picture));
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    // Larger than the picture, so that a border shows whether a draw strays outside its rectangle.
    CBitmap target(f.bitsPerPixel, 5, 4);
    // y-up: the rectangle's top edge is y = 3, memory row 1.
    ContextDrawImage(target.Context(), RectMake(1, 1, 3, 2), picture);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x)
      {
        // The rectangle spans y 1 to 3 of a height of 4, which is memory rows 4 - 3 = 1 up to, but
        // not including, 4 - 1 = 3.
        const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
        const uint32_t rgb = inside ? kPicture[y - 1][x - 1] : 0;
        EXPECT_EQ(inside ? Stored(f.bitsPerPixel, Red(rgb), Green(rgb), Blue(rgb)) : 0u, target.Value(x, y))
          << x << ", " << y;
      }
  }
  ImageRelease(picture);
}

TEST(Image, TheLocalFlipOfAFlippedContextDrawsItUpright)
{
  ImageRef picture = MakePicture();
  CBitmap upright(32, 5, 5);
  CBitmap mirrored(32, 5, 5);
  for (CBitmap* b : {&upright, &mirrored})
    b->Flip();
  // As the draw surface draws an image at (1, 2) in its y-down space.
  ContextSaveGState(upright.Context());
  // The shift is the image's top plus its height. With y then negated, local y 0 to 2 lands on 4
  // to 2, so the picture's top edge, local y 2, comes to row 2.
  ContextTranslateCTM(upright.Context(), 0, 2 + 2);
  ContextScaleCTM(upright.Context(), 1, -1);
  ContextDrawImage(upright.Context(), RectMake(1, 0, 3, 2), picture);
  ContextRestoreGState(upright.Context());
  // Without it, the picture stands on its head (still an exact copy).
  ContextDrawImage(mirrored.Context(), RectMake(1, 2, 3, 2), picture);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
    {
      EXPECT_EQ(0xFF000000u | kPicture[y][x], upright.Value(1 + x, 2 + y)) << x << ", " << y;
      EXPECT_EQ(0xFF000000u | kPicture[1 - y][x], mirrored.Value(1 + x, 2 + y)) << x << ", " << y;
    }
  // The picture fills rows 2 and 3, so the rows next to it must stay untouched.
  EXPECT_EQ(0u, upright.Value(1, 1));
  EXPECT_EQ(0u, upright.Value(1, 4));
  ImageRelease(picture);
}

TEST(Image, ScaledDrawsFilterBetweenNeighboursAndKeepTheEdges)
{
  CBitmap source(32, 2, 1);
  source.SetValue(0, 0, 0xFFFF0000u);
  source.SetValue(1, 0, 0xFF0000FFu);
  ImageRef pair = BitmapContextCreateImage(source.Context());
  CBitmap target(32, 8, 1);
  ContextDrawImage(target.Context(), RectMake(0, 0, 8, 1), pair);
  // The centre of target pixel 0 falls at 0.5 / 4 = 0.125 in the source, before the first source
  // centre at 0.5. Nothing from beyond the edge may be mixed in, so the end pixels keep their
  // exact colours.
  EXPECT_EQ(0xFFFF0000u, target.Value(0, 0));
  EXPECT_EQ(0xFF0000FFu, target.Value(7, 0));
  // Above the largest channel value, so the first comparison holds for any red.
  uint32_t previousRed = 256;
  for (int x = 0; x < 8; ++x)
  {
    const uint32_t v = target.Value(x, 0);
    EXPECT_EQ(0xFFu, v >> 24) << x;
    EXPECT_LE(Red(v), previousRed) << x; // red fades into blue from left to right
    // Accepts a sum of 255, or 254 where both channels were rounded down: 159 + 95 = 254 passes,
    // 256 does not.
    EXPECT_EQ(255u, Red(v) + Blue(v) + (Red(v) + Blue(v) == 254 ? 1 : 0)) << x;
    previousRed = Red(v);
  }
  // Pixel 3 is centred at 3.5 / 4 = 0.875, still within the red source pixel. Picking the nearest
  // pixel would give no blue here; filtering gives some of both.
  EXPECT_GT(Red(target.Value(3, 0)), 0u);
  EXPECT_GT(Blue(target.Value(3, 0)), 0u);
  ImageRelease(pair);
}

TEST(Image, DrawsWithTheGlobalAlpha)
{
  CBitmap source(32, 1, 1);
  source.SetValue(0, 0, 0xFFFFFFFFu);
  ImageRef white = BitmapContextCreateImage(source.Context());
  CBitmap target(32, 1, 1);
  ContextSetAlpha(target.Context(), 0.5);
  ContextDrawImage(target.Context(), RectMake(0, 0, 1, 1), white);
  // Half of 255 is 127.5, so either way of rounding is accepted.
  EXPECT_NEAR(0x80, target.Value(0, 0) >> 24, 1);
  ImageRelease(white);
}

TEST(Image, SnapshotsAreCopiesThatReportTheContextsDepth)
{
  for (const Format& f : Formats())
  {
    SCOPED_TRACE(f.name);
    CBitmap bitmap(f.bitsPerPixel, 2, 2);
    SetFill(bitmap.Context(), 255, 255, 255);
    ContextFillRect(bitmap.Context(), RectMake(0, 1, 2, 1)); // memory row 0
    ImageRef snapshot = BitmapContextCreateImage(bitmap.Context());
    ASSERT_NE(nullptr, snapshot);
    EXPECT_EQ(static_cast<size_t>(f.bitsPerPixel), ImageGetBitsPerPixel(snapshot));
    // Painting over the bitmap, through the context and then straight into its memory, would show
    // in the snapshot if the two shared pixels.
    SetFill(bitmap.Context(), 0, 0, 0);
    ContextFillRect(bitmap.Context(), RectMake(0, 0, 2, 2));
    bitmap.SetValue(0, 0, 0);

    CBitmap copy(32, 2, 2);
    ContextDrawImage(copy.Context(), RectMake(0, 0, 2, 2), snapshot);
    EXPECT_EQ(0xFFFFFFFFu, copy.Value(0, 0));
    EXPECT_EQ(0xFFFFFFFFu, copy.Value(1, 0));
    // Row 1 was never painted before the snapshot: it is transparent at 32 bits, and black with
    // full alpha otherwise.
    EXPECT_EQ(f.bitsPerPixel == 32 ? 0u : 0xFF000000u, copy.Value(0, 1)); // the other formats are opaque
    ImageRelease(snapshot);
  }
}

TEST(Image, CutsTakeWholePixelsInsideTheImageAndNothingOutside)
{
  ImageRef picture = MakePicture();
  struct Case
  {
    const char* name;
    Rect rect;
    int width; // 0: no image
    int height;
    // The picture's pixel that becomes the part's top left one.
    int left;
    int top;
  };
  // Edges are widened outwards, then cut to the picture: x from 0.5 to 1.5 becomes 0 to 2, and -5
  // to 95 becomes 0 to 3. A negative size reaches back from its origin, so (3, 2, -1, -1) covers
  // the pixel at (2, 1).
  const Case cases[] = {
    {"the whole picture", RectMake(0, 0, 3, 2), 3, 2, 0, 0},
    {"one pixel", RectMake(1, 1, 1, 1), 1, 1, 1, 1},
    {"the right column", RectMake(2, 0, 1, 2), 1, 2, 2, 0},
    {"widened to whole pixels", RectMake(0.5, 0.25, 1, 0.5), 2, 1, 0, 0},
    {"cut to the picture", RectMake(-5, 1, 100, 100), 3, 1, 0, 1},
    {"negative size", RectMake(3, 2, -1, -1), 1, 1, 2, 1},
    {"right of it", RectMake(3, 0, 2, 2), 0, 0, 0, 0},
    {"above it", RectMake(0, -2, 3, 2), 0, 0, 0, 0},
    {"empty", RectMake(1, 1, 0, 0), 0, 0, 0, 0},
    {"not a number", RectMake(NAN, 0, 1, 1), 0, 0, 0, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that a message is looked for among that case's own.
    CLogCapture log;
    ImageRef part = ImageCreateWithImageInRect(picture, c.rect);
    if (c.width == 0)
    {
      EXPECT_EQ(nullptr, part);
      EXPECT_TRUE(log.Logged("outside"));
      continue;
    }
    ASSERT_NE(nullptr, part);
    ASSERT_EQ(static_cast<size_t>(c.width), ImageGetWidth(part));
    ASSERT_EQ(static_cast<size_t>(c.height), ImageGetHeight(part));
    EXPECT_EQ(32u, ImageGetBitsPerPixel(part));
    // Exactly the part's size, so the draw is unscaled and pixels can be compared for equality.
    CBitmap target(32, c.width, c.height);
    ContextDrawImage(target.Context(), RectMake(0, 0, c.width, c.height), part);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(0xFF000000u | kPicture[c.top + y][c.left + x], target.Value(x, y)) << x << ", " << y;
    ImageRelease(part);
  }
  ImageRelease(picture);
}

TEST(Image, RetainAndReleaseShareOnePicture)
{
  ImageRef picture = MakePicture();
  EXPECT_EQ(picture, ImageRetain(picture));
  // Gives back the reference just added; the first one still keeps the picture alive for the width
  // below.
  ImageRelease(picture);
  EXPECT_EQ(3u, ImageGetWidth(picture));
  ImageRelease(picture);

  CLogCapture log;
  ImageRetain(nullptr);
  ImageRelease(nullptr);
  // Must come before the cut of a null image, which does log. Retaining and releasing null are
  // silent.
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(0u, ImageGetWidth(nullptr));
  EXPECT_EQ(nullptr, ImageCreateWithImageInRect(nullptr, RectMake(0, 0, 1, 1)));
  EXPECT_TRUE(log.Logged("null image"));
}
