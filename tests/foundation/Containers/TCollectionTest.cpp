/*
 * Builds a collection from a count, a C array or another vector and shows that it holds its own
 * copies of the elements, reached through their interface.
 */
#include <gtest/gtest.h>

#include "foundation/Core/CDirty.h"
#include "foundation/CoreUtilities/TCollection.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

using Tessel::Core::CDirty;
using Tessel::Core::IDirty;
using Dirties = Tessel::CoreUtilities::TCollection<CDirty, IDirty>;

TEST(TCollection, DirtyFlagsFromCountArrayOrVector)
{
  EXPECT_EQ(Dirties().GetCount(), 0);
  // A negative count is taken as zero.
  EXPECT_EQ(Dirties(-1).GetCount(), 0);

  Dirties fresh(3);
  ASSERT_EQ(fresh.GetCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(fresh.GetAt(i).IsDirty());

  CDirty source[2];
  source[1].SetDirty();
  Dirties copied(2, source);
  EXPECT_FALSE(copied.GetAt(0).IsDirty());
  EXPECT_TRUE(copied.GetAt(1).IsDirty());

  // Read-only and modifiable access reach the same element.
  const Dirties& asConst = copied;
  EXPECT_EQ(&asConst.GetAt(1), &copied.GetAt(1));
  // Clearing the copy must leave source[1] dirty; a collection that kept pointers into the array
  // would clear both.
  copied.GetAt(1).ClearDirty();
  EXPECT_FALSE(asConst.GetAt(1).IsDirty());
  EXPECT_TRUE(source[1].IsDirty());

  Tessel::CoreUtilities::TDynamicCollection<CDirty, IDirty> vector(2);
  vector.GetVector()[0].SetDirty();
  Dirties fromVector(vector);
  ASSERT_EQ(fromVector.GetCount(), 2);
  EXPECT_TRUE(fromVector.GetAt(0).IsDirty());
  EXPECT_FALSE(fromVector.GetAt(1).IsDirty());
}
