#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/CPollClock.h"
#include "foundation/System/CTimerWithThreadSynchronization.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"
#include "tests/support/CReaderHandshake.h"
#include "tests/support/LockCounter.h"

using namespace Tessel::Audio::Plugin;
using Tessel::Testing::CHandTimerProvider;
using Tessel::Testing::CReaderHandshake;

TEST(CConstMIDICCMessageTimerProxyThreads, FollowsTheAudioThreadWhileProxiesComeAndGo)
{
  // The audio thread publishes a control change per block; the timer thread
  // keeps a proxy that it ticks and reads, and meanwhile creates and
  // destroys short-lived proxies over the same message, as editor dialogs
  // and skins do while audio runs.
  constexpr int kBlocks = 20000;
  CMIDICCMessage message;
  CHandTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(&message, &timers);

  struct CWatcher
  {
    void OnChanged() { ++events; }
    int events = 0;
    Tessel::Core::TCommand<CWatcher> command{this, &CWatcher::OnChanged};
  } watcher;
  proxy.GetChangedEvent().AddListener(watcher.command);

  std::atomic<bool> done{false};
  CReaderHandshake handshake;
  std::thread audio([&] {
    CMIDICCMessage incoming;
    for (int block = 1; block <= kBlocks; ++block)
    {
      if (block == kBlocks / 2)
        handshake.AwaitReads();
      incoming.SetChannel(block % 16 + 1);
      incoming.SetNumber(block % 128);
      incoming.SetValue(block % 128);
      message.SetMessage(incoming, true);
    }
    done.store(true);
  });

  while (!done.load())
  {
    CHandTimerProvider dialogTimers;
    CConstMIDICCMessageTimerProxy dialogProxy(&message, &dialogTimers);
    dialogTimers.Tick();
    timers.Tick();
    const int channel = proxy.GetChannel();
    EXPECT_TRUE(channel >= 0 && channel <= 16) << channel;
    EXPECT_GE(dialogProxy.GetValue(), 0);
    handshake.Read();
  }
  audio.join();
  timers.Tick();

  EXPECT_GE(watcher.events, 1);
  EXPECT_EQ(kBlocks % 16 + 1, proxy.GetChannel());
  EXPECT_EQ(kBlocks % 128, proxy.GetValue());
  timers.Tick();
  const int settled = watcher.events;
  timers.Tick();
  EXPECT_EQ(settled, watcher.events) << "no change, no event";
  proxy.GetChangedEvent().RemoveListener(&watcher.command);
}

// On the process's poll clock, asleep while the proxy has nothing to report,
// a message from the audio thread (no allocation, no lock there) wakes the
// clock and reaches the proxy's listeners: Learn in a settings dialog,
// which waits for a message, once never saw one while the clock slept.
TEST(CConstMIDICCMessageTimerProxyThreads, AMessageFromTheAudioThreadWakesTheSleepingPollClock)
{
  CMIDICCMessage message;
  Tessel::Testing::CQueuedInvoker owner;
  Tessel::System::CPollClock clock;
  ASSERT_TRUE(clock.IsRunning());
  Tessel::System::CTimerWithThreadSynchronization ticks(&clock, &owner);
  {
    CConstMIDICCMessageTimerProxy proxy(&message, &ticks);
    int events = 0;
    struct CWatcher
    {
      void OnChanged() { ++*events; }
      int* events;
      Tessel::Core::TCommand<CWatcher> command{this, &CWatcher::OnChanged};
    } watcher{&events};
    proxy.GetChangedEvent().AddListener(watcher.command);
    for (const int number : {20, 30})
    {
      SCOPED_TRACE(number);
      ASSERT_TRUE(Tessel::Testing::WaitUntil([&] { return clock.IsAsleep(); }));
      const int before = events;
      std::size_t allocations = 1, locks = 1;
      std::thread([&] {
        CMIDICCMessage incoming;
        incoming.SetChannel(2);
        incoming.SetNumber(number);
        const Tessel::Testing::CAllocationCounter allocated;
        const Tessel::Testing::CLockCounter locked;
        message.SetMessage(incoming, true);
        allocations = allocated.GetCount();
        locks = locked.GetCount();
      }).join();
      EXPECT_EQ(allocations, 0u);
      EXPECT_EQ(locks, 0u);
      EXPECT_TRUE(Tessel::Testing::WaitUntil([&] {
        owner.Drain();
        return events > before;
      }));
      EXPECT_EQ(proxy.GetNumber(), number);
    }
    proxy.GetChangedEvent().RemoveListener(&watcher.command);
  }
  owner.Discard();
}
