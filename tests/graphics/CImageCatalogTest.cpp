/*
 * Checks a catalog of numbered image entries: hit testing, ownership, drawing and opacity,
 * together with the pixel reader for hit-test bitmaps. An entry holds its own share of an image
 * and, if given, of a hit-test bitmap, which then decides hits in place of the image area. Share
 * counts show when entries take and drop these shares. Drawing is checked pixel by pixel with
 * pictures whose colours encode their own coordinates. Throughout, an empty entry or an index
 * outside the catalog must do nothing and answer with a neutral value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/CDIBBitmap.h"
#include "graphics/CDynamicImageCatalog.h"
#include "graphics/IRGBPixelAccess.h"
#include "graphics/ImageFunctions.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CTarget;
using Tessel::Testing::MakePicture;
using Tessel::Testing::PlacePicture;

namespace {

// A 32-bit hit-test bitmap of one grey.
std::unique_ptr<CDIBBitmap> GreyBitmap(int width, int height, std::uint8_t grey)
{
  // The product copies the grey into red, green and blue: 50 (0x32) gives 0xFF323232, opaque.
  const std::uint32_t word = 0xFF000000u | grey * 0x010101u;
  auto bitmap = Tessel::Testing::MakePixels(width, height, [word](int, int) { return word; });
  return bitmap;
}

} // namespace

// The origin is where the image stands, so it is subtracted from the point before the test.
TEST(CImageCatalog, HitTestsTheImageAreaOrTheHitTestBitmapBrighterThanTheThreshold)
{
  const auto image = PlacePicture(10, 10, 1);
  CImageCatalog catalog(3);
  catalog.SetImage(0, *image, nullptr);
  // Right and bottom edges are exclusive: x = 10 misses a width of 10. With origin (3, 3), the
  // point (12, 12) becomes (9, 9), the last pixel, and (2, 2) becomes (-1, -1).
  const struct
  {
    C2DPoint point;
    C2DPoint origin;
    bool hit;
  } rows[] = {
    {{9, 9}, {0, 0}, true},   {{0, 0}, {0, 0}, true},   {{10, 5}, {0, 0}, false}, {{5, 10}, {0, 0}, false},
    {{-1, 5}, {0, 0}, false}, {{12, 12}, {3, 3}, true}, {{2, 2}, {3, 3}, false},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(::testing::Message() << row.point.x << "," << row.point.y << " from " << row.origin.x << ","
                                      << row.origin.y);
    EXPECT_EQ(row.hit, catalog.HitTest(0, row.point, 0.2f, row.origin));
  }
  // Grey 50 gives 0.196 (no hit), 51 just above 0.2 in single precision.
  const struct
  {
    std::uint8_t grey;
    bool hit;
  } greys[] = {{0, false}, {50, false}, {51, true}, {255, true}};
  for (const auto& g : greys)
  {
    SCOPED_TRACE(int(g.grey));
    const auto mask = GreyBitmap(4, 4, g.grey);
    // Replaces entry 1 in each round. The entry keeps its own share, so the local mask may go out
    // of scope while the catalog still refers to the pixels.
    catalog.SetImage(1, *image, mask.get());
    EXPECT_EQ(g.hit, catalog.HitTest(1, C2DPoint(3, 3), 0.2f, C2DPoint(0, 0)));
    // Outside the bitmap, though inside the image: no hit.
    EXPECT_FALSE(catalog.HitTest(1, C2DPoint(4, 3), 0.2f, C2DPoint(0, 0)));
  }
  // A grey 8-bit hit-test bitmap reads the same.
  CDIBBitmap grey(C2DSize(2, 2), 1);
  // The temporary pointer deletes the pixel access at the end of the statement, before the catalog
  // reads the bitmap. Only (1, 0) is written; (0, 0) must stay below the threshold.
  std::unique_ptr<IRGBPixelAccess>(grey.CreatePixelAccess())->SetPixel(C2DPoint(1, 0), CRGBColor(51, 51, 51));
  catalog.SetImage(1, *image, &grey);
  EXPECT_TRUE(catalog.HitTest(1, C2DPoint(1, 0), 0.2f, C2DPoint(0, 0)));
  EXPECT_FALSE(catalog.HitTest(1, C2DPoint(0, 0), 0.2f, C2DPoint(0, 0)));
  // Empty entries and indices outside the catalog never hit.
  for (int index : {2, 3, -1})
    EXPECT_FALSE(catalog.HitTest(index, C2DPoint(0, 0), 0.2f, C2DPoint(0, 0))) << index;
}

TEST(CImageCatalog, EntriesAreOwnedSharesAndAbsentEntriesAnswerNothing)
{
  const auto image = PlacePicture(6, 4, 1);
  const auto other = PlacePicture(3, 2, 2);
  const auto mask = GreyBitmap(6, 4, 255);
  {
    // Lives in an inner scope so that the share counts can be checked again after its destruction.
    CDynamicImageCatalog catalog(5);
    catalog.SetImage(0, *image, mask.get());
    catalog.SetImageWithAlpha(1, *image, nullptr, 128);
    // One share is the test's own, and entries 0 and 1 add one each; the mask is used by entry 0
    // alone.
    EXPECT_EQ(3, image->GetShareCount());
    EXPECT_EQ(2, mask->GetShareCount());
    // Beyond the count: nothing, and no share is made.
    catalog.SetImage(5, *other, nullptr);
    // An index of -1 must be refused as well as 5, the first one past the end.
    catalog.SetImage(-1, *other, nullptr);
    EXPECT_EQ(1, other->GetShareCount());
    // A replacement deletes the old element at once.
    catalog.SetImage(0, *other, nullptr);
    EXPECT_EQ(2, image->GetShareCount());
    EXPECT_EQ(1, mask->GetShareCount());

    EXPECT_EQ(C2DSize(3, 2), catalog.GetImageSize(0));
    EXPECT_EQ(C2DSize(6, 4), catalog.GetImageSize(1));
    // The opacity of 128 makes entry 1 transparent; entry 0 was set without one.
    EXPECT_FALSE(catalog.IsTransparent(0));
    EXPECT_TRUE(catalog.IsTransparent(1));
    EXPECT_EQ(other->GetNativeImage(), catalog.GetImage(0)->GetNativeImage());
    for (int absent : {2, 5, -1})
    {
      SCOPED_TRACE(absent);
      EXPECT_EQ(nullptr, catalog.GetImage(absent));
      EXPECT_EQ(C2DSize(), catalog.GetImageSize(absent));
      // An absent entry covers nothing, so it counts as transparent, and it is not the same image
      // even as itself.
      EXPECT_TRUE(catalog.IsTransparent(absent));
      EXPECT_FALSE(catalog.ShowsSameImage(absent, absent));
    }
    catalog.SetImage(3, *image, nullptr);
    // Entry 1 has an opacity and entry 3 has none, so the comparison looks at the image and
    // ignores how it is drawn.
    EXPECT_TRUE(catalog.ShowsSameImage(1, 3));
    EXPECT_FALSE(catalog.ShowsSameImage(0, 1));

    // Shrinking deletes the elements 2 to 4; growing again gives empty entries.
    catalog.SetImageCount(2);
    EXPECT_EQ(2, catalog.GetImageCount());
    // Entry 3 has gone, which leaves the test's share and that of entry 1.
    EXPECT_EQ(2, image->GetShareCount());
    catalog.SetImageCount(5);
    EXPECT_EQ(5, catalog.GetImageCount());
    for (int i = 2; i < 5; ++i)
      EXPECT_EQ(nullptr, catalog.GetImage(i)) << i;
    EXPECT_EQ(C2DSize(6, 4), catalog.GetImageSize(1));
    // A negative count works like 0: the remaining entries are deleted and their shares returned.
    catalog.SetImageCount(-3);
    EXPECT_EQ(0, catalog.GetImageCount());
    EXPECT_EQ(1, image->GetShareCount());
    catalog.SetImageCount(1);
    // Fills an entry again so that the destructor has a share to give back at the end of the
    // scope.
    catalog.SetImage(0, *image, nullptr);
  }
  // The catalog deletes its elements with itself.
  EXPECT_EQ(1, image->GetShareCount());
  EXPECT_EQ(1, other->GetShareCount());
}

// The requested part is clipped to the 8 x 8 image, and what remains starts at the destination.
TEST(CImageCatalog, DrawsThePartOfTheImageInsideTheRectangleAtTheDestination)
{
  const auto image = PlacePicture(8, 8, 9);
  CImageCatalog catalog(2);
  catalog.SetImage(0, *image, nullptr);
  const struct
  {
    C2DRectangle part;
    C2DPoint destination;
    // For the part at (6, 6) of 10 x 10, only 2 x 2 pixels lie in the image. The part at x = 20
    // misses it, so its empty rectangle expects an untouched target.
    C2DRectangle drawn; // image part actually drawn
  } rows[] = {
    {{2, 3, 4, 2}, {1, 1}, {2, 3, 4, 2}},
    {{6, 6, 10, 10}, {0, 0}, {6, 6, 2, 2}},
    // Clipped at the image's origin: that part goes to the destination.
    {{-2, -2, 4, 4}, {5, 5}, {0, 0, 2, 2}},
    {{20, 0, 5, 5}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(::testing::Message() << row.part.x << "," << row.part.y << " " << row.part.width << "x"
                                      << row.part.height);
    // A fresh target for each row, so that pixels of an earlier draw cannot hide a mistake.
    CTarget target(12, 12);
    catalog.Draw(0, *target.surface, row.part, row.destination);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x)
      {
        // Maps a target pixel back to the image pixel it should show. In the first row, target (1,
        // 1) gives 1 - 1 + 2 = 2 and 1 - 1 + 3 = 3.
        const int ix = x - row.destination.x + row.drawn.x;
        const int iy = y - row.destination.y + row.drawn.y;
        const bool inside = C2DPoint(ix, iy).IsInside(row.drawn);
        // Red holds the image x, green the y and blue the 9 given to PlacePicture, so image pixel
        // (2, 3) is 0xFF020309. Outside the drawn part the target must still be 0.
        const std::uint32_t expected = inside ? 0xFF000009u | std::uint32_t(ix) << 16 | std::uint32_t(iy) << 8 : 0u;
        ASSERT_EQ(expected, target.At(x, y)) << x << "," << y;
      }
  }
  // Empty entries and indices outside the catalog draw nothing.
  CTarget target(4, 4);
  // Entry 1 exists but was never set, while 7 lies beyond the count of 2.
  catalog.Draw(1, *target.surface, C2DRectangle(0, 0, 4, 4), C2DPoint(0, 0));
  catalog.Draw(7, *target.surface, C2DRectangle(0, 0, 4, 4), C2DPoint(0, 0));
  EXPECT_EQ(0u, target.At(0, 0));
}

TEST(CImageCatalog, AnAlphaElementDrawsWithItsOpacity)
{
  const auto white = MakePicture(2, 2, [](int, int) { return 0xFFFFFFFFu; });
  CImageCatalog catalog(1);
  catalog.SetImageWithAlpha(0, *white, nullptr, 128);
  CTarget target(2, 2);
  catalog.Draw(0, *target.surface, C2DRectangle(0, 0, 2, 2), C2DPoint(0, 0));
  const std::uint32_t pixel = target.At(1, 1);
  // One step of tolerance allows for rounding in the blend.
  EXPECT_NEAR(128, int(pixel >> 24), 1);
  // Target pixels are premultiplied: white at opacity 128 stores its colour scaled by alpha, so
  // blue must equal alpha exactly.
  EXPECT_EQ(pixel >> 24, pixel & 255);
}

TEST(ReadHitTestPixel, IsBlackOutsideTheBitmapOrWithoutPixels)
{
  const auto bitmap = Tessel::Testing::MakePixels(3, 2, [](int x, int y) { return 0xFF000000u | (x * 40 + y); });
  // The word at (2, 1) is 2 x 40 + 1 = 81, which lands in the low byte, blue.
  EXPECT_EQ(CRGBColor(0, 0, 81), ReadHitTestPixel(*bitmap, C2DPoint(2, 1)));
  // One point past each of the four edges; the width of 3 and height of 2 are themselves already
  // outside.
  for (const C2DPoint p : {C2DPoint(3, 0), C2DPoint(0, 2), C2DPoint(-1, 0), C2DPoint(0, -1)})
    EXPECT_EQ(CRGBColor(), ReadHitTestPixel(*bitmap, p)) << p.x << "," << p.y;
  // With no size, even (0, 0) lies outside, so the answer is black.
  const CDIBBitmap none(C2DSize(), 32);
  EXPECT_EQ(CRGBColor(), ReadHitTestPixel(none, C2DPoint(0, 0)));
}
