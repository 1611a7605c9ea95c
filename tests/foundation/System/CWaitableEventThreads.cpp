#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "foundation/System/CWaitableEvent.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::System::CWaitableEvent;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

long long TimedWait(CWaitableEvent& event, int timeout, bool& result)
{
  const Clock::time_point start = Clock::now();
  result = event.Wait(timeout);
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// How long of a wait its thread slept, in milliseconds: a stalled thread
// does not lengthen it.
double SleepingWait(CWaitableEvent& event, int timeout, bool& result)
{
  return Tessel::Testing::SleptMilliseconds([&] { result = event.Wait(timeout); });
}


} // namespace

TEST(CWaitableEventThreads, ASetIsConsumedByOneWait)
{
  // However often it was set, one wait returns at once and clears it; the
  // next wait times out (and still returns true).
  struct Case { const char* name; bool initiallySet; int sets; int firstTimeout; };
  const Case cases[] = {
    {"built set", true, 0, -1},
    {"set once", false, 1, -1},
    {"set twice", false, 2, -1},
    {"set, timed wait", false, 1, 500},
    {"set, zero wait", false, 1, 0},
  };
  for (const Case& c : cases)
  {
    CWaitableEvent event(c.initiallySet);
    for (int i = 0; i < c.sets; ++i)
      EXPECT_TRUE(event.Set()) << c.name;
    bool result = false;
    EXPECT_LT(SleepingWait(event, c.firstTimeout, result), 100) << c.name;
    EXPECT_TRUE(result) << c.name;
    EXPECT_GE(TimedWait(event, 30, result), 30) << c.name;
    EXPECT_TRUE(result) << c.name;
  }
}

TEST(CWaitableEventThreads, AZeroWaitOnAnUnsetEventReturnsAtOnceAndLeavesItUnset)
{
  CWaitableEvent event(false);
  bool result = false;
  EXPECT_LT(SleepingWait(event, 0, result), 100);
  EXPECT_TRUE(result);
  EXPECT_GE(TimedWait(event, 20, result), 20);
}

TEST(CWaitableEventThreads, EachSetReleasesOneWaiter)
{
  CWaitableEvent event(false);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  // A timed waiter's time-out no stall of the test reaches: only a Set
  // releases it.
  constexpr int kHour = 3600000;
  for (int timeout : {-1, kHour})
    waiters.emplace_back([&event, &released, timeout] {
      EXPECT_TRUE(event.Wait(timeout));
      ++released;
    });
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(released.load(), 0);

  event.Set();
  EXPECT_TRUE(Tessel::Testing::WaitUntil([&] { return released.load() == 1; }, milliseconds(5000)));
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(released.load(), 1);

  event.Set();
  EXPECT_TRUE(Tessel::Testing::WaitUntil([&] { return released.load() == 2; }, milliseconds(5000)));
  for (std::thread& waiter : waiters)
    waiter.join();

  bool result = false; // both sets were consumed
  EXPECT_GE(TimedWait(event, 20, result), 20);
}
