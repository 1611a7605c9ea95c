/*
 * Pins down when a holder deletes the object it points to, using a probe whose destructor bumps a
 * counter that belongs to the test. The holder goes out of scope, or has its content replaced,
 * moved or copied, and the counter is then compared with the deletions expected. The flag passed
 * with the pointer decides the outcome, so a heap probe that ends up merely borrowed is freed by
 * the test itself.
 */
#include <gtest/gtest.h>

#include <utility>

#include "foundation/Core/TOwnership.h"
#include "foundation/Core/TOwnershipWithClone.h"

using namespace Tessel::Core;

namespace {

// Counts its deletions; Clone gives an independent copy.
class CProbe
{
public:
  CProbe(int& deletions, int value) : m_deletions(deletions), value(value) {}
  virtual ~CProbe() { ++m_deletions; }
  CProbe* Clone() const { return new CProbe(m_deletions, value); }

private:
  // A reference, so the count outlives the probe and a clone adds to the same counter as its
  // original.
  int& m_deletions;

public:
  int value;
};

} // namespace

TEST(TOwnership, DeletesOnDestructionOnlyWhenTheFlagIsOne)
{
  struct Case { int owned; int deletions; };
  // Ownership means exactly 1: the flags 2 and -1 are non-zero too, yet no deletion is expected
  // for them.
  const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}};
  for (const Case& c : cases)
  {
    int deletions = 0;
    CProbe* probe = new CProbe(deletions, 0);
    {
      TOwnership<CProbe> holder(probe, c.owned);
      EXPECT_EQ(holder.GetObject(), probe);
      EXPECT_EQ(static_cast<IVoid&>(holder).Get(), probe);
    }
    EXPECT_EQ(deletions, c.deletions) << "owned flag " << c.owned;
    if (deletions == 0)
      delete probe;
  }
  TOwnership<CProbe> empty(nullptr, 1); // a null object is never deleted
}

TEST(TOwnership, ReplacingDeletesTheOldObjectOnlyWhenOwned)
{
  struct Case { int oldOwned; int newOwned; int deletionsOnReplace; int deletionsAtEnd; };
  // For {1, 1, 1, 2}, Set deletes the first probe and the end of the scope the second; for {0, 1,
  // 0, 1} only the second dies, at the end of the scope.
  const Case cases[] = {{1, 1, 1, 2}, {1, 0, 1, 1}, {0, 1, 0, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases)
  {
    int deletions = 0;
    CProbe* first = new CProbe(deletions, 1);
    CProbe* second = new CProbe(deletions, 2);
    {
      TOwnership<CProbe> holder(first, c.oldOwned);
      holder.Set(second, c.newOwned);
      EXPECT_EQ(deletions, c.deletionsOnReplace) << c.oldOwned << "->" << c.newOwned;
      EXPECT_EQ(holder.GetObject(), second);
    }
    EXPECT_EQ(deletions, c.deletionsAtEnd) << c.oldOwned << "->" << c.newOwned;
    // A probe held with flag 1 is gone by now, so only the others may be deleted here.
    if (c.oldOwned != 1)
      delete first;
    if (c.newOwned != 1)
      delete second;
  }
}

TEST(TOwnership, ReplacingWithTheHeldObjectKeepsItAlive)
{
  // Deleting the old object first would leave the holder with a dangling
  // pointer, deleted a second time later.
  int deletions = 0;
  CProbe* probe = new CProbe(deletions, 7);
  {
    TOwnership<CProbe> holder(probe, 1);
    holder.Set(probe, 1);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(holder.GetObject()->value, 7);
    holder.Set(probe, 0); // the flag changes hands: now borrowed
    EXPECT_EQ(holder.GetOwned(), 0);
  }
  EXPECT_EQ(deletions, 0);
  delete probe;
}

TEST(TOwnership, MovingHandsOwnershipOn)
{
  int deletions = 0;
  TOwnership<CProbe> source(new CProbe(deletions, 1), 1);
  TOwnership<CProbe> target(std::move(source));
  // The source has to let go of its pointer, or both holders would delete the same probe.
  EXPECT_EQ(source.GetObject(), nullptr);
  TOwnership<CProbe> other(new CProbe(deletions, 2), 1);
  other = std::move(target); // deletes other's own object
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(other.GetObject()->value, 1);
}

TEST(TOwnershipWithClone, CopiesOwnAClone)
{
  // Declared before the original, whose destructor still increments it when the test returns.
  int deletions = 0;
  CProbe original(deletions, 5);
  {
    TOwnershipWithClone<CProbe> borrowed(&original, 0);
    TOwnershipWithClone<CProbe> copy(borrowed);
    ASSERT_NE(copy.GetObject(), nullptr);
    EXPECT_NE(copy.GetObject(), &original);
    EXPECT_EQ(copy.GetObject()->value, 5);
    // The copy owns its clone even though the source only borrowed, so the flag is not copied
    // along.
    EXPECT_EQ(copy.GetOwned(), 1);

    TOwnershipWithClone<CProbe> empty;
    TOwnershipWithClone<CProbe> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetObject(), nullptr);

    copy = empty; // drops the owned clone
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(copy.GetObject(), nullptr);
    emptyCopy = borrowed;
  }
  EXPECT_EQ(deletions, 2); // the second clone; the borrowed original stays
}
