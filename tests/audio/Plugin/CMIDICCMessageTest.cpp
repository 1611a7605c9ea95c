/*
 * Checks when a MIDI control change message tells its listeners about new contents. The single
 * setters and an unforced SetMessage notify just when something differs, while a forced SetMessage
 * notifies even if all is the same. That lets a receiver that sets the message once per block
 * report a repeated control change. The last test sets a message that a timer proxy watches and
 * demands that this allocates no memory.
 */
#include <gtest/gtest.h>

#include <functional>

#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "foundation/Core/TCommand.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CHandTimerProvider.h"

using namespace Tessel::Audio::Plugin;

namespace {

// The command holds a pointer to its own counter, so a copied counter would still count in the
// original. It must stay in place while it is registered.
struct CCounter
{
  void Count() { ++count; }
  int count = 0;
  Tessel::Core::TCommand<CCounter> command{this, &CCounter::Count};
};

// A received control change, as the host adaptor hands it over.
void SetIncoming(CMIDICCMessage& message, int channel, int number, int value)
{
  message.SetChannel(channel);
  message.SetNumber(number);
  message.SetValue(value);
}

} // namespace

TEST(CMIDICCMessage, SettersNotifyOnlyOnAChangeUnlessForced)
{
  CMIDICCMessage incoming;
  SetIncoming(incoming, 3, 74, 100);

  struct Case
  {
    const char* name;
    std::function<void(CMIDICCMessage&)> set;
    int notifications;
  };
  // Each case starts from a new message with channel, number and value 0, so setting channel 0
  // changes nothing. "New message" changes three fields but notifies once.
  const Case cases[] = {
    {"same channel", [](CMIDICCMessage& m) { m.SetChannel(0); }, 0},
    {"new channel", [](CMIDICCMessage& m) { m.SetChannel(1); }, 1},
    {"new number", [](CMIDICCMessage& m) { m.SetNumber(1); }, 1},
    {"new value", [](CMIDICCMessage& m) { m.SetValue(127); }, 1},
    {"new message", [&](CMIDICCMessage& m) { m.SetMessage(incoming, false); }, 1},
    {"same message", [](CMIDICCMessage& m) { m.SetMessage(CMIDICCMessage(), false); }, 0},
    {"same message forced", [](CMIDICCMessage& m) { m.SetMessage(CMIDICCMessage(), true); }, 1},
  };
  for (const Case& c : cases)
  {
    CMIDICCMessage message;
    CCounter counter;
    message.GetChangedEvent().AddListener(counter.command);
    c.set(message);
    EXPECT_EQ(c.notifications, counter.count) << c.name;
    // The counter is destroyed before the message, which would otherwise keep a listener that no
    // longer exists.
    message.GetChangedEvent().RemoveListener(&counter.command);
  }

  CMIDICCMessage message;
  EXPECT_EQ(0, message.GetChannel());
  EXPECT_EQ(0, message.GetNumber());
  EXPECT_EQ(0, message.GetValue());
  message.SetMessage(incoming, false);
  EXPECT_EQ(3, message.GetChannel());
  EXPECT_EQ(74, message.GetNumber());
  EXPECT_EQ(100, message.GetValue());
}

TEST(CMIDICCMessage, TwoBlocksWithTheSameChangeNotifyTwice)
{
  CMIDICCMessage incoming;
  SetIncoming(incoming, 1, 7, 64);
  CMIDICCMessage message;
  CCounter counter;
  message.GetChangedEvent().AddListener(counter.command);
  message.SetMessage(incoming, true);
  // Nothing differs from the first call here; the force flag alone brings the second notification.
  message.SetMessage(incoming, true);
  EXPECT_EQ(2, counter.count);
  message.GetChangedEvent().RemoveListener(&counter.command);
}

TEST(CMIDICCMessage, SettingTheMessageWatchedByAProxyAllocatesNothing)
{
  CMIDICCMessage incoming;
  SetIncoming(incoming, 2, 1, 5);
  CMIDICCMessage message;
  Tessel::Testing::CHandTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(&message, &timers);

  // Started after the proxy has registered itself, so the set-up is not counted.
  Tessel::Testing::CAllocationCounter allocations;
  for (int block = 0; block < 100; ++block)
  {
    incoming.SetValue(block);
    message.SetMessage(incoming, true);
  }
  EXPECT_EQ(0u, allocations.GetCount());
}
