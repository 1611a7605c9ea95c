/*
 * Checks CImageGraphics by drawing into small in-memory targets and comparing pixels in its
 * normal, tiled and stretched modes. Most source pictures carry their own coordinates in the pixel
 * colour, so a target pixel tells which source pixel landed there, and 0 tells that nothing was
 * drawn. The tests set image, mode and size, draw with or without an update region, and then ask
 * for hits or transparency. The last one draws nothing and counts redraw requests instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/CImageGraphics.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CRedrawRecorder;
using Tessel::Testing::CTarget;
using Tessel::Testing::MakePicture;
using Tessel::Testing::PlacePicture;

namespace {

// The pixel expected from PlacePicture: opaque, with x in red, y in green and the tag in blue, so
// (4, 5) with tag 5 is 0xFF040505. x and y must stay within 0 to 255 or they spill into the next
// byte.
std::uint32_t PlaceWord(int x, int y, std::uint8_t tag)
{
  return 0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 | tag;
}

} // namespace

TEST(CImageGraphics, NormalDrawingPutsTheImageAtTheOriginClippedToTheArea)
{
  const auto image = PlacePicture(6, 5, 3);
  CImageGraphics drawer;
  drawer.SetImage(*image, nullptr);
  EXPECT_EQ(C2DSize(6, 5), drawer.GetImageSize());
  drawer.AdjustSizeToImage();
  EXPECT_EQ(C2DSize(6, 5), drawer.GetSize());
  EXPECT_FALSE(drawer.IsTransparent());

  CTarget target(8, 8);
  const CSimple2DRegion update(C2DRectangle(2, 1, 3, 2));
  drawer.Draw(*target.surface, &update);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(C2DPoint(x, y).IsInside(C2DRectangle(2, 1, 3, 2)) ? PlaceWord(x, y, 3) : 0u, target.At(x, y))
        << x << "," << y;
  // (5, 4) is the last pixel of the 6 by 5 image, (6, 4) the first beyond its right edge.
  EXPECT_TRUE(drawer.HitTest(C2DPoint(5, 4)));
  EXPECT_FALSE(drawer.HitTest(C2DPoint(6, 4)));

  drawer.SetImageWithAlpha(*image, nullptr, 200);
  EXPECT_TRUE(drawer.IsTransparent());
}

TEST(CImageGraphics, TilesAlignOnTheDrawersOriginWhateverAreaIsRepainted)
{
  const auto image = PlacePicture(16, 16, 5);
  CImageGraphics drawer;
  drawer.SetImage(*image, nullptr);
  drawer.SetDrawMode(CImageGraphics::kTiled);
  drawer.SetSize(C2DSize(60, 40));
  // The areas start inside a tile, cover the whole drawer, hold a single pixel, and start at
  // negative coordinates. Tiles are expected in the negative part too, so the region bounds the
  // tiling and not the drawer's size.
  const C2DRectangle areas[] = {{20, 5, 30, 30}, {0, 0, 60, 40}, {33, 17, 1, 1}, {-7, -3, 20, 10}};
  for (const C2DRectangle& area : areas)
  {
    SCOPED_TRACE(::testing::Message() << area.x << "," << area.y << " " << area.width << "x" << area.height);
    // Drawn shifted so that negative areas land on the target too.
    CTarget target(70, 50);
    target.surface->Translate(C2DPoint(8, 4));
    const CSimple2DRegion update(area);
    drawer.Draw(*target.surface, &update);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 70; ++x)
      {
        const int dx = x - 8;
        const int dy = y - 4;
        // In C++ % keeps the sign of the dividend, hence the added 16: dx = -7 stays -7, becomes
        // 9, and column 9 belongs to the tile that starts at -16.
        const std::uint32_t expected =
          C2DPoint(dx, dy).IsInside(area) ? PlaceWord((dx % 16 + 16) % 16, (dy % 16 + 16) % 16, 5) : 0u;
        ASSERT_EQ(expected, target.At(x, y)) << dx << "," << dy;
      }
  }
  // Tiled hit tests wrap the point into the image.
  EXPECT_TRUE(drawer.HitTest(C2DPoint(45, 33)));
}

TEST(CImageGraphics, TheFirstTileIsThePieceOfTheImageUnderTheAreasCorner)
{
  const auto image = PlacePicture(16, 16, 5);
  CImageGraphics drawer;
  drawer.SetImage(*image, nullptr);
  drawer.SetDrawMode(CImageGraphics::kTiled);
  CTarget target(64, 64);
  // The corner (20, 5) lies in the tile that starts at (16, 0), so the first source pixel is (20 -
  // 16, 5) = (4, 5), and 12 by 11 pixels remain to that tile's end.
  const CSimple2DRegion update(C2DRectangle(20, 5, 30, 30));
  drawer.Draw(*target.surface, &update);
  // The piece (4, 5, 12, 11) at (20, 5): its corners.
  EXPECT_EQ(PlaceWord(4, 5, 5), target.At(20, 5));
  EXPECT_EQ(PlaceWord(15, 15, 5), target.At(31, 15));
  // The next tile begins here in both directions, so the picture restarts at its pixel (0, 0).
  EXPECT_EQ(PlaceWord(0, 0, 5), target.At(32, 16));
  EXPECT_EQ(0u, target.At(19, 5));
  EXPECT_EQ(0u, target.At(20, 4));
}

TEST(CImageGraphics, WithoutAnImageTilingDrawsNothingAndNeverHits)
{
  CImageGraphics drawer;
  drawer.SetDrawMode(CImageGraphics::kTiled);
  drawer.SetSize(C2DSize(10, 10));
  CTarget target(10, 10);
  drawer.Draw(*target.surface, nullptr);
  EXPECT_EQ(0u, target.At(5, 5));
  EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));
  EXPECT_TRUE(drawer.IsTransparent());
}

TEST(CImageGraphics, StretchedDrawingEqualsADirectStretchAndAlwaysHits)
{
  const auto image = MakePicture(4, 3, [](int x, int y) { return 0xFF000000u | std::uint32_t(x * 60) << 16 | std::uint32_t(y * 100) << 8; });
  CImageGraphics drawer;
  drawer.SetImage(*image, nullptr);
  drawer.SetDrawMode(CImageGraphics::kStretched);
  drawer.SetSize(C2DSize(13, 7));
  EXPECT_TRUE(drawer.HitTest(C2DPoint(12, 6)));
  // In stretched mode the point need not lie in the drawer: (100, 100) is far outside 13 by 7 and
  // still hits.
  EXPECT_TRUE(drawer.HitTest(C2DPoint(100, 100)));

  CTarget direct(13, 7);
  // The reference comes from the surface's own stretch, so the comparison holds whatever filter
  // that uses.
  direct.surface->StretchImage(*image, C2DRectangle(0, 0, 4, 3), C2DRectangle(0, 0, 13, 7));
  CTarget whole(13, 7);
  drawer.Draw(*whole.surface, nullptr);
  CTarget part(13, 7);
  // The part must show pixels of the whole image's stretch; scaling the source to the updated area
  // alone would give other colours.
  const CSimple2DRegion update(C2DRectangle(3, 2, 5, 4));
  drawer.Draw(*part.surface, &update);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x)
    {
      ASSERT_EQ(direct.At(x, y), whole.At(x, y)) << x << "," << y;
      ASSERT_EQ(C2DPoint(x, y).IsInside(C2DRectangle(3, 2, 5, 4)) ? direct.At(x, y) : 0u, part.At(x, y))
        << x << "," << y;
    }

  // A new image is rendered again at the next draw, a new size too; a
  // transparent one does not show the old one through.
  const auto clear = MakePicture(2, 2, [](int, int) { return 0u; });
  drawer.SetImage(*clear, nullptr);
  CTarget cleared(13, 7);
  drawer.Draw(*cleared.surface, nullptr);
  EXPECT_EQ(0u, cleared.At(12, 6));
  drawer.SetImage(*image, nullptr);
  drawer.SetSize(C2DSize(26, 14));
  CTarget larger(26, 14);
  drawer.Draw(*larger.surface, nullptr);
  CTarget larger_direct(26, 14);
  larger_direct.surface->StretchImage(*image, C2DRectangle(0, 0, 4, 3), C2DRectangle(0, 0, 26, 14));
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 26; ++x)
      ASSERT_EQ(larger_direct.At(x, y), larger.At(x, y)) << x << "," << y;

  // Without a positive size nothing is drawn.
  drawer.SetSize(C2DSize(0, 5));
  CTarget empty(4, 4);
  drawer.Draw(*empty.surface, nullptr);
  EXPECT_EQ(0u, empty.At(0, 0));
  EXPECT_TRUE(drawer.HitTest(C2DPoint(0, 0)));
}

TEST(CImageGraphics, OnlyAChangedDrawModeAsksForARedraw)
{
  CImageGraphics drawer;
  drawer.SetSize(C2DSize(9, 4));
  CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);
  // kNormal is already the mode of a new drawer, so this changes nothing and no request may
  // follow.
  drawer.SetDrawMode(CImageGraphics::kNormal);
  const auto image = PlacePicture(2, 2, 1);
  drawer.SetImage(*image, nullptr);
  EXPECT_TRUE(redraws.requests.empty());
  drawer.SetDrawMode(CImageGraphics::kStretched);
  drawer.SetDrawMode(CImageGraphics::kStretched);
  ASSERT_EQ(1u, redraws.requests.size());
  EXPECT_EQ("0,0 9x4", Tessel::Testing::RectText(redraws.requests[0]));
  // The recorder is declared after the drawer and so destroyed first; removing it keeps the event
  // from holding a listener that is gone.
  drawer.GetRedrawEvent().RemoveListener(&redraws);
}
