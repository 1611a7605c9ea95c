/*
 * Joins two vectors into one sequence without copying their elements. The sources are numbered
 * from different starting values, so each value read through the view tells its origin, and the
 * tests then write through the view and swap the sources.
 */
#include <gtest/gtest.h>

#include "foundation/Containers/TConstVectorMux.h"
#include "foundation/Containers/TVectorMux.h"
#include "foundation/CoreUtilities/TCollection.h"

using Tessel::Containers::TConstVectorMux;
using Tessel::Containers::TIConstVector;
using Tessel::Containers::TIVector;
using Tessel::Containers::TVectorMux;

namespace {

class IFlag
{
public:
  virtual int Get() const = 0;
  virtual void Set(int value) = 0;
  virtual ~IFlag() = default;
};

class CFlag : public virtual IFlag
{
public:
  int Get() const override { return value; }
  void Set(int v) override { value = v; }
  int value = 0;
};

using CFlags = Tessel::CoreUtilities::TCollection<CFlag, IFlag>;

// Numbers the elements from first on.
void Number(CFlags& flags, int first)
{
  for (int i = 0; i < flags.GetCount(); ++i)
    flags.GetAt(i).Set(first + i);
}

} // namespace

TEST(TVectorMux, ShowsTheFirstSourceThenTheSecond)
{
  CFlags two(2), three(3);
  Number(two, 10);
  Number(three, 20);
  TVectorMux<IFlag> mux(&two, &three);
  const TIConstVector<IFlag>& view = mux;

  ASSERT_EQ(view.GetCount(), 5);
  // Index 2 lies past the two elements of the first source, so it reads element 0 of the second.
  const int expected[] = {10, 11, 20, 21, 22};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(view.GetAt(i).Get(), expected[i]) << i;

  // Writes reach the sources.
  static_cast<TIVector<IFlag>&>(mux).GetAt(2).Set(99);
  EXPECT_EQ(three.GetAt(0).Get(), 99);

  mux.Swap();
  EXPECT_EQ(view.GetAt(0).Get(), 99);
  // After the swap the three elements of "three" come first, so index 3 is element 0 of "two" and
  // index 4 is element 1.
  EXPECT_EQ(view.GetAt(3).Get(), 10);
  static_cast<TIVector<IFlag>&>(mux).GetAt(4).Set(7);
  EXPECT_EQ(two.GetAt(1).Get(), 7);
}

TEST(TVectorMux, ReadOnlyFormFollowsItsSources)
{
  CFlags two(2), none(0);
  Number(two, 1);
  TConstVectorMux<IFlag> mux;
  // Without sources the view is empty.
  EXPECT_EQ(mux.GetCount(), 0);

  mux.SetSources(&none, &two);
  // An empty first source takes up no index, so index 0 goes straight to the second.
  ASSERT_EQ(mux.GetCount(), 2);
  EXPECT_EQ(mux.GetAt(0).Get(), 1);
  mux.Swap();
  EXPECT_EQ(mux.GetAt(1).Get(), 2);
}
