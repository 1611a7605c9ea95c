/*
 * Locking twice on one thread takes two unlocks before another thread can enter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/Core/CAutoLock.h"
#include "foundation/System/CCriticalSection.h"

using Tessel::Core::CAutoLock;
using Tessel::System::CCriticalSection;

TEST(CCriticalSectionThreads, HeldUntilEveryLockIsMatched)
{
  CCriticalSection section;
  EXPECT_EQ(section.Lock(), 0);
  EXPECT_EQ(section.Lock(), 0); // recursive: the holder takes it again
  std::atomic<bool> acquired{false};
  std::thread other([&] {
    CAutoLock lock(&section);
    acquired = true;
  });

  EXPECT_EQ(section.Unlock(), 0);
  // Gives the other thread time to get in wrongly. If it starts late the check still passes, so
  // slowness can't fail the test.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(acquired.load()); // still held once

  EXPECT_EQ(section.Unlock(), 0);
  other.join();
  EXPECT_TRUE(acquired.load());
}
