/*
 * Covers arithmetic and equality of integer points and sizes, and the test of whether a point lies
 * in a rectangle.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DSize.h"

using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;

TEST(C2DPoint, ArithmeticAndComparison)
{
  C2DPoint p(3, -4);
  p += C2DPoint(10, 1);
  EXPECT_EQ(p, C2DPoint(13, -3));
  p.Negate();
  EXPECT_EQ(p, C2DPoint(-13, 3));
  // This point differs only in y and the next only in x, so a comparison that ignored one
  // coordinate would fail.
  EXPECT_NE(p, C2DPoint(-13, 4));
  EXPECT_NE(p, C2DPoint(13, 3));
  EXPECT_EQ(C2DPoint(), C2DPoint(0, 0));

  EXPECT_EQ(C2DSize(), C2DSize(0, 0));
  EXPECT_NE(C2DSize(1, 2), C2DSize(2, 1));
  EXPECT_NE(C2DSize(1, 2), C2DSize(1, 3));
}

TEST(C2DPoint, IsInsideIncludesLeftAndTopEdgesOnly)
{
  const C2DRectangle r(0, 0, 10, 10);
  struct Case { int x; int y; bool inside; };
  // A width of 10 from 0 covers 0 to 9, so 9 is inside and 10 is outside on either axis.
  const Case cases[] = {
    {0, 0, true},   {9, 9, true},  {10, 0, false}, {0, 10, false},
    {-1, 5, false}, {5, -1, false}, {5, 5, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(C2DPoint(c.x, c.y).IsInside(r), c.inside) << c.x << "," << c.y;

  EXPECT_FALSE(C2DPoint(0, 0).IsInside(C2DRectangle(0, 0, 0, 10)));  // empty
  // A negative width holds no point either.
  EXPECT_FALSE(C2DPoint(0, 0).IsInside(C2DRectangle(0, 0, -5, 10)));
  // The right edge lies beyond INT_MAX: still inside, without overflow.
  EXPECT_TRUE(C2DPoint(INT_MAX, INT_MAX).IsInside(C2DRectangle(INT_MAX - 1, INT_MAX - 1, 10, 10)));
}
