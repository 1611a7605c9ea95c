#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CPolledMessageLoopThread.h"
#include "foundation/System/CPollClock.h"
#include "foundation/System/CTimerWithThreadSynchronization.h"
#include "foundation/System/ISkippableTick.h"
#include "foundation/System/TSkippableTickCommand.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::Core::ICommand;
using Tessel::System::CMessageLoop;
using Tessel::System::CPollClock;
using Tessel::System::CPolledMessageLoopThread;
using Tessel::System::CTimerWithThreadSynchronization;
using Tessel::System::TSkippableTickCommand;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::OnLoop;
using Tessel::Testing::WaitUntil;

namespace {

std::thread::id ThreadOfPollLoop(CMessageLoop& loop)
{
  std::thread::id id;
  OnLoop(loop, [&] { id = std::this_thread::get_id(); });
  return id;
}

// A poll whose work is flagged from any thread: counts the clock's
// questions (and the thread they came on) and its runs (and theirs).
struct CPoll
{
  void Run()
  {
    work = false;
    runThread = std::this_thread::get_id();
    ++runs;
  }
  bool Idle() const
  {
    askThread = std::this_thread::get_id();
    ++asked;
    return !work;
  }

  std::atomic<bool> work{false};
  mutable std::atomic<int> asked{0};
  std::atomic<int> runs{0};
  // Written by the thread that asks or runs, read once the counts say so.
  mutable std::atomic<std::thread::id> askThread{};
  std::atomic<std::thread::id> runThread{};
};

using CPollTick = TSkippableTickCommand<CPoll>;

} // namespace

// The plug-in's loop and a GUI-like loop poll through one clock: both are
// asked on the clock's one thread, neither loop is woken while idle, the
// clock itself sleeps once every poll is idle (no question while another
// loop's timer runs five of its periods), and work flagged from a third
// thread, with a wake, runs each poll on its own loop.
TEST(CPollClockThreads, PollsOfTwoLoopsShareTheClocksThreadWhichSleepsWhileIdleAndWakesForWork)
{
  CPolledMessageLoopThread plugIn;
  ASSERT_TRUE(plugIn.IsRunning());
  CMessageLoop gui;
  ASSERT_TRUE(gui.Start());
  CPollClock::CClaim claim;
  CPollClock* clock = claim.Acquire();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(clock->IsRunning());
  const std::thread::id plugInThread = ThreadOfPollLoop(plugIn);
  const std::thread::id guiThread = ThreadOfPollLoop(gui);

  CPoll instance, skin;
  CPollTick instanceTick(&instance, &CPoll::Run, &CPoll::Idle);
  CPollTick skinTick(&skin, &CPoll::Run, &CPoll::Idle);
  CTimerWithThreadSynchronization guiTicks(clock, &gui);
  OnLoop(plugIn, [&] { plugIn.GetTimerSerializer().AddTimer(10, &instanceTick); });
  OnLoop(gui, [&] { guiTicks.AddTimer(10, &skinTick); });

  ASSERT_TRUE(WaitUntil([&] { return instance.asked >= 1 && skin.asked >= 1 && clock->IsAsleep(); }));
  EXPECT_EQ(instance.runs, 0);
  EXPECT_EQ(skin.runs, 0);
  const std::thread::id clockThread = skin.askThread;
  EXPECT_EQ(instance.askThread.load(), clockThread);
  EXPECT_NE(clockThread, plugInThread);
  EXPECT_NE(clockThread, guiThread);

  // Asleep: five periods of another clock pass without a question.
  const int askedInstance = instance.asked, askedSkin = skin.asked;
  std::atomic<int> yardstick{0};
  CFunctionCommand measure([&] { ++yardstick; });
  gui.AddTimer(10, &measure);
  ASSERT_TRUE(WaitUntil([&] { return yardstick >= 5; }));
  ICommand* measured = &measure;
  gui.RemoveTimer(measured, false);
  EXPECT_EQ(instance.asked, askedInstance);
  EXPECT_EQ(skin.asked, askedSkin);
  EXPECT_TRUE(clock->IsAsleep());

  std::thread([&] {
    instance.work = true;
    skin.work = true;
    CPollClock::Wake();
  }).join();
  ASSERT_TRUE(WaitUntil([&] { return instance.runs == 1 && skin.runs == 1; }));
  EXPECT_EQ(instance.runThread.load(), plugInThread);
  EXPECT_EQ(skin.runThread.load(), guiThread);
  // Idle again, it sleeps again.
  ASSERT_TRUE(WaitUntil([&] { return clock->IsAsleep(); }));

  // Removed, a poll is no longer asked; the other one still is.
  OnLoop(gui, [&] {
    ICommand* command = &skinTick;
    guiTicks.RemoveTimer(command, false);
  });
  const int last = skin.asked;
  std::thread([&] {
    instance.work = true;
    CPollClock::Wake();
  }).join();
  ASSERT_TRUE(WaitUntil([&] { return instance.runs == 2; }));
  EXPECT_EQ(skin.asked, last);
  OnLoop(plugIn, [&] {
    ICommand* command = &instanceTick;
    plugIn.GetTimerSerializer().RemoveTimer(command, false);
  });
}

// Work flagged, with its wake, from another thread just after the clock's
// last question before sleeping (IsIdle) found every poll idle: the wake is
// not lost, though it comes before the sleep and no second one follows.
TEST(CPollClockThreads, AWakeBetweenTheClocksLastQuestionAndItsSleepIsNotLost)
{
  class CLatePoll : public virtual Tessel::System::ISkippableTick
  {
  public:
    void Execute() override
    {
      if (work.exchange(false))
        served = flagged.load();
    }
    bool SkipTick() override { return !work; }
    bool IsIdle() override
    {
      const bool idle = !work;
      if (idle && late.exchange(false))
        std::thread([this] {
          ++flagged; // before the work: a run that takes the work sees it counted
          work = true;
          CPollClock::Wake();
        }).join();
      return idle;
    }

    std::atomic<bool> work{false};
    std::atomic<bool> late{false};
    // The works flagged, and the last of them a run took.
    std::atomic<int> flagged{0};
    std::atomic<int> served{0};
  };

  CMessageLoop target;
  ASSERT_TRUE(target.Start());
  CPollClock clock;
  ASSERT_TRUE(clock.IsRunning());
  CLatePoll tick;
  CTimerWithThreadSynchronization ticks(&clock, &target);
  OnLoop(target, [&] { ticks.AddTimer(10, &tick); });
  for (int round = 1; round <= 5; ++round)
  {
    SCOPED_TRACE(round);
    tick.late = true;
    // Asleep, the clock asks again after a wake and a period.
    CPollClock::Wake();
    // The work flagged at the clock's question runs. Counted as works, not
    // runs: a target that let the tick wait 16 periods runs it once more (the
    // clock posts it again), with no work or another round's.
    ASSERT_TRUE(WaitUntil([&] { return tick.served == round; }));
  }
  OnLoop(target, [&] {
    ICommand* command = &tick;
    ticks.RemoveTimer(command, false);
  });
}

// A command added again keeps one timer at its new period rather than
// running twice per tick; a command may remove itself from within its run.
TEST(CPollClockThreads, ACommandAddedAgainRunsOnceAndMayRemoveItselfWhileRunning)
{
  CPollClock clock;
  ASSERT_TRUE(clock.IsRunning());
  std::atomic<int> reference{0}, twice{0};
  CFunctionCommand referenceTick([&] { ++reference; });
  CFunctionCommand twiceTick([&] { ++twice; });
  clock.AddTimer(10, &referenceTick);
  // Both run at each tick from twiceTick's registration to its removal, and
  // reference is read on either side of each: the clock ticks on meanwhile.
  const int beforeAdding = reference;
  clock.AddTimer(10, &twiceTick);
  clock.AddTimer(10, &twiceTick);
  const int afterAdding = reference;
  ASSERT_TRUE(WaitUntil([&] { return reference >= afterAdding + 10; }));
  ICommand* command = &twiceTick;
  const int beforeRemoving = reference;
  clock.RemoveTimer(command, false);
  const int afterRemoving = reference;
  EXPECT_EQ(command, &twiceTick);
  EXPECT_LE(twice, afterRemoving - beforeAdding + 1);
  EXPECT_GE(twice, beforeRemoving - afterAdding - 1);

  std::atomic<int> selfRuns{0};
  ICommand* self = nullptr;
  CFunctionCommand leaving([&] {
    ++selfRuns;
    clock.RemoveTimer(self, false);
  });
  self = &leaving;
  clock.AddTimer(10, &leaving);
  ASSERT_TRUE(WaitUntil([&] { return selfRuns >= 1; }));
  const int at = reference;
  ASSERT_TRUE(WaitUntil([&] { return reference >= at + 5; }));
  EXPECT_EQ(selfRuns, 1);
  command = &referenceTick;
  clock.RemoveTimer(command, false);
}
