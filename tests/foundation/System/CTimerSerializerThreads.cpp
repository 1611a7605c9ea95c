#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CThreadedTimer.h"
#include "foundation/System/CTimerSerializer.h"
#include "foundation/System/TSkippableTickCommand.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/CQueuedInvoker.h"

using Tessel::Core::ICommand;
using Tessel::System::CMessageLoop;
using Tessel::System::CTimerSerializer;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::OnLoop;
using Tessel::Testing::WaitUntil;

TEST(CTimerSerializerThreads, TheLoopsSerializerRunsItsClientsOnTheLoopThread)
{
  CMessageLoop loop;
  ASSERT_TRUE(loop.Start());
  CTimerSerializer& serializer = loop.GetTimerSerializer();
  std::thread::id loopThread;
  OnLoop(loop, [&] { loopThread = std::this_thread::get_id(); });

  // Loop thread only, until the loop is stopped.
  int fastRuns = 0;
  bool onTheLoopThread = true;
  bool twiceAsOften = true;
  std::atomic<int> slowRuns{0};
  CFunctionCommand fast([&] {
    ++fastRuns;
    onTheLoopThread = onTheLoopThread && std::this_thread::get_id() == loopThread;
  });
  CFunctionCommand slow([&] {
    // Ticks are counted, not measured: the fast client, added first, has
    // run exactly twice per run of this one.
    twiceAsOften = twiceAsOften && fastRuns == 2 * (slowRuns + 1);
    ++slowRuns;
  });
  OnLoop(loop, [&] {
    serializer.AddTimer(3, &fast); // 10 ms
    serializer.AddTimer(20, &slow);
  });
  EXPECT_TRUE(WaitUntil([&] { return slowRuns >= 3; }));

  // The last clients leaving from within their tick unregister the
  // serializer from the loop; a new client registers it again.
  std::atomic<bool> removed{false};
  CFunctionCommand leaver;
  leaver = CFunctionCommand([&] {
    ICommand* fastCommand = &fast;
    ICommand* slowCommand = &slow;
    ICommand* self = &leaver;
    serializer.RemoveTimer(fastCommand, false);
    serializer.RemoveTimer(slowCommand, false);
    serializer.RemoveTimer(self, false);
    removed = true;
  });
  OnLoop(loop, [&] { serializer.AddTimer(10, &leaver); });
  ASSERT_TRUE(WaitUntil([&] { return removed.load(); }));
  std::atomic<int> againRuns{0};
  CFunctionCommand again([&] { ++againRuns; });
  OnLoop(loop, [&] { serializer.AddTimer(10, &again); });
  EXPECT_TRUE(WaitUntil([&] { return againRuns >= 2; }));

  loop.Stop();
  EXPECT_TRUE(onTheLoopThread);
  EXPECT_TRUE(twiceAsOften);
}

TEST(CTimerSerializerThreads, AClientMayDestroyTheLoopThatHoldsTheSerializer)
{
  CMessageLoop* loop = new CMessageLoop;
  ASSERT_TRUE(loop->Start());
  std::atomic<bool> destroyed{false};
  CFunctionCommand destroys([&] {
    delete loop;
    destroyed = true;
  });
  CFunctionCommand after;
  ASSERT_TRUE(loop->InvokeAndWait(new CFunctionCommand([&] {
                                    loop->GetTimerSerializer().AddTimer(10, &destroys);
                                    loop->GetTimerSerializer().AddTimer(10, &after);
                                  }),
                                  true));
  ASSERT_TRUE(WaitUntil([&] { return destroyed.load(); }));
  EXPECT_EQ(after.runs, 0);
}

namespace {

// A client with work flagged from any thread (as a source's listener flags
// a change); its ticks are skippable while it has none. Counts the clock's
// questions and its runs.
struct CFlaggedClient
{
  void Run()
  {
    work = false;
    ++runs;
  }
  bool Idle() const
  {
    ++asked;
    return !work;
  }

  std::atomic<bool> work{false};
  mutable std::atomic<int> asked{0};
  std::atomic<int> runs{0};
};

} // namespace

// Clocked by a thread of its own, the serializer costs its owner's thread
// nothing while every client is idle: no tick is posted. Work flagged on
// another thread is posted at the next tick and runs its client there; a
// client that cannot tell (a plain command) keeps every tick posted.
TEST(CTimerSerializerThreads, OverAThreadedClockOnlyTicksWithWorkReachTheOwnersThread)
{
  using Tessel::System::CThreadedTimer;
  using Tessel::System::TSkippableTickCommand;
  Tessel::Testing::CQueuedInvoker owner;
  CThreadedTimer clock(&owner, true);
  CTimerSerializer serializer(&clock);
  CFlaggedClient a, b;
  TSkippableTickCommand<CFlaggedClient> tickA(&a, &CFlaggedClient::Run, &CFlaggedClient::Idle);
  TSkippableTickCommand<CFlaggedClient> tickB(&b, &CFlaggedClient::Run, &CFlaggedClient::Idle);
  serializer.AddTimer(10, &tickA);
  serializer.AddTimer(20, &tickB);

  ASSERT_TRUE(WaitUntil([&] { return a.asked >= 20; }));
  EXPECT_EQ(owner.Posts(), 0) << "idle ticks are not posted";

  for (int round = 0; round < 3; ++round)
  {
    SCOPED_TRACE(round);
    std::thread([&] { b.work = true; }).join();
    ASSERT_TRUE(WaitUntil([&] {
      owner.Drain();
      return b.runs == round + 1;
    }));
  }
  EXPECT_FALSE(b.work);
  const int posts = owner.Posts();
  const int asked = a.asked;
  ASSERT_TRUE(WaitUntil([&] { return a.asked >= asked + 20; }));
  EXPECT_EQ(owner.Posts(), posts) << "idle again";

  CFunctionCommand plain([] {});
  serializer.AddTimer(10, &plain);
  EXPECT_TRUE(WaitUntil([&] {
    owner.Drain();
    return owner.Posts() >= posts + 3;
  }))
    << "a command that cannot tell is ticked";
  clock.SetEnabled(false);
  owner.Discard();
  ICommand* removed = &plain;
  serializer.RemoveTimer(removed, false);
  removed = &tickA;
  serializer.RemoveTimer(removed, false);
  removed = &tickB;
  serializer.RemoveTimer(removed, false);
}
