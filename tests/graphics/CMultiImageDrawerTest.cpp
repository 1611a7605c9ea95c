/*
 * Checks that CMultiImageDrawer shows the catalog image its index picks, unscaled and at the
 * drawer's origin. The drawer is sized from its catalog, then the index moves to an image and on
 * to an empty entry, with redraws, transparency, hits and pixels checked on the way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "graphics/CMultiImageDrawer.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;
using Tessel::Testing::CRedrawRecorder;
using Tessel::Testing::CTarget;
using Tessel::Testing::PlacePicture;

TEST(CMultiImageDrawer, ShowsTheImageOfItsIndexAtItsOrigin)
{
  const auto small = PlacePicture(4, 6, 1);
  const auto wide = PlacePicture(7, 3, 2);
  CMultiImageDrawer drawer;
  drawer.AdjustSizeToImages();
  EXPECT_EQ(C2DSize(), drawer.GetSize());
  drawer.GetCatalog().SetImageCount(3);
  drawer.GetCatalog().SetImage(0, *small, nullptr);
  drawer.GetCatalog().SetImage(2, *wide, nullptr);
  // Width and height are maximised separately: 7 from the wide image and 6 from the small one give
  // a size that neither has.
  drawer.AdjustSizeToImages();
  EXPECT_EQ(C2DSize(7, 6), drawer.GetSize());

  CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);
  drawer.SetImageIndex(2);
  drawer.SetImageIndex(2);
  ASSERT_EQ(1u, redraws.requests.size());
  EXPECT_EQ("0,0 7x6", Tessel::Testing::RectText(redraws.requests[0]));
  EXPECT_FALSE(drawer.IsTransparent());
  EXPECT_TRUE(drawer.HitTest(C2DPoint(6, 2)));
  // The 7 by 3 image decides the hit, not the 7 by 6 drawer, so row 3 misses.
  EXPECT_FALSE(drawer.HitTest(C2DPoint(6, 3)));

  CTarget target(8, 8);
  const CSimple2DRegion update(C2DRectangle(1, 1, 8, 8));
  drawer.Draw(*target.surface, &update);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
    {
      // The region starts at (1, 1) and the image ends before (7, 3).
      const bool inside = x >= 1 && y >= 1 && x < 7 && y < 3;
      ASSERT_EQ(inside ? 0xFF000002u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8 : 0u, target.At(x, y))
        << x << "," << y;
    }

  // An empty entry draws nothing, is transparent and never hits.
  drawer.SetImageIndex(1);
  CTarget empty(8, 8);
  drawer.Draw(*empty.surface, nullptr);
  EXPECT_EQ(0u, empty.At(0, 0));
  EXPECT_TRUE(drawer.IsTransparent());
  EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));
  drawer.GetRedrawEvent().RemoveListener(&redraws);
}
