/*
 * Checks that a region's bounding rectangle follows union, intersection and offset, and that
 * queries and clones leave other regions untouched.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graphics/CSimple2DRegion.h"

using namespace Tessel::Graphics;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;

namespace {

::testing::AssertionResult Bounds(const ISimple2DRegion& region, const C2DRectangle& expected)
{
  // Compares field by field and reports the actual bounds, so a failed EXPECT_TRUE shows numbers.
  const C2DRectangle b = region.GetBounds();
  if (b.x == expected.x && b.y == expected.y && b.width == expected.width && b.height == expected.height)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "bounds (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height
                                       << ")";
}

} // namespace

TEST(CSimple2DRegion, UnionsIntersectionsAndOffsetsMoveTheBounds)
{
  CSimple2DRegion empty(C2DRectangle(0, 0, 0, 0));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(Bounds(empty, C2DRectangle(0, 0, 0, 0)));
  // An empty region contributes no corner at (0, 0): the union starts at (10, 10).
  empty.UnionWith(C2DRectangle(10, 10, 5, 5));
  EXPECT_FALSE(empty.IsEmpty());
  EXPECT_TRUE(Bounds(empty, C2DRectangle(10, 10, 5, 5)));

  CSimple2DRegion wide(C2DRectangle(0, 0, 10, 10));
  wide.UnionWith(C2DRectangle(20, 0, 10, 10));
  // The gap from x 10 to 20 counts as well, as bounds are the smallest rectangle around both
  // parts.
  EXPECT_TRUE(Bounds(wide, C2DRectangle(0, 0, 30, 10)));

  CSimple2DRegion moved(C2DRectangle(0, 0, 10, 10));
  moved.Offset(C2DPoint(3, 4));
  EXPECT_TRUE(Bounds(moved, C2DRectangle(3, 4, 10, 10)));

  CSimple2DRegion cut(C2DRectangle(0, 0, 10, 10));
  cut.IntersectWith(C2DRectangle(5, -5, 20, 10));
  // x runs from max(0, 5) to min(10, 25) and y from max(0, -5) to min(10, 5), which leaves 5 by 5
  // at (5, 0).
  EXPECT_TRUE(Bounds(cut, C2DRectangle(5, 0, 5, 5)));
  cut.IntersectWith(C2DRectangle(50, 50, 1, 1));
  EXPECT_TRUE(cut.IsEmpty());
  // An emptied region reports zeros, with nothing left of its former position.
  EXPECT_TRUE(Bounds(cut, C2DRectangle(0, 0, 0, 0)));
}

TEST(CSimple2DRegion, IntersectionBoundsLeaveTheRegionAlone)
{
  CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
  const C2DRectangle b = region.GetIntersectionBounds(C2DRectangle(5, 5, 10, 10));
  // Points serve here as pairs, for position and then for size.
  EXPECT_EQ(C2DPoint(5, 5), C2DPoint(b.x, b.y));
  EXPECT_EQ(C2DPoint(5, 5), C2DPoint(b.width, b.height));
  EXPECT_TRUE(Bounds(region, C2DRectangle(0, 0, 10, 10)));
  const C2DRectangle none = region.GetIntersectionBounds(C2DRectangle(20, 20, 5, 5));
  EXPECT_EQ(0, none.width);
  EXPECT_EQ(0, none.height);
}

TEST(CSimple2DRegion, ACloneIsIndependentOfItsOriginal)
{
  CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
  region.UnionWith(C2DRectangle(10, 0, 10, 10));
  const std::unique_ptr<ISimple2DRegion> clone(region.Clone());
  // Cutting the original after the clone was made shows whether they share state; the Offset below
  // tests the other direction.
  region.IntersectWith(C2DRectangle(0, 0, 2, 2));
  EXPECT_TRUE(Bounds(region, C2DRectangle(0, 0, 2, 2)));
  EXPECT_TRUE(Bounds(*clone, C2DRectangle(0, 0, 20, 10)));
  clone->Offset(C2DPoint(-1, -1));
  EXPECT_TRUE(Bounds(region, C2DRectangle(0, 0, 2, 2)));
}
