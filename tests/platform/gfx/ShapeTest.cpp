/*
 * Checks shapes, which are sets of whole pixels built from rectangles, through their bounds and
 * whether they are empty. Each shape is created, changed in place by union, intersection or
 * offset, measured and released. Bad input must leave a shape as it was or give null, and the
 * captured log is checked for some of the messages.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/Shape.h"
#include "tests/platform/gfx/GfxTestSupport.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

// Compares exactly, without tolerance, since shapes end on whole pixels.
void ExpectBounds(const Rect& expected, ShapeRef shape)
{
  const Rect bounds = ShapeGetBounds(shape);
  EXPECT_EQ(expected.origin.x, bounds.origin.x);
  EXPECT_EQ(expected.origin.y, bounds.origin.y);
  EXPECT_EQ(expected.size.width, bounds.size.width);
  EXPECT_EQ(expected.size.height, bounds.size.height);
}

} // namespace

TEST(Shape, CombinesRectanglesIntoPixelSets)
{
  struct Case
  {
    const char* name;
    Rect start;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(ShapeRef);
    bool empty;
    Rect bounds;
  };
  // Bounds enclose all parts, gaps included: squares at 0 to 10 and 20 to 30 give a width of 30.
  // Fractions widen outwards, so 0.5 to 1.5 becomes 0 to 2. A negative size extends back from the
  // origin, so 10 with -5 covers 5 to 10. An empty shape reports a zero rectangle.
  const Case cases[] = {
    {"empty rectangle", RectMake(0, 0, 0, 0), [](ShapeRef) {}, true, Rect{}},
    {"union with an empty shape", RectMake(0, 0, 0, 0),
     [](ShapeRef s) { ShapeUnionWithRect(s, RectMake(10, 10, 5, 5)); }, false, RectMake(10, 10, 5, 5)},
    {"union of two", RectMake(0, 0, 10, 10), [](ShapeRef s) { ShapeUnionWithRect(s, RectMake(20, 0, 10, 10)); },
     false, RectMake(0, 0, 30, 10)},
    {"intersection", RectMake(0, 0, 10, 10),
     [](ShapeRef s) { ShapeIntersectWithRect(s, RectMake(5, 5, 10, 10)); }, false, RectMake(5, 5, 5, 5)},
    {"disjoint intersection", RectMake(0, 0, 10, 10),
     [](ShapeRef s) { ShapeIntersectWithRect(s, RectMake(20, 20, 1, 1)); }, true, Rect{}},
    {"offset", RectMake(0, 0, 10, 10), [](ShapeRef s) { ShapeOffset(s, 3, 4); }, false, RectMake(3, 4, 10, 10)},
    {"negative offset", RectMake(0, 0, 10, 10), [](ShapeRef s) { ShapeOffset(s, -3, -4); }, false,
     RectMake(-3, -4, 10, 10)},
    {"fractions widen to whole pixels", RectMake(0.5, 0.5, 1, 1), [](ShapeRef) {}, false, RectMake(0, 0, 2, 2)},
    {"negative size", RectMake(10, 10, -5, -5), [](ShapeRef) {}, false, RectMake(5, 5, 5, 5)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ShapeRef shape = ShapeCreateWithRect(c.start);
    ASSERT_NE(nullptr, shape);
    c.change(shape);
    EXPECT_EQ(c.empty, ShapeIsEmpty(shape));
    ExpectBounds(c.bounds, shape);
    ShapeRelease(shape);
  }
}

TEST(Shape, CopiesAreIndependent)
{
  ShapeRef shape = ShapeCreateEmpty();
  EXPECT_TRUE(ShapeIsEmpty(shape));
  ShapeUnionWithRect(shape, RectMake(0, 0, 10, 10));
  // Copied between the two changes, so the copy must keep the union and miss the intersection that
  // follows.
  ShapeRef copy = ShapeCreateMutableCopy(shape);
  ShapeIntersectWithRect(shape, RectMake(0, 0, 1, 1));
  ExpectBounds(RectMake(0, 0, 10, 10), copy);
  ExpectBounds(RectMake(0, 0, 1, 1), shape);
  EXPECT_EQ(copy, ShapeRetain(copy));
  // Two releases, one for the copy's creation and one for the retain above.
  ShapeRelease(copy);
  ShapeRelease(copy);
  ShapeRelease(shape);
}

TEST(Shape, BadInputIsLoggedAndLeavesTheShapeAlone)
{
  CLogCapture log;
  ShapeRetain(nullptr);
  ShapeRelease(nullptr);
  // Retaining or releasing null is silent. This has to be checked before the calls below, which do
  // log.
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(nullptr, ShapeCreateWithRect(RectMake(NAN, 0, 1, 1)));
  EXPECT_TRUE(log.Logged("not finite"));
  EXPECT_EQ(nullptr, ShapeCreateMutableCopy(nullptr));
  EXPECT_TRUE(ShapeIsEmpty(nullptr));
  ShapeUnionWithRect(nullptr, RectMake(0, 0, 1, 1));
  EXPECT_TRUE(log.Logged("ShapeUnionWithRect: null shape"));

  ShapeRef shape = ShapeCreateWithRect(RectMake(0, 0, 4, 4));
  // Neither an infinite width nor a NaN offset may change the 4 by 4 square, not even in part.
  ShapeUnionWithRect(shape, RectMake(0, 0, INFINITY, 1));
  ShapeOffset(shape, NAN, 0);
  ExpectBounds(RectMake(0, 0, 4, 4), shape);
  // Far coordinates are held within the shape's range instead of overflowing.
  ShapeUnionWithRect(shape, RectMake(-1e300, -1e300, 2e300, 2e300));
  EXPECT_FALSE(ShapeIsEmpty(shape));
  // 1e300 is finite, so the rectangle is accepted and cut to the range. Only a far negative edge
  // is asked for, not the exact limit.
  EXPECT_LT(ShapeGetBounds(shape).origin.x, -1e8);
  ShapeRelease(shape);
}
