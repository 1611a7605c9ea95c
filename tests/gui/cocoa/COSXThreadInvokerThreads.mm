#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gui/cocoa/COSXThreadInvoker.h"
#include "tests/platform/cocoa/CLiveTimers.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::CLiveTimers;
using Platform::Cocoa::Testing::RunUntil;
using Tessel::Testing::CFunctionCommand;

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

// A host's hours in seconds: the GUI thread posts commands for itself (some
// 42,000, on one invoker and on another it cancels now and then, some of
// them posting more from inside) while other threads post to it, waiting or
// not, and its loop runs each mode in turn. Its own commands run once each, in the order
// posted (one posted from inside a command after those already waiting);
// every owned command is deleted once; no timers pile up in the modes that
// do not run.
TEST_F(COSXThreadInvokerThreads, AGUIThreadPostingForItselfForLongLeavesNoTimersBehind)
{
  constexpr int kRounds = 105;
  constexpr int kPosts = 200;
  constexpr int kNestedEvery = 50;
  constexpr int kCancelEvery = 40;
  constexpr int kCallers = 2;
  constexpr int kOtherModes = CLiveTimers::kModeCount - 1;
  CLiveTimers::RunEachMode();
  const CLiveTimers timers;
  COSXThreadInvoker own([NSThread currentThread]);
  COSXThreadInvoker cancelled([NSThread currentThread]);
  std::atomic<int> made{0};
  std::atomic<int> deleted{0};
  std::atomic<int> runs{0};
  const auto counter = [&] {
    ++made;
    return new CCounter(&runs, &deleted);
  };

  std::atomic<bool> stop{false};
  std::atomic<int> finished{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < kCallers; ++t)
    callers.emplace_back([&, t] {
      for (int i = 0; !stop.load(); ++i)
      {
        if ((i + t) % 8 == 0)
          EXPECT_TRUE(own.InvokeAndWait(counter(), true));
        else
          EXPECT_TRUE(own.InvokeAsync(counter(), true));
      }
      ++finished;
    });

  std::vector<int> ran;
  int next = 0;
  for (int round = 0; round < kRounds && !HasFailure(); ++round)
  {
    NSString* mode = CLiveTimers::Mode(round % CLiveTimers::kModeCount);
    SCOPED_TRACE("round " + std::to_string(round) + " in " + [mode UTF8String]);
    ran.clear();
    std::vector<int> expected;
    std::vector<int> nested;
    for (int i = 0; i < kPosts; ++i)
    {
      const int index = next++;
      expected.push_back(index);
      std::function<void()> body = [&, index] { ran.push_back(index); };
      if (i % kNestedEvery == 0)
      {
        const int inner = next++;
        nested.push_back(inner);
        body = [&, index, inner] {
          ran.push_back(index);
          EXPECT_TRUE(own.InvokeAsync(new CFunctionCommand([&, inner] { ran.push_back(inner); }), true));
        };
      }
      EXPECT_TRUE(own.InvokeAsync(new CFunctionCommand(body), true));
      EXPECT_TRUE(cancelled.InvokeAsync(counter(), true));
      if (i % kCancelEvery == 0)
        cancelled.CancelPending();
    }
    expected.insert(expected.end(), nested.begin(), nested.end());
    EXPECT_TRUE(RunUntil([&] { return ran.size() >= expected.size(); }, 60, mode));
    EXPECT_EQ(ran, expected);
    EXPECT_LE(timers.Count(), kOtherModes) << "timers left after " << expected.size() << " commands";
  }

  stop = true;
  EXPECT_TRUE(RunUntil([&] { return finished.load() == kCallers; }, 60));
  for (std::thread& caller : callers)
    caller.join();
  cancelled.CancelPending();
  EXPECT_TRUE(RunUntil([&] {
    CLiveTimers::RunEachMode();
    return deleted.load() == made.load() && timers.Count() <= 0;
  }, 60)) << deleted.load() << " of " << made.load() << " deleted, " << timers.Count() << " timers left";
}

} // namespace
} // namespace Tessel::GUI
