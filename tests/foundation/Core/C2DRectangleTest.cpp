#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "foundation/Core/C2DRectangle.h"

using Tessel::Core::C2DPoint;
using Tessel::Core::C2DRectangle;
using Tessel::Core::C2DSize;

namespace {

using Fields = std::array<int, 4>;

Fields Of(const C2DRectangle& r)
{
  return {r.x, r.y, r.width, r.height};
}

C2DRectangle Make(const Fields& f)
{
  return C2DRectangle(f[0], f[1], f[2], f[3]);
}

} // namespace

TEST(C2DRectangle, Construction)
{
  EXPECT_EQ(Of(C2DRectangle()), (Fields{0, 0, 0, 0}));
  EXPECT_EQ(Of(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4))), (Fields{1, 2, 3, 4}));
  // Both corners are inside: a single pixel is 1 x 1, reversed corners give a negative extent.
  EXPECT_EQ(Of(C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3))), (Fields{2, 3, 1, 1}));
  EXPECT_EQ(Of(C2DRectangle(C2DPoint(2, 3), C2DPoint(11, 5))), (Fields{2, 3, 10, 3}));
  EXPECT_EQ(Of(C2DRectangle(C2DPoint(5, 5), C2DPoint(2, 2))), (Fields{5, 5, -2, -2}));
}

TEST(C2DRectangle, MoveAndNormalize)
{
  C2DRectangle r(1, 2, 3, 4);
  r += C2DPoint(-5, 10);
  EXPECT_EQ(Of(r), (Fields{-4, 12, 3, 4}));

  struct Case { Fields in; Fields out; };
  const Case cases[] = {
    {{10, 10, -4, -6}, {6, 4, 4, 6}},
    {{10, 10, -4, 6}, {6, 10, 4, 6}},
    {{10, 10, 4, -6}, {10, 4, 4, 6}},
    {{10, 10, 4, 6}, {10, 10, 4, 6}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
  {
    C2DRectangle n = Make(c.in);
    n.Normalize();
    EXPECT_EQ(Of(n), c.out) << c.in[0] << "," << c.in[1] << "," << c.in[2] << "," << c.in[3];
  }
}

TEST(C2DRectangle, Intersection)
{
  struct Case { Fields a; Fields b; Fields common; };
  const Case cases[] = {
    {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
    {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},  // disjoint: empty at the larger origin
    {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},      // contained
    {{0, 0, 10, 10}, {10, 0, 5, 10}, {10, 0, 0, 10}},  // touching edges share nothing
    {{0, 0, 10, 10}, {-5, 4, 30, 2}, {0, 4, 10, 2}},   // crossing band
    {{0, 0, 10, 10}, {3, 3, 0, 0}, {3, 3, 0, 0}},
    // Edges beyond the range of int are clipped exactly, without overflow.
    {{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}, {0, 0, INT_MAX, INT_MAX}, {INT_MAX - 5, INT_MAX - 5, 5, 5}},
    {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {-10, -10, 20, 20}, {-10, -10, 9, 9}},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Of(Make(c.a).Intersection(Make(c.b))), c.common);
    EXPECT_EQ(Of(Make(c.b).Intersection(Make(c.a))), c.common);
  }
}

TEST(C2DRectangle, AdjustToRectangle)
{
  struct Case { Fields self; Fields other; Fields adjusted; };
  const Case cases[] = {
    // Other spans the whole width: the vertical extent is trimmed.
    {{0, 0, 10, 10}, {0, 5, 10, 10}, {0, 0, 10, 5}},     // bottom part covered: keeps the top
    {{0, 8, 10, 10}, {0, 0, 10, 10}, {0, 10, 10, 8}},    // top part covered: keeps the bottom
    {{2, 2, 4, 4}, {0, 0, 10, 10}, {2, 10, 4, -4}},      // covered entirely: empty
    {{0, 0, 10, 10}, {0, 2, 10, 4}, {0, 0, 10, 10}},     // other in the middle: no single band to remove
    {{0, 0, 10, 10}, {0, 10, 10, 10}, {0, 0, 10, 10}},   // only touching below
    {{0, 10, 10, 10}, {0, 0, 10, 10}, {0, 10, 10, 10}},  // only touching above
    // Other spans the whole height: the horizontal extent is trimmed.
    {{5, 0, 10, 10}, {0, 0, 8, 10}, {8, 0, 7, 10}},      // left part covered: keeps the right
    {{0, 0, 10, 10}, {6, 0, 10, 10}, {0, 0, 6, 10}},     // right part covered: keeps the left
    {{0, 0, 10, 10}, {2, 0, 4, 10}, {0, 0, 10, 10}},     // other in the middle
    {{0, 0, 10, 10}, {20, 0, 5, 10}, {0, 0, 10, 10}},    // disjoint on the right
    {{20, 0, 10, 10}, {0, 0, 5, 10}, {20, 0, 10, 10}},   // disjoint on the left
    // Other spans neither: nothing changes.
    {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 10, 10}},
  };
  for (const Case& c : cases)
  {
    C2DRectangle r = Make(c.self);
    r.AdjustToRectangle(Make(c.other));
    EXPECT_EQ(Of(r), c.adjusted) << "self " << c.self[0] << "," << c.self[1] << "," << c.self[2] << ","
                                 << c.self[3] << " other " << c.other[0] << "," << c.other[1] << ","
                                 << c.other[2] << "," << c.other[3];
  }
}
