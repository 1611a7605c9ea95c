#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CThreadedTimer.h"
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
  gui.On([&] { timer.AddTimer(2, &client); });
  std::this_thread::sleep_for(milliseconds(10));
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
  std::this_thread::sleep_for(milliseconds(10));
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
  gui.On([&] { timer.AddTimer(1, &client); });
  ASSERT_TRUE(WaitUntil([&] { return runs >= 1; }));

  // Blocks the GUI thread for about 60 ticks, then counts the ticks that
  // were waiting for it (queued behind the blocker, ahead of the counter).
  std::atomic<int> waiting{-1};
  gui.loop.InvokeAsync(new CFunctionCommand([&] {
                         const int before = runs;
                         std::this_thread::sleep_for(milliseconds(60));
                         gui.loop.InvokeAsync(new CFunctionCommand([&, before] { waiting = runs - before; }), true);
                       }),
                       true);
  ASSERT_TRUE(WaitUntil([&] { return waiting >= 0; }));
  EXPECT_GE(waiting.load(), 1);
  EXPECT_LE(waiting.load(), 1 + 60 / 17 + 1);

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
