#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "foundation/System/CEvent.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::System::CEvent;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// How long a wait took and how long of that its thread slept (a stalled
// thread lengthens the one, never the other), in milliseconds, and what it
// returned.
struct CTimedWait
{
  CTimedWait(CEvent& event, int timeout)
  {
    const Clock::time_point start = Clock::now();
    slept = Tessel::Testing::SleptMilliseconds([&] { result = event.Wait(timeout); });
    elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
  }
  bool result = false;
  long long elapsed = 0;
  double slept = 0;
};


} // namespace

TEST(CEventThreads, ASetEventReleasesEveryWaitUntilReset)
{
  CEvent event(true);
  for (int timeout : {-1, 0, 200, -1})
  {
    const CTimedWait wait(event, timeout);
    EXPECT_TRUE(wait.result) << timeout;
    EXPECT_LT(wait.slept, 100) << timeout;
  }

  EXPECT_TRUE(event.Reset());
  const CTimedWait immediate(event, 0);
  EXPECT_TRUE(immediate.result); // a time-out is not reported
  EXPECT_LT(immediate.slept, 100);
  for (int round = 0; round < 2; ++round) // the time-out leaves it unset
  {
    const CTimedWait timedOut(event, 30);
    EXPECT_TRUE(timedOut.result);
    EXPECT_GE(timedOut.elapsed, 30);
  }

  EXPECT_TRUE(event.Set());
  EXPECT_LT(CTimedWait(event, -1).slept, 100);
}

TEST(CEventThreads, SetWakesEveryWaiter)
{
  CEvent event(false);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  // A timed waiter's time-out no stall of the test reaches: only the Set
  // releases it.
  constexpr int kHour = 3600000;
  for (int timeout : {-1, -1, -1, kHour})
    waiters.emplace_back([&event, &released, timeout] {
      EXPECT_TRUE(event.Wait(timeout));
      ++released;
    });

  EXPECT_TRUE(Tessel::Testing::WaitUntil([&] { return event.GetWaiterCount() == 4; }));
  EXPECT_EQ(released.load(), 0);
  EXPECT_TRUE(event.Set());
  EXPECT_TRUE(Tessel::Testing::WaitUntil([&] { return released.load() == 4; }, milliseconds(5000)));
  for (std::thread& waiter : waiters)
    waiter.join();
  EXPECT_EQ(event.GetWaiterCount(), 0);
}

TEST(CEventThreads, ASetFollowedAtOnceByResetStillReleasesTheWaiters)
{
  // The waiters cannot look at the state before the Reset: they must still
  // return, since a Set woke them.
  CEvent event(false);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 2; ++i)
    waiters.emplace_back([&] {
      event.Wait(-1);
      ++released;
    });
  // Both inside Wait; ASSERT would leave the threads unjoined.
  const bool waiting = Tessel::Testing::WaitUntil([&] { return event.GetWaiterCount() == 2; });
  EXPECT_TRUE(waiting);

  event.Set();
  event.Reset();
  const bool allReleased = Tessel::Testing::WaitUntil([&] { return released.load() == 2; }, milliseconds(3000));
  EXPECT_TRUE(allReleased);
  if (!allReleased)
    event.Set(); // free them to end the test
  for (std::thread& waiter : waiters)
    waiter.join();
}
