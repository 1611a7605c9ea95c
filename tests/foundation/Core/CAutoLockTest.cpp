/*
 * Uses a lock that logs each call to show that CAutoLock locks on construction and unlocks when
 * its block is left.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Core/CAutoLock.h"

using namespace Tessel::Core;

namespace {

class CRecordingLock : public ILock
{
public:
  int Lock() override { log += 'L'; return 0; }
  int Unlock() override { log += 'U'; return 0; }
  std::string log;
};

int FirstNegative(CRecordingLock& lock, const int (&values)[3])
{
  for (int value : values)
  {
    CAutoLock scope(&lock);
    if (value < 0)
      return value; // left early: still released
  }
  return 0;
}

} // namespace

TEST(CAutoLock, ReleasesOnEveryWayOutOfTheBlock)
{
  CRecordingLock lock;
  EXPECT_EQ(FirstNegative(lock, {1, -2, 3}), -2);
  // The value 1 completes one pair, -2 returns inside the second, and 3 is not reached.
  EXPECT_EQ(lock.log, "LULU");
  lock.log.clear();
  EXPECT_EQ(FirstNegative(lock, {1, 2, 3}), 0);
  EXPECT_EQ(lock.log, "LULULU");
}
