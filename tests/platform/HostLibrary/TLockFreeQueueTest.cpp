#include <gtest/gtest.h>

#include "platform/HostLibrary/TLockFreeQueue.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

using Tessel::Platform::HostLibrary::TLockFreeQueue;

// First in, first out over several laps of the cells; a full queue refuses
// and an empty one answers nothing; neither side locks or allocates.
TEST(TLockFreeQueue, KeepsTheOrderOverManyLapsAndRefusesWhenFull)
{
  TLockFreeQueue<int, 4> queue;
  int value = -1;
  EXPECT_FALSE(queue.Pop(value));

  const Tessel::Testing::CLockCounter locks;
  const Tessel::Testing::CAllocationCounter allocations;
  int next = 0;
  int expected = 0;
  for (int lap = 0; lap < 5; ++lap)
  {
    // Fill up to the capacity, less one in every other lap, so that the
    // positions drift across the cells.
    const int count = lap % 2 == 0 ? 4 : 3;
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(queue.Push(next++)) << lap;
    if (count == 4)
    {
      EXPECT_FALSE(queue.Push(-2)) << lap;
    }
    for (int i = 0; i < count; ++i)
    {
      ASSERT_TRUE(queue.Pop(value)) << lap;
      EXPECT_EQ(value, expected++) << lap;
    }
    EXPECT_FALSE(queue.Pop(value)) << lap;
  }
  EXPECT_EQ(locks.GetCount(), 0u);
  EXPECT_EQ(allocations.GetCount(), 0u);
}
