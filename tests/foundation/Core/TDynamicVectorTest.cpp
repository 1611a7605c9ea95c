/*
 * Pins down when the dynamic vectors reallocate, how much capacity they then take and which
 * elements survive. SetSize changes the count and asks the growth strategy for a capacity; its
 * flag permits giving memory back. The exponential strategy is tried with chars and a memory
 * copier, the step strategy with ints and strings. Reading between count and capacity is
 * deliberate in some tests, because those elements stay in the buffer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "foundation/Core/CExpGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TMemoryCopier.h"

using namespace Tessel::Core;

namespace {

using ExpChars = TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier>;
using StepInts = TDynamicVector<int>;
using NCInts = TNCDynamicVector<int>;

} // namespace

TEST(TDynamicVector, ExponentialCapacitySequence)
{
  ExpChars v;
  // Each step is half again the last capacity, rounded up to a multiple of 4: 12 gives 18, then
  // 20. The first comes from a count of 1 rounded up to 4.
  int expected[] = {4, 8, 12, 20, 32, 48, 72, 108};
  int next = 0;
  int previous = 0;
  for (int n = 1; n <= 108; ++n)
  {
    v.SetSize(n, false);
    if (v.GetCapacity() != previous)
    {
      // Guards the array index below if the vector reallocates more often than expected.
      ASSERT_LT(next, 8);
      EXPECT_EQ(v.GetCapacity(), expected[next++]) << "at count " << n;
      previous = v.GetCapacity();
    }
  }
  EXPECT_EQ(next, 8);
}

TEST(TDynamicVector, ExponentialShrinkRules)
{
  struct Case { int capacity; int count; bool release; int expected; };
  // Without the flag capacity never drops here. With it, 21 of 32 keeps the buffer while 20
  // shrinks it to 20.
  const Case cases[] = {
    {32, 21, true, 32}, {32, 20, true, 20}, {32, 20, false, 32},
    {8, 5, true, 8}, {8, 4, true, 4}, {8, 0, false, 8}, {8, 0, true, 0},
  };
  for (const Case& c : cases)
  {
    ExpChars v;
    v.SetSize(c.capacity, false);
    ASSERT_EQ(v.GetCapacity(), c.capacity);
    v.SetSize(c.count, c.release);
    EXPECT_EQ(v.GetCapacity(), c.expected) << c.capacity << "->" << c.count;
    EXPECT_EQ(v.GetCount(), c.count);
    // Zero capacity means no buffer at all, so the data pointer is null.
    EXPECT_EQ(v.GetData() == nullptr, c.expected == 0);
  }
}

TEST(TDynamicVector, ExponentialGrowthKeepsContents)
{
  ExpChars v;
  v.SetSize(8, false);
  // Eight bytes include the terminator, which the string comparison after the reallocation relies
  // on.
  std::memcpy(v.GetData(), "abcdefg", 8);
  v.SetSize(9, false);
  EXPECT_EQ(v.GetCapacity(), 12);
  EXPECT_STREQ(v.GetData(), "abcdefg");
}

// Capacities near INT_MAX: half again of them no longer fits an int, nor
// does the next multiple of 4 of the largest counts.
TEST(TDynamicVector, ExponentialGrowthStaysWithinAnInt)
{
  struct Case { int count; int capacity; int expected; };
  // Where the grown or rounded value would overflow, the result is INT_MAX: half again 1500000000
  // is 2250000000. The last row is a shrink, with 10 rounded up to 12.
  const Case cases[] = {
    {9, 8, 12},
    {900000000, 800000000, 1200000000},
    {INT_MAX, 1000, INT_MAX},
    {INT_MAX - 2, 4, INT_MAX},
    {1500000001, 1500000000, INT_MAX},
    {1500000000, 2000000000, 2000000000},
    {10, 1600000000, 12},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.count << " for " << c.capacity);
    EXPECT_EQ(CExpGrowthStrategy::GetNewCapacity(c.count, c.capacity), c.expected);
  }
}

TEST(TDynamicVector, StepStrategy)
{
  struct Case { int capacity; int count; bool release; int expected; };
  // With the default step of 1, a release shrinks only when the count is below capacity minus 1: 9
  // of 10 stays, 8 of 10 becomes 8. For the same reason 1 to 0 keeps its single slot.
  const Case cases[] = {
    {10, 9, true, 10}, {10, 8, true, 8}, {10, 11, false, 11},
    {1, 0, true, 1}, {2, 0, true, 0}, {10, 0, false, 10},
  };
  for (const Case& c : cases)
  {
    StepInts v;
    v.SetSize(c.capacity, false);
    v.SetSize(c.count, c.release);
    EXPECT_EQ(v.GetCapacity(), c.expected) << c.capacity << "->" << c.count;
  }
}

TEST(TDynamicVector, CopyingKeepsLeadingElementsNonCopyingDoesNot)
{
  StepInts copying;
  NCInts plain;
  // The cast lets one loop fill both vectors with 10 to 13 through the non-copying base.
  for (auto* v : {static_cast<NCInts*>(&copying), &plain})
  {
    v->SetSize(4, false);
    for (int i = 0; i < 4; ++i)
      (*v)[i] = 10 + i;
  }

  copying.SetSize(2, true); // shrinks to 2: keeps the first two
  EXPECT_EQ(copying.GetCapacity(), 2);
  EXPECT_EQ(copying[0], 10);
  EXPECT_EQ(copying[1], 11);

  plain.SetSize(3, true); // 3 >= 4 - 1: no reallocation, everything stays
  EXPECT_EQ(plain.GetCapacity(), 4);
  EXPECT_EQ(plain[3], 13);
}

TEST(TDynamicVector, ClassElementsBeyondCountStayAlive)
{
  TDynamicVector<std::string> v;
  v.SetSize(3, false);
  v[0] = "a";
  v[1] = "b";
  v[2] = "c";
  v.SetSize(1, false);
  v.SetSize(3, false);
  // Lowering the count destroyed nothing, so growing back within the capacity shows the old value,
  // not a fresh default.
  EXPECT_EQ(v[2], "c");

  v.SetSize(5, false); // reallocation: copied elements, then defaults
  EXPECT_EQ(v[0], "a");
  EXPECT_EQ(v[2], "c");
  EXPECT_EQ(v[4], "");
}

TEST(TDynamicVector, CopyConstructionIsDeep)
{
  StepInts a;
  a.SetSize(3, false);
  a[0] = 1; a[1] = 2; a[2] = 3;
  StepInts b(a);
  // Writing to the copy must leave the source alone; the assignment below then carries the 9 back.
  b[0] = 9;
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(b.GetCount(), 3);
  EXPECT_EQ(b[2], 3);
  a = b;
  EXPECT_EQ(a[0], 9);
}

TEST(TDynamicVector, InitialCountAndCustomStep)
{
  StepInts sized(5);
  EXPECT_EQ(sized.GetCount(), 5);
  EXPECT_EQ(sized.GetCapacity(), 5);

  TDynamicVector<int> stepped{CStepGrowthStrategy(4)};
  stepped.SetSize(1, false);
  // A step of 4 turns a count of 1 into room for 4.
  EXPECT_EQ(stepped.GetCapacity(), 4);
}
