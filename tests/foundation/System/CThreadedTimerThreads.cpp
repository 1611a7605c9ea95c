#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CThreadedTimer.h"
#include "foundation/System/ISkippableTick.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::Core::ICommand;
using Tessel::System::CMessageLoop;
using Tessel::System::CThreadedTimer;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::WaitUntil;
using std::chrono::milliseconds;

namespace {

// A loop playing the GUI thread, which owns the threaded timer.
struct Gui
{
  Gui()
  {
    EXPECT_TRUE(loop.Start());
    On([this] { thread = std::this_thread::get_id(); });
  }

  template <typename Function>
  void On(Function function)
  {
    EXPECT_TRUE(loop.InvokeAndWait(new CFunctionCommand(function), true));
  }

  CMessageLoop loop;
  std::thread::id thread;
};

// Counts the clock's ticks on the clock's thread: asked before each of its
// ticks would be posted, it drops every one, so none waits on the target.
struct CTickCounter : public virtual Tessel::System::ISkippableTick
{
  void Execute() override {}
  bool SkipTick() override
  {
    ++ticks;
    return true;
  }
  bool IsIdle() override { return true; }

  std::atomic<int> ticks{0};
};

} // namespace

TEST(CThreadedTimerThreads, TicksReachTheTargetThreadWhileEnabled)
{
  Gui gui;
  CThreadedTimer timer(&gui.loop, false);
  EXPECT_FALSE(timer.IsEnabled());
  std::atomic<int> changes{0};
  CFunctionCommand changed([&] { ++changes; });
  timer.GetEnabledChangedEvent().AddListener(&changed);

  std::atomic<int> runs{0};
  bool onTheGuiThread = true; // GUI thread only
  CFunctionCommand client([&] {
    onTheGuiThread = onTheGuiThread && std::this_thread::get_id() == gui.thread;
    ++runs;
  });
  CTickCounter clock;
  gui.On([&] {
    timer.AddTimer(2, &client);
    timer.AddTimer(2, &clock);
  });
  std::this_thread::sleep_for(milliseconds(10)); // a stopped clock gives nothing to wait for
  EXPECT_EQ(runs.load(), 0);

  gui.On([&] { timer.SetEnabled(true); });
  EXPECT_TRUE(timer.IsEnabled());
  EXPECT_TRUE(WaitUntil([&] { return runs >= 3; }));

  gui.On([&] { timer.SetEnabled(false); });
  gui.On([] {}); // a tick posted before the stop has run
  const int stopped = runs;
  std::this_thread::sleep_for(milliseconds(10));
  gui.On([] {});
  EXPECT_EQ(runs.load(), stopped);

  gui.On([&] { timer.SetEnabled(true); });
  EXPECT_TRUE(WaitUntil([&] { return runs > stopped; }));
  gui.On([&] {
    ICommand* command = &client;
    timer.RemoveTimer(command, false);
  });
  gui.On([] {});
  const int removed = runs;
  // The clock ticks on: five more ticks of its own leave the client out.
  const int ticked = clock.ticks;
  EXPECT_TRUE(WaitUntil([&] { return clock.ticks >= ticked + 5; }));
  gui.On([] {});
  EXPECT_EQ(runs.load(), removed);

  gui.On([&] { timer.SetEnabled(false); });
  EXPECT_EQ(changes.load(), 4);
  gui.On([&] { EXPECT_TRUE(onTheGuiThread); });
}

TEST(CThreadedTimerThreads, ABlockedTargetGetsNoPileOfTicks)
{
  Gui gui;
  CThreadedTimer timer(&gui.loop, true);
  std::atomic<int> runs{0};
  CFunctionCommand client([&] { ++runs; });
  CTickCounter clock;
  gui.On([&] {
    timer.AddTimer(1, &client);
    timer.AddTimer(1, &clock);
  });
  ASSERT_TRUE(WaitUntil([&] { return runs >= 1; }));
  // Stopped, and every tick it posted run: the clock starts again with no
  // tick of the client waiting.
  gui.On([&] { timer.SetEnabled(false); });
  gui.On([] {});

  // Blocks the GUI thread from the clock's start until the clock has ticked
  // 60 times, however long that takes, then counts the client's ticks that
  // were waiting for it (queued behind the blocker, ahead of the counter).
  std::atomic<int> waiting{-1};
  std::atomic<long long> blockedMilliseconds{-1};
  gui.loop.InvokeAsync(new CFunctionCommand([&] {
                         const int before = runs;
                         const int ticked = clock.ticks;
                         const auto start = std::chrono::steady_clock::now();
                         timer.SetEnabled(true);
                         EXPECT_TRUE(WaitUntil([&] { return clock.ticks >= ticked + 60; }));
                         gui.loop.InvokeAsync(new CFunctionCommand([&, before] { waiting = runs - before; }), true);
                         blockedMilliseconds =
                           std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start).count();
                       }),
                       true);
  ASSERT_TRUE(WaitUntil([&] { return waiting >= 0; }));
  EXPECT_GE(waiting.load(), 1);
  // The client's first tick in the block is posted; of the next, only every
  // 17th (16 dropped in a row). Its ticks, all within the blocked span, start
  // a period (1 ms) apart at least: 1 + span / 17 posted at most.
  EXPECT_LE(waiting.load(), 1 + blockedMilliseconds / 17) << blockedMilliseconds << " ms blocked";

  gui.On([&] { timer.SetEnabled(false); });
  gui.On([] {}); // a tick posted before the stop has run while client lives
}

TEST(CThreadedTimerThreads, DestroyingAnEnabledTimerSilencesItsTicks)
{
  Gui gui;
  CThreadedTimer* timer = new CThreadedTimer(&gui.loop, true);
  std::atomic<int> runs{0};
  CFunctionCommand client([&] { ++runs; });
  gui.On([&] { timer->AddTimer(1, &client); });
  ASSERT_TRUE(WaitUntil([&] { return runs >= 2; }));

  int atDestruction = -1;
  gui.On([&] {
    delete timer;
    atDestruction = runs;
  });
  std::this_thread::sleep_for(milliseconds(5));
  gui.On([] {});
  EXPECT_EQ(runs.load(), atDestruction);
}
