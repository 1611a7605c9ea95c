/*
 * Checks TConstAsyncActionWrapper with real threads: the member runs on the invoker's thread, and
 * concurrent Execute calls lose no request. The first test uses a message loop, the second several
 * producers against one draining thread. Atomic flags hold the threads at chosen points so that
 * the totals can be checked.
 */
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/Objects/TConstAsyncActionWrapper.h"
#include "foundation/System/CMessageLoopThread.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/CQueuedInvoker.h"

using namespace Tessel;
using Tessel::DataModel::Objects::TConstAsyncActionWrapper;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CQueuedInvoker;
using Tessel::Testing::WaitUntil;

namespace {

// Records the thread its action runs on, readable once runs has moved.
class CThreadTarget
{
public:
  void Run()
  {
    // Written before the counter's release increment; a reader that sees the new count through an
    // acquire load also sees this plain field.
    thread = std::this_thread::get_id();
    runs.fetch_add(1, std::memory_order_release);
  }

  std::thread::id thread;
  std::atomic<int> runs{0};
};

} // namespace

TEST(TConstAsyncActionWrapperThreads, MemberRunsLaterOnTheInvokersThread)
{
  CThreadTarget target;
  System::CMessageLoopThread loop;
  std::thread::id loopThread;
  // Waiting for the command makes loopThread ready to read without further synchronisation.
  loop.InvokeAndWait(new CFunctionCommand([&] { loopThread = std::this_thread::get_id(); }), true);
  TConstAsyncActionWrapper<CThreadTarget> action(&loop, &target, &CThreadTarget::Run);

  // The loop is held until the test has seen Execute return.
  std::atomic<bool> release{false};
  // Without this hold the loop could run the member before the zero check below.
  loop.InvokeAsync(new CFunctionCommand([&] { WaitUntil([&] { return release.load(); }); }), true);
  action.Execute();
  EXPECT_EQ(target.runs.load(), 0);
  release = true;

  ASSERT_TRUE(WaitUntil([&] { return target.runs.load(std::memory_order_acquire) == 1; }));
  EXPECT_EQ(target.thread, loopThread);
  EXPECT_NE(target.thread, std::this_thread::get_id());
}

// Several threads execute one action while the test's thread drains the
// invoker; the wrapper goes with the requests of the second round pending,
// which then never run.
TEST(TConstAsyncActionWrapperThreads, ManyThreadsExecuteWhileTheInvokerDrains)
{
  constexpr int kThreads = 4;
  constexpr int kRound = 200;
  CThreadTarget target;
  CQueuedInvoker invoker;
  auto action = std::make_unique<TConstAsyncActionWrapper<CThreadTarget>>(&invoker, &target, &CThreadTarget::Run);

  std::atomic<int> firstRoundsDone{0};
  std::atomic<bool> drainingStopped{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kRound; ++i)
        action->Execute();
      ++firstRoundsDone;
      // The second round starts after draining has ended, so its 4 * 200 = 800 requests are all
      // still queued at the join.
      WaitUntil([&] { return drainingStopped.load(); });
      for (int i = 0; i < kRound; ++i)
        action->Execute();
    });
  int drained = 0;
  // Requests posted after the last Drain stay queued, so the first round may leave a remainder.
  while (firstRoundsDone.load() < kThreads)
    drained += invoker.Drain();
  drainingStopped = true;
  for (std::thread& thread : threads)
    thread.join();

  const int ran = target.runs.load();
  EXPECT_EQ(ran, drained);
  EXPECT_EQ(invoker.Posts(), 2 * kThreads * kRound);
  // Of 1600 posts, each has either run or is still queued; the split varies between runs, but the
  // sum does not.
  EXPECT_EQ(ran + invoker.Queued(), 2 * kThreads * kRound);
  EXPECT_GE(invoker.Queued(), kThreads * kRound);

  // The producers are joined, so no thread can still be using the action. The remaining requests
  // are then taken from the queue without reaching the target.
  action.reset();
  EXPECT_EQ(invoker.Drain(), 2 * kThreads * kRound - ran);
  EXPECT_EQ(target.runs.load(), ran);
}
