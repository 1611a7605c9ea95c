#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CTimerSerializer.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::Core::ICommand;
using Tessel::System::CMessageLoop;
using Tessel::System::CTimerSerializer;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::WaitUntil;

namespace {

// Runs a function on the loop thread and waits for it.
template <typename Function>
void OnLoop(CMessageLoop& loop, Function function)
{
  ASSERT_TRUE(loop.InvokeAndWait(new CFunctionCommand(function), true));
}

} // namespace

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
