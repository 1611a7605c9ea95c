/*
 * Drives a timer proxy over a MIDI CC message with a hand-ticked timer provider. A change to the
 * message only marks the proxy; the next tick raises the proxy's event, while reads go straight to
 * the message. CProxyWatcher listens to that event and must be declared after the proxy, so that
 * it is destroyed first and can still detach.
 */
#include <gtest/gtest.h>

#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "foundation/Core/TCommand.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel::Audio::Plugin;
using Tessel::Testing::CHandTimerProvider;

namespace {

// Counts the proxy's change events and what the proxy showed at each.
struct CProxyWatcher
{
  // The command member is already constructed when the body runs, so it can be registered here
  // although it is declared last.
  explicit CProxyWatcher(CConstMIDICCMessageTimerProxy& proxy) : proxy(proxy)
  {
    proxy.GetChangedEvent().AddListener(command);
  }
  ~CProxyWatcher() { proxy.GetChangedEvent().RemoveListener(&command); }
  void OnChanged()
  {
    ++count;
    lastValue = proxy.GetValue();
  }

  CConstMIDICCMessageTimerProxy& proxy;
  int count = 0;
  // Stays at -1 until the first event; a message value is never negative.
  int lastValue = -1;
  Tessel::Core::TCommand<CProxyWatcher> command{this, &CProxyWatcher::OnChanged};
};

} // namespace

TEST(CConstMIDICCMessageTimerProxy, ReportsChangesOncePerTickOnTheTimer)
{
  CMIDICCMessage message;
  CHandTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(&message, &timers);
  ASSERT_EQ(1u, timers.GetTimers().size());
  EXPECT_EQ(50, timers.GetTimers()[0].period);
  EXPECT_EQ(50, proxy.GetRefreshTime());
  CProxyWatcher watcher(proxy);

  timers.Tick();
  EXPECT_EQ(0, watcher.count) << "nothing changed";

  // Three separate changes before one tick must add up to a single event, which then shows the
  // final state.
  message.SetChannel(2);
  message.SetNumber(11);
  message.SetValue(99);
  EXPECT_EQ(0, watcher.count) << "the source's thread only marks the change";
  EXPECT_EQ(99, proxy.GetValue()) << "reads go to the source";
  timers.Tick();
  EXPECT_EQ(1, watcher.count);
  EXPECT_EQ(99, watcher.lastValue);
  EXPECT_EQ(2, proxy.GetChannel());
  EXPECT_EQ(11, proxy.GetNumber());

  // The previous tick has used up the mark, so a tick without a new change stays silent.
  timers.Tick();
  EXPECT_EQ(1, watcher.count);
}

TEST(CConstMIDICCMessageTimerProxy, ANewPeriodReplacesTheTimer)
{
  CMIDICCMessage message;
  CHandTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(&message, &timers);
  CProxyWatcher watcher(proxy);

  static_cast<Tessel::Core::IRefreshTime&>(proxy).SetRefreshTime(100);
  EXPECT_EQ(100, proxy.GetRefreshTime());
  // Still one timer: the 50 ms registration must be removed when the 100 ms one is added, or the
  // proxy would be ticked by both.
  ASSERT_EQ(1u, timers.GetTimers().size());
  EXPECT_EQ(100, timers.GetTimers()[0].period);

  // The proxy must still be listening to its source after the timer was replaced.
  message.SetValue(1);
  timers.Tick();
  EXPECT_EQ(1, watcher.count);
}

TEST(CConstMIDICCMessageTimerProxy, LetsGoOfSourceAndTimerWhenDestroyed)
{
  CMIDICCMessage message;
  CHandTimerProvider timers;
  {
    // Lives only in this block, so both the message and the provider outlive it and can be checked
    // for leftovers.
    CConstMIDICCMessageTimerProxy proxy(&message, &timers);
  }
  EXPECT_TRUE(timers.GetTimers().empty());
  // A listener left behind would run on a destroyed proxy here.
  message.SetValue(5);
}

TEST(CConstMIDICCMessageTimerProxy, WithoutSourceReadsZeroAndStaysQuiet)
{
  CHandTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(nullptr, &timers);
  CProxyWatcher watcher(proxy);
  timers.Tick();
  EXPECT_EQ(0, watcher.count);
  EXPECT_EQ(0, proxy.GetChannel());
  EXPECT_EQ(0, proxy.GetNumber());
  EXPECT_EQ(0, proxy.GetValue());

  CMIDICCMessage message;
  // Without a timer provider there is nothing to register the new period with; setting it must do
  // no harm, and reads still reach the source.
  CConstMIDICCMessageTimerProxy untimed(&message, nullptr);
  untimed.SetRefreshTime(20);
  message.SetValue(3);
  EXPECT_EQ(3, untimed.GetValue());
}
