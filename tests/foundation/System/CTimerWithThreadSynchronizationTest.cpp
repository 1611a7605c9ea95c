/*
 * Drives a timer whose ticks arrive on one side and whose commands run on another: a hand-driven
 * clock calls the timer, the timer posts a request to a queued invoker, and the client's command
 * runs when that queue is drained. The tests count waiting requests and runs between those steps,
 * so nothing depends on real time or on a second thread.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "foundation/System/CTimerWithThreadSynchronization.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

using Tessel::Core::ICommand;
using Tessel::System::CTimerWithThreadSynchronization;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CQueuedInvoker;
using Tessel::Testing::CHandTimerProvider;

namespace {

struct Synchronized
{
  CHandTimerProvider clock;
  CQueuedInvoker target;
  // Declared last so that it is destroyed first, while the clock and the target it points to still
  // exist.
  CTimerWithThreadSynchronization timer{&clock, &target};

  void Ticks(int count)
  {
    for (int i = 0; i < count; ++i)
      clock.Tick();
  }
};

} // namespace

TEST(CTimerWithThreadSynchronization, TicksRunOnTheTargetOnly)
{
  Synchronized s;
  CFunctionCommand client;
  s.timer.AddTimer(20, &client);
  s.timer.AddTimer(30, &client); // the same timer, new period
  // A null command registers nothing, so the clock still holds one timer.
  s.timer.AddTimer(10, nullptr);
  ASSERT_EQ(s.clock.GetTimers().size(), 1u);
  EXPECT_EQ(s.clock.OnlyPeriod(), 30);

  s.Ticks(1);
  EXPECT_EQ(client.runs, 0);
  EXPECT_EQ(s.target.Drain(), 1);
  EXPECT_EQ(client.runs, 1);
  // Once the tick has run, the next one posts again.
  s.Ticks(1);
  EXPECT_EQ(s.target.Drain(), 1);
  EXPECT_EQ(client.runs, 2);
}

TEST(CTimerWithThreadSynchronization, ABlockedTargetDropsSixteenTicksInARow)
{
  Synchronized s;
  CFunctionCommand client;
  s.timer.AddTimer(10, &client);

  // The first tick posts; the next 16 find that post still waiting and are dropped, so 17 ticks
  // leave one request.
  s.Ticks(1 + 16);
  EXPECT_EQ(s.target.Queued(), 1);
  s.Ticks(1); // the 17th posts again
  EXPECT_EQ(s.target.Queued(), 2);
  s.Ticks(16);
  EXPECT_EQ(s.target.Queued(), 2);

  // A discarded tick is made good by the next post.
  s.target.Discard();
  // This one posts because it is the 17th since the last post, the 16 before it having been
  // dropped.
  s.Ticks(1);
  EXPECT_EQ(s.target.Drain(), 1);
  EXPECT_EQ(client.runs, 1);
}

TEST(CTimerWithThreadSynchronization, AWaitingTickOfARemovedTimerRunsNothing)
{
  Synchronized s;
  CFunctionCommand kept;
  std::atomic<int> deletions{0};
  int removedRuns = 0;
  ICommand* removed = new CFunctionCommand([&removedRuns] { ++removedRuns; }, &deletions);
  s.timer.AddTimer(10, &kept);
  s.timer.AddTimer(10, removed);
  s.Ticks(1);

  // The command is deleted at once, with its tick still queued, so that request must not reach it
  // afterwards.
  s.timer.RemoveTimer(removed, true);
  EXPECT_EQ(removed, nullptr);
  EXPECT_EQ(deletions.load(), 1);
  EXPECT_EQ(s.clock.GetTimers().size(), 1u);
  EXPECT_EQ(s.target.Drain(), 2);
  EXPECT_EQ(kept.runs, 1);
  EXPECT_EQ(removedRuns, 0);

  // Removing a stranger deletes it only when asked.
  ICommand* stranger = new CFunctionCommand({}, &deletions);
  s.timer.RemoveTimer(stranger, true);
  EXPECT_EQ(stranger, nullptr);
  EXPECT_EQ(deletions.load(), 2);
}

TEST(CTimerWithThreadSynchronization, DestructionUnregistersAndSilencesWaitingTicks)
{
  CHandTimerProvider clock;
  CQueuedInvoker target;
  CFunctionCommand first, second;
  {
    CTimerWithThreadSynchronization timer(&clock, &target);
    timer.AddTimer(10, &first);
    timer.AddTimer(20, &second);
    clock.Tick();
  }
  EXPECT_TRUE(clock.GetTimers().empty());
  // Both requests outlive the timer and are still drained; neither may run its command.
  EXPECT_EQ(target.Drain(), 2);
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 0);
}
