#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Core/ICommand.h"
#include "foundation/System/CEvent.h"
#include "foundation/System/CMessageLoop.h"
#include "tests/foundation/System/CImpossibleThreadStacks.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::Core::ICommand;
using Tessel::System::CEvent;
using Tessel::System::CMessageLoop;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::WaitUntil;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// Ends the program when a test hangs (a deadlock), instead of waiting for the
// test runner's time-out.
class CWatchdog
{
public:
  explicit CWatchdog(const char* what, milliseconds limit = milliseconds(20000))
    : m_thread([this, what, limit] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_done.wait_for(lock, limit, [this] { return m_disarmed; }))
        {
          std::fprintf(stderr, "Hung: %s\n", what);
          std::abort();
        }
      })
  {
  }
  ~CWatchdog()
  {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_disarmed = true;
    }
    m_done.notify_one();
    m_thread.join();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_disarmed = false;
  std::thread m_thread;
};

// Waits until every command posted so far has run.
void Drain(CMessageLoop& loop)
{
  ASSERT_TRUE(loop.InvokeAndWait(new CFunctionCommand([] {}), true));
}

} // namespace

TEST(CMessageLoopThreads, PostedCommandsRunInOrderOnTheLoopThread)
{
  CWatchdog watchdog("posted commands");
  CMessageLoop loop;
  std::string early; // written on the loop thread only
  std::thread::id loopThread;
  int timerRunsBeforeTheEarlyCommands = -1;
  std::atomic<int> timerRuns{0};
  CFunctionCommand timer([&] { ++timerRuns; });

  // Posted before Start, with a timer due at once: the commands run first.
  loop.AddTimer(0, &timer);
  for (char name : std::string("abc"))
    loop.InvokeAsync(new CFunctionCommand([&, name] {
                       if (early.empty())
                         loopThread = std::this_thread::get_id();
                       early += name;
                       if (name == 'c')
                         timerRunsBeforeTheEarlyCommands = timerRuns.load();
                     }),
                     true);
  EXPECT_FALSE(loop.IsRunning());
  ASSERT_TRUE(loop.Start());
  EXPECT_TRUE(loop.IsRunning());

  constexpr int kThreads = 4;
  constexpr int kCommands = 200;
  std::vector<std::vector<int>> received(kThreads); // loop thread only
  bool allOnTheLoopThread = true;
  std::vector<std::vector<std::unique_ptr<ICommand>>> unowned(kThreads);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kCommands; ++i)
      {
        CFunctionCommand* command = new CFunctionCommand([&, t, i] {
          received[t].push_back(i);
          allOnTheLoopThread = allOnTheLoopThread && std::this_thread::get_id() == loopThread;
        });
        const bool owned = i % 2 == 0;
        if (!owned)
          unowned[t].emplace_back(command);
        EXPECT_TRUE(loop.InvokeAsync(command, owned));
      }
    });
  for (std::thread& poster : posters)
    poster.join();
  Drain(loop);

  EXPECT_EQ(early, "abc");
  EXPECT_NE(loopThread, std::this_thread::get_id());
  EXPECT_EQ(timerRunsBeforeTheEarlyCommands, 0);
  EXPECT_TRUE(allOnTheLoopThread);
  for (int t = 0; t < kThreads; ++t)
  {
    ASSERT_EQ(received[t].size(), static_cast<size_t>(kCommands)) << t;
    for (int i = 0; i < kCommands; ++i)
      ASSERT_EQ(received[t][i], i) << t;
  }
  EXPECT_TRUE(WaitUntil([&] { return timerRuns.load() > 0; }));
  ICommand* timerCommand = &timer;
  loop.RemoveTimer(timerCommand, false);
}

TEST(CMessageLoopThreads, InvokeAndWaitReturnsOnceItsCommandRanAndWasDeleted)
{
  CWatchdog watchdog("invoke and wait");
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());

  // Behind a slow command, from several threads at once.
  std::string log; // loop thread, then read after the waits
  loop.InvokeAsync(new CFunctionCommand([&] {
                     std::this_thread::sleep_for(milliseconds(10));
                     log += "slow;";
                   }),
                   true);
  std::atomic<int> deletions{0};
  int runs = 0; // plain: the waits must order it
  std::vector<std::thread> callers;
  for (int t = 0; t < 3; ++t)
    callers.emplace_back([&] {
      for (int i = 0; i < 50; ++i)
      {
        const int before = deletions.load();
        bool ran = false;
        EXPECT_TRUE(loop.InvokeAndWait(new CFunctionCommand(
                                         [&] {
                                           ++runs;
                                           ran = true;
                                         },
                                         &deletions),
                                       true));
        EXPECT_TRUE(ran);
        EXPECT_GT(deletions.load(), before); // its own deletion at least
      }
    });
  for (std::thread& caller : callers)
    caller.join();
  loop.InvokeAndWait(new CFunctionCommand([&] { log += "last"; }), true);

  EXPECT_EQ(runs, 150);
  EXPECT_EQ(deletions.load(), 150);
  EXPECT_EQ(log, "slow;last");

  CFunctionCommand kept([&] { log += ";kept"; });
  EXPECT_TRUE(loop.InvokeAndWait(&kept, false)); // not owned: not deleted
  EXPECT_EQ(log, "slow;last;kept");
  EXPECT_FALSE(loop.InvokeAndWait(nullptr, true));
  EXPECT_FALSE(loop.InvokeAsync(nullptr, true));
}

TEST(CMessageLoopThreads, InvokeAndWaitOnTheLoopThreadRunsAheadOfTheQueue)
{
  CWatchdog watchdog("nested invoke");
  CMessageLoop loop;
  std::string log;
  std::atomic<int> deletions{0};
  bool innerResult = false;
  int deletionsAfterInner = -1;
  loop.InvokeAsync(new CFunctionCommand([&] {
                     log += 'A';
                     innerResult = loop.InvokeAndWait(new CFunctionCommand([&] { log += 'C'; }, &deletions), true);
                     deletionsAfterInner = deletions.load();
                     log += 'a';
                   }),
                   true);
  loop.InvokeAsync(new CFunctionCommand([&] { log += 'B'; }), true);
  ASSERT_TRUE(loop.Start());
  Drain(loop);

  EXPECT_EQ(log, "ACaB");
  EXPECT_TRUE(innerResult);
  EXPECT_EQ(deletionsAfterInner, 1);
}

TEST(CMessageLoopThreads, ATimerRunsEveryPeriodOnTheLoopThreadUntilRemoved)
{
  CWatchdog watchdog("periodic timer");
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::thread::id loopThread;
  loop.InvokeAndWait(new CFunctionCommand([&] { loopThread = std::this_thread::get_id(); }), true);

  constexpr int kPeriod = 3;
  std::vector<Clock::time_point> runs; // loop thread only while registered
  std::atomic<int> count{0};
  bool allOnTheLoopThread = true;
  CFunctionCommand timer([&] {
    runs.push_back(Clock::now());
    allOnTheLoopThread = allOnTheLoopThread && std::this_thread::get_id() == loopThread;
    ++count;
  });
  ICommand* command = &timer;
  const Clock::time_point added = Clock::now();
  loop.AddTimer(kPeriod, command);
  ASSERT_TRUE(WaitUntil([&] { return count.load() >= 6; }));
  loop.RemoveTimer(command, false);
  EXPECT_EQ(command, &timer); // not deleted, pointer kept
  const int afterRemoval = count.load();
  // Several periods pass, told by a timer of the same period, not the clock.
  std::atomic<int> referenceRuns{0};
  CFunctionCommand reference([&] { ++referenceRuns; });
  ICommand* referenceCommand = &reference;
  loop.AddTimer(kPeriod, referenceCommand);
  ASSERT_TRUE(WaitUntil([&] { return referenceRuns.load() >= 4; }));
  loop.RemoveTimer(referenceCommand, false);
  EXPECT_EQ(count.load(), afterRemoval);

  EXPECT_TRUE(allOnTheLoopThread);
  ASSERT_EQ(runs.size(), static_cast<size_t>(afterRemoval));
  // Each run starts at least one period after the start of the one before,
  // the first one period after AddTimer: never early, never catching up.
  for (size_t i = 0; i < runs.size(); ++i)
    EXPECT_GE(runs[i] - added, milliseconds(kPeriod) * static_cast<int>(i + 1)) << i;
}

TEST(CMessageLoopThreads, PeriodsMissedWhileTheLoopIsBusyAreNotMadeUp)
{
  CWatchdog watchdog("missed periods");
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  constexpr int kPeriod = 3;
  std::vector<Clock::time_point> runs; // loop thread only while registered
  std::atomic<int> count{0};
  CFunctionCommand timer([&] {
    runs.push_back(Clock::now());
    ++count;
  });
  ICommand* command = &timer;
  loop.AddTimer(kPeriod, command);
  ASSERT_TRUE(WaitUntil([&] { return count.load() >= 1; }));

  Clock::time_point busyEnd;
  std::atomic<int> countAfterBusy{-1};
  loop.InvokeAsync(new CFunctionCommand([&] {
                     std::this_thread::sleep_for(milliseconds(8 * kPeriod));
                     busyEnd = Clock::now();
                     countAfterBusy = count.load();
                   }),
                   true);
  ASSERT_TRUE(WaitUntil([&] { return countAfterBusy.load() >= 0 && count.load() >= countAfterBusy.load() + 3; }));
  loop.RemoveTimer(command, false);

  // A run starts after the busy command ended and a period after the start
  // of the run before it: one run at most in the first period after.
  int runsInFirstPeriod = 0;
  for (const Clock::time_point& run : runs)
    if (run >= busyEnd && run < busyEnd + milliseconds(kPeriod))
      ++runsInFirstPeriod;
  EXPECT_LE(runsInFirstPeriod, 1);
}

TEST(CMessageLoopThreads, AddingARegisteredTimerAgainOnlyChangesItsPeriod)
{
  CWatchdog watchdog("re-added timer");
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::atomic<int> count{0};
  CFunctionCommand timer([&] { ++count; });
  ICommand* command = &timer;

  loop.AddTimer(60000, command);
  loop.AddTimer(2, command);
  ASSERT_TRUE(WaitUntil([&] { return count.load() >= 3; }));

  loop.RemoveTimer(command, false); // one removal ends it: a single timer
  const int afterRemoval = count.load();
  std::atomic<int> referenceRuns{0};
  CFunctionCommand reference([&] { ++referenceRuns; });
  ICommand* referenceCommand = &reference;
  loop.AddTimer(2, referenceCommand);
  ASSERT_TRUE(WaitUntil([&] { return referenceRuns.load() >= 5; }));
  loop.RemoveTimer(referenceCommand, false);
  EXPECT_EQ(count.load(), afterRemoval);
}

TEST(CMessageLoopThreads, RemoveTimerOfAnUnregisteredCommandOnlyDeletes)
{
  CMessageLoop loop;
  std::atomic<int> deletions{0};
  ICommand* command = new CFunctionCommand([] {}, &deletions);
  loop.RemoveTimer(command, false);
  EXPECT_NE(command, nullptr);
  EXPECT_EQ(deletions.load(), 0);
  loop.RemoveTimer(command, true);
  EXPECT_EQ(command, nullptr);
  EXPECT_EQ(deletions.load(), 1);
  loop.RemoveTimer(command, true); // null: nothing to delete
}

namespace {

// A timer that, on its first run, removes the target timer (possibly
// itself) and may delete its command.
class CRemovingTimer : public virtual ICommand
{
public:
  CRemovingTimer(CMessageLoop& loop, ICommand*& target, bool deleteTarget, std::atomic<int>& runs,
                 std::atomic<int>& deletions)
    : m_loop(loop), m_target(target), m_deleteTarget(deleteTarget), m_runs(runs), m_deletions(deletions)
  {
  }
  ~CRemovingTimer() override { ++m_deletions; }

  void Execute() override
  {
    if (++m_runs > 1)
      return;
    // Nothing of this object is touched after the call: it may delete it.
    CMessageLoop& loop = m_loop;
    ICommand*& target = m_target;
    loop.RemoveTimer(target, m_deleteTarget);
  }

private:
  CMessageLoop& m_loop;
  ICommand*& m_target;
  bool m_deleteTarget;
  std::atomic<int>& m_runs;
  std::atomic<int>& m_deletions;
};

} // namespace

TEST(CMessageLoopThreads, ATimerMayRemoveItselfOrAnotherFromItsCommand)
{
  CWatchdog watchdog("timer removing timers");
  struct Case { const char* name; bool itself; bool deleteTarget; };
  const Case cases[] = {
    {"itself, kept", true, false},
    {"itself, deleted", true, true},
    {"another, kept", false, false},
    {"another, deleted", false, true},
  };
  for (const Case& c : cases)
  {
    CMessageLoop loop;
    std::atomic<int> removerRuns{0}, removerDeletions{0}, otherRuns{0}, otherDeletions{0};
    ICommand* other = new CFunctionCommand([&] { ++otherRuns; }, &otherDeletions);
    ICommand* remover = nullptr;
    ICommand*& target = c.itself ? remover : other;
    remover = new CRemovingTimer(loop, target, c.deleteTarget, removerRuns, removerDeletions);
    ICommand* const removerAtStart = remover;
    ICommand* const otherAtStart = other;
    loop.AddTimer(1, remover);
    loop.AddTimer(1, other);
    ASSERT_TRUE(loop.Start());

    ASSERT_TRUE(WaitUntil([&] { return removerRuns.load() >= 1; })) << c.name;
    Drain(loop);
    const int otherRunsAfterRemoval = otherRuns.load();
    // The timer left goes on; two runs of it give the removed one, due as
    // often, the time to run if it still could.
    std::atomic<int>& leftRuns = c.itself ? otherRuns : removerRuns;
    const int leftRunsAfterRemoval = leftRuns.load();
    EXPECT_TRUE(WaitUntil([&] { return leftRuns.load() >= leftRunsAfterRemoval + 2; })) << c.name;
    Drain(loop);

    EXPECT_EQ(target, c.deleteTarget ? nullptr : (c.itself ? removerAtStart : otherAtStart)) << c.name;
    if (c.itself)
    {
      EXPECT_EQ(removerRuns.load(), 1) << c.name;
      EXPECT_EQ(removerDeletions.load(), c.deleteTarget ? 1 : 0) << c.name;
    }
    else
    {
      EXPECT_EQ(otherRuns.load(), otherRunsAfterRemoval) << c.name;
      EXPECT_EQ(otherDeletions.load(), c.deleteTarget ? 1 : 0) << c.name;
    }

    loop.Stop();
    ICommand* left = c.itself ? other : remover;
    loop.RemoveTimer(left, true);
    if (!c.deleteTarget)
      delete target;
  }
}

TEST(CMessageLoopThreads, RemovingOrChangingATimerWaitsForItsRunInProgress)
{
  CWatchdog watchdog("waiting for a run");
  for (bool remove : {true, false})
  {
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<bool> inside{false};
    bool done = false; // plain: the wait must order it
    std::atomic<int> deletions{0};
    ICommand* command = new CFunctionCommand(
      [&] {
        if (inside.exchange(true))
          return;
        std::this_thread::sleep_for(milliseconds(20));
        done = true;
      },
      &deletions);
    loop.AddTimer(1, command);
    ASSERT_TRUE(WaitUntil([&] { return inside.load(); }));

    if (remove)
    {
      loop.RemoveTimer(command, true); // the loop must not touch it afterwards
      EXPECT_TRUE(done);
      EXPECT_EQ(deletions.load(), 1);
      EXPECT_EQ(command, nullptr);
    }
    else
    {
      loop.AddTimer(60000, command);
      EXPECT_TRUE(done);
      loop.RemoveTimer(command, true);
    }
  }
}

TEST(CMessageLoopThreads, TimersAddedAndRemovedFromManyThreadsWhileTheyRun)
{
  // Period 0: due at every pass, so removals race with runs all the time.
  // Every removed command is deleted at once; the loop must never use it.
  // The churn goes on until timers have run while it did: on a loaded
  // machine the loop thread may get no processor during the 50 ms that a
  // fixed number of rounds takes, and then no timer runs at all.
  CWatchdog watchdog("timer churn");
  constexpr int kRunsWanted = 20;
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::atomic<int> runs{0};
  class CProbe : public virtual ICommand
  {
  public:
    explicit CProbe(std::atomic<int>& runs) : m_runs(runs) {}
    void Execute() override { m_runs += m_step; }

  private:
    std::atomic<int>& m_runs;
    int m_step = 1;
  };

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300 || runs.load() < kRunsWanted; ++i)
      {
        ICommand* command = new CProbe(runs);
        loop.AddTimer((i + t) % 2, command);
        if (i % 3 == 0)
          loop.AddTimer(0, command);
        if (i % 5 == 0)
          std::this_thread::yield();
        loop.RemoveTimer(command, true);
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  Drain(loop);
  EXPECT_GE(runs.load(), kRunsWanted);
}

TEST(CMessageLoopThreads, ATimerChangingItselfWhileAnotherThreadDoesDoesNotDeadlock)
{
  CWatchdog watchdog("timer lock order");
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::atomic<int> runs{0};
  ICommand* timer = nullptr;
  timer = new CFunctionCommand([&] {
    ++runs;
    // Some work first, so that the other thread often comes in meanwhile.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    // From its own run, on the loop thread; both threads end with an add,
    // so the timer stays registered.
    ICommand* self = timer;
    loop.RemoveTimer(self, false);
    loop.AddTimer(0, self);
  });
  loop.AddTimer(0, timer);
  for (int i = 0; i < 100; ++i)
  {
    const int before = runs.load();
    ASSERT_TRUE(WaitUntil([&] { return runs.load() != before; })); // most often inside a run
    ICommand* command = timer;
    loop.RemoveTimer(command, false);
    loop.AddTimer(i % 2, command);
  }
  loop.Stop();
  loop.RemoveTimer(timer, true);
}

TEST(CMessageLoopThreads, StopFromACommandLeavesTheRestQueuedForTheNextStart)
{
  CWatchdog watchdog("stop from a command");
  for (int round = 0; round < 20; ++round) // Start must not miss its loop's start however soon it stops
  {
    CMessageLoop loop;
    std::string log;
    std::atomic<bool> stopReturned{false};
    loop.InvokeAsync(new CFunctionCommand([&] {
                       log += 'A';
                       loop.Stop();
                       stopReturned = true;
                       log += 'a';
                     }),
                     true);
    loop.InvokeAsync(new CFunctionCommand([&] { log += 'B'; }), true);
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(WaitUntil([&] { return !loop.IsRunning(); }));
    EXPECT_TRUE(stopReturned.load());
    EXPECT_EQ(log, "Aa");

    ASSERT_TRUE(loop.Start()); // reclaims the ended thread and runs the rest
    Drain(loop);
    EXPECT_EQ(log, "AaB");
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
  }
}

TEST(CMessageLoopThreads, StopAndStartFromACommandKeepTheLoopRunning)
{
  CWatchdog watchdog("stop then start from a command");
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  std::string log;
  loop.InvokeAsync(new CFunctionCommand([&] {
                     loop.Stop();
                     EXPECT_TRUE(loop.Start());
                     log += 'A';
                   }),
                   true);
  loop.InvokeAsync(new CFunctionCommand([&] { log += 'B'; }), true);
  Drain(loop);
  EXPECT_EQ(log, "AB");
  EXPECT_TRUE(loop.IsRunning());
  EXPECT_TRUE(loop.Start()); // already running: nothing changes
}

TEST(CMessageLoopThreads, DestructionDiscardsWhatIsStillQueued)
{
  CWatchdog watchdog("destruction with pending commands");
  std::atomic<int> runs{0}, deletions{0}, timerRuns{0};
  CFunctionCommand unowned([&] { ++runs; }, &deletions);
  CFunctionCommand timer([&] { ++timerRuns; }, &deletions);
  bool waitResult = true;
  std::thread waiter;
  {
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    loop.Stop(); // stopped: everything below stays queued
    loop.AddTimer(1, &timer);
    loop.InvokeAsync(new CFunctionCommand([&] { ++runs; }, &deletions), true);
    loop.InvokeAsync(&unowned, false);
    EXPECT_EQ(loop.GetQueuedCount(), 2); // timers are not queued commands
    waiter = std::thread([&] {
      waitResult = loop.InvokeAndWait(new CFunctionCommand([&] { ++runs; }, &deletions), true);
    });
    ASSERT_TRUE(WaitUntil([&] { return loop.GetQueuedCount() == 3; })); // its command queued
  }
  waiter.join(); // released by the destruction

  EXPECT_FALSE(waitResult);
  EXPECT_EQ(runs.load(), 0);
  EXPECT_EQ(timerRuns.load(), 0);
  EXPECT_EQ(deletions.load(), 2); // the two owned ones only
}

TEST(CMessageLoopThreads, ACommandMayDestroyItsOwnLoop)
{
  CWatchdog watchdog("loop destroyed by its command");
  std::atomic<int> runs{0}, deletions{0};
  CEvent destroyed(false);
  CEvent ownerDone(false);
  CMessageLoop* loop = new CMessageLoop;
  std::atomic<int> timerRuns{0};
  CFunctionCommand timer([&] { ++timerRuns; });
  loop->AddTimer(0, &timer);
  loop->InvokeAsync(new CFunctionCommand(
                      [&] {
                        ownerDone.Wait(-1); // the owner no longer uses the loop
                        delete loop;
                        destroyed.Set();
                      },
                      &deletions),
                    true);
  loop->InvokeAsync(new CFunctionCommand([&] { ++runs; }, &deletions), true);
  ASSERT_TRUE(loop->Start());
  ownerDone.Set();
  destroyed.Wait(-1);
  // The queued command was discarded, the destroying one deleted once it
  // returned, and the loop thread leaves touching nothing of the loop. Once
  // deleted, the queued command can no longer run.
  EXPECT_TRUE(WaitUntil([&] { return deletions.load() == 2; }));
  EXPECT_EQ(runs.load(), 0);
}

namespace {

// Runs rounds of poster(loop) (as many as 20 s allow, at least one), each
// on a new started loop with a timer due at every pass. The loop thread and
// the poster share one CPU, the poster at the lowest priority (nice 19, on a
// thread of its own each round: a raised nice value cannot be lowered again
// without privilege): the loop, always busy, takes the CPU whenever it can,
// so it often blocks on the queue lock that the poster holds and runs the
// moment the poster releases it, ahead of the rest of the poster's call. Not
// idle scheduling: an idle-priority thread gets no CPU at all while other
// processes keep that CPU busy. The poster hands its loop to a command that
// destroys it, and returns once it is gone.
void RunPosterRoundsSharingTheLoopCpu(int rounds, const std::function<void(CMessageLoop*&)>& poster)
{
  std::thread thread([&] {
    // The CPU the scheduler gave this thread (the least busy one it saw),
    // not a fixed one that every copy of the test would crowd onto.
    const int cpu = sched_getcpu();
    ASSERT_GE(cpu, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    // The loop and poster threads inherit it.
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    CFunctionCommand timer([] {});
    // On a crowded CPU a round takes longer: fewer of them then, not a hang.
    const auto end = std::chrono::steady_clock::now() + milliseconds(20000);
    for (int round = 0; round < rounds && (round == 0 || std::chrono::steady_clock::now() < end); ++round)
    {
      CMessageLoop* loop = new CMessageLoop;
      loop->AddTimer(0, &timer);
      ASSERT_TRUE(loop->Start());
      std::thread posting([&] {
        EXPECT_EQ(setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19), 0);
        poster(loop);
      });
      posting.join();
    }
  });
  thread.join();
}

} // namespace

// A command may destroy its loop, and its poster may still be inside
// InvokeAsync then (or InvokeAndWait, which posts the same way): the call
// must touch nothing of the loop once the command can run. Each command
// destroys the loop only while its poster is still inside the call that
// posted it.
TEST(CMessageLoopThreads, APosterStillInsideInvokeAsyncSurvivesItsCommandDestroyingTheLoop)
{
  CWatchdog watchdog("poster inside InvokeAsync", milliseconds(120000));
  constexpr int kPostsPerRound = 20000;
  constexpr int kClaimed = -2;
  RunPosterRoundsSharingTheLoopCpu(20, [&](CMessageLoop*& loop) {
    CEvent destroyed(false);
    std::atomic<int> inside{-1}; // the post in progress
    bool claimed = false;
    for (int j = 0; j < kPostsPerRound && !claimed; ++j)
    {
      inside = j;
      loop->InvokeAsync(new CFunctionCommand([&, j] {
                          int expected = j;
                          if (inside.compare_exchange_strong(expected, kClaimed))
                          {
                            delete loop;
                            destroyed.Set();
                          }
                        }),
                        true);
      int expected = j;
      claimed = !inside.compare_exchange_strong(expected, -1);
    }
    if (!claimed)
      loop->InvokeAsync(new CFunctionCommand([&] {
                          delete loop;
                          destroyed.Set();
                        }),
                        true);
    destroyed.Wait(-1);
  });
}

TEST(CMessageLoopThreads, StartReportsThatItsThreadCannotBeCreated)
{
  CWatchdog watchdog("thread creation failure");
  CMessageLoop loop;
  {
    Tessel::Testing::CImpossibleThreadStacks impossible;
    EXPECT_FALSE(loop.Start());
  }
  EXPECT_FALSE(loop.IsRunning());
  loop.Stop(); // nothing to stop or join

  ASSERT_TRUE(loop.Start());
  bool ran = false;
  EXPECT_TRUE(loop.InvokeAndWait(new CFunctionCommand([&] { ran = true; }), true));
  EXPECT_TRUE(ran);
}
