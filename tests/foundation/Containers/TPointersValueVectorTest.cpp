/*
 * Stores clones made with the element's Clone() but leaves deleting them to the owner, so the test
 * deletes each clone itself.
 */
#include <gtest/gtest.h>

#include "foundation/Containers/TPointersValueVector.h"

using Tessel::Containers::TPointersValueVector;

namespace {

struct CShape
{
  explicit CShape(int sides_) : sides(sides_) {}
  CShape* Clone() const { return new CShape(sides); }
  int sides;
};

} // namespace

TEST(TPointersValueVector, StoresClonesTheOwnerReleases)
{
  TPointersValueVector<CShape> shapes;
  EXPECT_EQ(shapes.GetCount(), 0);
  shapes.SetCount(2);
  ASSERT_EQ(shapes.GetCount(), 2);
  // Read through GetVector(), since a slot not yet set has no object for GetValue to refer to.
  EXPECT_EQ(shapes.GetVector()[1], nullptr);

  CShape triangle(3);
  shapes.SetValue(0, triangle);
  EXPECT_NE(&shapes.GetValue(0), &triangle);
  triangle.sides = 4;
  EXPECT_EQ(shapes.GetValue(0).sides, 3);

  // Replacing does not release: the owner keeps the old object.
  const CShape* old = &shapes.GetValue(0);
  shapes.SetValue(0, CShape(5));
  EXPECT_EQ(shapes.GetValue(0).sides, 5);
  delete old;

  // Growing keeps the stored pointers.
  shapes.SetCount(3);
  EXPECT_EQ(shapes.GetValue(0).sides, 5);
  EXPECT_EQ(shapes.GetVector()[2], nullptr);
  // Slots 1 and 2 are still null, so this clone is the last one to release.
  delete &shapes.GetValue(0);
}
