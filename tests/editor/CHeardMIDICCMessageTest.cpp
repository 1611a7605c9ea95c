#include <gtest/gtest.h>

#include <tuple>

#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "editor/CHeardMIDICCMessage.h"
#include "tests/editor/CCountedMessage.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"

namespace Tessel::Audio::Plugin {
namespace {

std::tuple<int, int, int> Read(const IConstMIDICCMessage& message)
{
  return {message.GetChannel(), message.GetNumber(), message.GetValue()};
}

// A message the instance received before the editor heard anything reads
// as none; the first one after reads through, and so do the later ones.
TEST(CHeardMIDICCMessage, ReadsNothingUntilAMessageArrivesAfterIt)
{
  CMIDICCMessage instance;
  instance.SetChannel(2);
  instance.SetNumber(20);
  instance.SetValue(64);
  CHeardMIDICCMessage heard(instance);
  int told = 0;
  Tessel::Testing::CFunctionCommand count([&] { ++told; });
  heard.GetChangedEvent().AddListener(count);
  EXPECT_FALSE(heard.IsHeard());
  EXPECT_EQ(Read(heard), std::make_tuple(0, 0, 0));

  // The same message again is a message heard.
  instance.SetMessage(instance, true);
  EXPECT_TRUE(heard.IsHeard());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Read(heard), std::make_tuple(2, 20, 64));
  instance.SetNumber(21);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(Read(heard), std::make_tuple(2, 21, 64));
  heard.GetChangedEvent().RemoveListener(&count);

  // A new one made later starts deaf again.
  CHeardMIDICCMessage later(instance);
  EXPECT_EQ(Read(later), std::make_tuple(0, 0, 0));
}

// The source's thread (the audio thread) only raises a flag and notifies:
// the dialog's proxy behind it allocates nothing there either.
TEST(CHeardMIDICCMessage, AMessageAllocatesNothingOnTheSourcesThread)
{
  CMIDICCMessage instance;
  CHeardMIDICCMessage heard(instance);
  Tessel::Testing::CHandTimerProvider timers;
  CConstMIDICCMessageTimerProxy proxy(&heard, &timers);
  CMIDICCMessage block;
  block.SetChannel(3);
  block.SetNumber(30);
  {
    Tessel::Testing::CAllocationCounter allocations;
    instance.SetMessage(block, true);
    EXPECT_EQ(allocations.GetCount(), 0u);
  }
  timers.Tick();
  EXPECT_EQ(Read(proxy), std::make_tuple(3, 30, 0));
}

TEST(CHeardMIDICCMessage, LeavesNoListenerOnItsSource)
{
  Testing::CCountedMessage source;
  {
    CHeardMIDICCMessage heard(source);
    EXPECT_EQ(source.event.GetListenerCount(), 1);
  }
  EXPECT_EQ(source.event.GetListenerCount(), 0);
}

} // namespace
} // namespace Tessel::Audio::Plugin
