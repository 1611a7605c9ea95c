#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "gui/cocoa/COSXThreadInvoker.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;

struct CCounter : Core::ICommand
{
  std::atomic<int>* runs;
  std::atomic<int>* deleted;
  CCounter(std::atomic<int>* r, std::atomic<int>* d) : runs(r), deleted(d) {}
  ~CCounter() override { ++*deleted; }
  void Execute() override { ++*runs; }
};

using COSXThreadInvokerThreads = CGUITest;

// Threads invoke (waiting and not) while the GUI thread runs the commands,
// cancels the invoker and replaces it; the old one is destroyed by whoever
// holds it last, the GUI thread or a caller. Every owned command is deleted
// exactly once, run or not, and the callbacks still queued for a destroyed
// invoker touch nothing of it.
TEST_F(COSXThreadInvokerThreads, InvokingWhileTheGUIThreadCancelsAndDestroys)
{
  constexpr int kThreads = 4;
  constexpr int kCalls = 200;
  std::atomic<int> runs{0};
  std::atomic<int> deleted{0};
  std::atomic<int> finished{0};
  std::mutex lock;
  auto current = std::make_shared<COSXThreadInvoker>([NSThread currentThread]);

  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t)
    callers.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i)
      {
        std::shared_ptr<COSXThreadInvoker> invoker;
        {
          std::lock_guard<std::mutex> guard(lock);
          invoker = current;
        }
        auto* command = new CCounter(&runs, &deleted);
        if ((i + t) % 4 == 0)
          EXPECT_TRUE(invoker->InvokeAndWait(command, true));
        else
          EXPECT_TRUE(invoker->InvokeAsync(command, true));
      }
      ++finished;
    });

  int round = 0;
  EXPECT_TRUE(RunUntil(
    [&] {
      if (++round % 3 == 0)
      {
        std::shared_ptr<COSXThreadInvoker> old;
        {
          std::lock_guard<std::mutex> guard(lock);
          old = current;
          current = std::make_shared<COSXThreadInvoker>([NSThread currentThread]);
        }
        old->CancelPending();
      }
      return finished.load() == kThreads;
    },
    120));
  for (std::thread& caller : callers)
    caller.join();
  current.reset();

  // Performs are delivered in order: once a later one ran, every callback
  // queued before it has come.
  std::atomic<int> sentinelRuns{0};
  std::atomic<int> sentinelDeleted{0};
  COSXThreadInvoker sentinel([NSThread currentThread]);
  EXPECT_TRUE(sentinel.InvokeAsync(new CCounter(&sentinelRuns, &sentinelDeleted), true));
  EXPECT_TRUE(RunUntil([&] { return sentinelRuns.load() == 1; }));

  EXPECT_EQ(deleted.load(), kThreads * kCalls);
  EXPECT_LE(runs.load(), kThreads * kCalls);
  EXPECT_GT(runs.load(), 0);
}

// While the GUI thread is inside a modal window, an alert or a file panel
// (the modal-panel mode) or tracks a pop-up menu (the event-tracking mode),
// another thread's requests still run, the waiting ones included: a host
// thread saving the plug-in state must never hang on an open dialog.
TEST_F(COSXThreadInvokerThreads, RequestsFromAnotherThreadRunWhileTheGUIThreadIsModalOrTracking)
{
  COSXThreadInvoker invoker([NSThread currentThread]);
  for (NSString* mode : {NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode, NSDefaultRunLoopMode})
  {
    SCOPED_TRACE([mode UTF8String]);
    std::atomic<int> runs{0};
    std::atomic<int> deleted{0};
    std::atomic<bool> waited{false};
    std::thread caller([&] {
      EXPECT_TRUE(invoker.InvokeAsync(new CCounter(&runs, &deleted), true));
      EXPECT_TRUE(invoker.InvokeAndWait(new CCounter(&runs, &deleted), true));
      waited = true;
    });
    EXPECT_TRUE(RunUntil([&] { return waited.load() && runs.load() == 2; }, 10, mode));
    // Should it fail, the caller still returns.
    RunUntil([&] { return waited.load(); });
    caller.join();
    EXPECT_EQ(deleted.load(), 2);
  }
}

} // namespace
} // namespace Tessel::GUI
