#include <gtest/gtest.h>

#include <thread>

#include "foundation/System/CPreciseCPUWatch.h"

using Tessel::System::CPreciseCPUWatch;

namespace {

// Returns once the clock has passed `ticks` beyond `from`.
void PassTicks(std::uint64_t ticks, std::uint64_t from)
{
  while (CPreciseCPUWatch::GetTicks() - from < ticks)
    std::this_thread::yield();
}

} // namespace

TEST(CPreciseCPUWatch, CountsWhileRunningAndResetsToAStoppedZero)
{
  CPreciseCPUWatch watch;
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.GetElapsedTicks(), 0u);

  watch.Start();
  const std::uint64_t afterStart = CPreciseCPUWatch::GetTicks();
  PassTicks(CPreciseCPUWatch::MillisecondsToTicks(2), afterStart);
  const std::uint64_t first = watch.GetElapsedTicks();
  EXPECT_GE(CPreciseCPUWatch::TicksToMilliseconds(first), 2.0);
  EXPECT_GT(watch.GetElapsedTicks(), first);

  watch.Reset();
  EXPECT_FALSE(watch.IsRunning());
  PassTicks(1, CPreciseCPUWatch::GetTicks());
  EXPECT_EQ(watch.GetElapsedTicks(), 0u);

  // Restarts from now, not from the first start: it counts no more than the
  // ticks since just before the restart, however long a stall between.
  const std::uint64_t beforeRestart = CPreciseCPUWatch::GetTicks();
  watch.Start();
  const std::uint64_t sinceRestart = watch.GetElapsedTicks();
  EXPECT_LE(sinceRestart, CPreciseCPUWatch::GetTicks() - beforeRestart);
}

TEST(CPreciseCPUWatch, MillisecondPeriodsInTicks)
{
  struct Case { int milliseconds; std::uint64_t ticks; };
  const Case cases[] = {{0, 0}, {-5, 0}, {3, 3000000}, {2147483647, 2147483647000000ull}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(CPreciseCPUWatch::MillisecondsToTicks(c.milliseconds), c.ticks) << c.milliseconds;
    if (c.milliseconds >= 0)
    {
      EXPECT_EQ(CPreciseCPUWatch::TicksToMilliseconds(c.ticks), c.milliseconds);
    }
  }
}
