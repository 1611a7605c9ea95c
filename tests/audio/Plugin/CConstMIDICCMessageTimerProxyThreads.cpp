#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "foundation/Core/TCommand.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CReaderHandshake.h"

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
