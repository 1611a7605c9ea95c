/*
 * Drives a serializer by hand to pin down when queued commands run, in what order, and who deletes
 * them. The commands append letters to one string, which so records what ran and when.
 * InvokeAsync() only queues; a queued command runs when the provider ticks after Start(), while
 * InvokeAndWait() passes the queue by and goes to the target. Commands handed over with true count
 * their own deletion, which shows that a discarded or refused one is freed too.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <string>

#include "foundation/System/CThreadInvokerSerializer.h"
#include "foundation/System/CTimerSerializer.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

using Tessel::Core::ICommand;
using Tessel::System::CThreadInvokerSerializer;
using Tessel::System::CTimerSerializer;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CQueuedInvoker;
using Tessel::Testing::CHandTimerProvider;

namespace {

struct Serialized
{
  // Target and provider come before the serializer, which is given their addresses: members are
  // destroyed in reverse order, so it goes first.
  CQueuedInvoker target;
  CHandTimerProvider provider;
  CThreadInvokerSerializer serializer{&target, &provider, 50};
  std::string ran;
  std::atomic<int> deletions{0};

  // Posts an owned command that appends its name.
  void Post(char name)
  {
    EXPECT_TRUE(serializer.InvokeAsync(new CFunctionCommand([this, name] { ran += name; }, &deletions), true));
  }
};

} // namespace

TEST(CThreadInvokerSerializer, PostedCommandsWaitForTheTickAfterStart)
{
  Serialized s;
  s.Post('a');
  s.Post('b');
  // Null is refused and leaves no trace in the queue: the tick below runs just a and b.
  EXPECT_FALSE(s.serializer.InvokeAsync(nullptr, true));
  EXPECT_TRUE(s.provider.GetTimers().empty());

  s.serializer.Start();
  s.serializer.Start(); // already active
  EXPECT_EQ(s.provider.OnlyPeriod(), 50);
  EXPECT_EQ(s.ran, "");
  s.provider.Tick();
  EXPECT_EQ(s.ran, "ab");
  EXPECT_EQ(s.deletions.load(), 2);

  // Unowned commands run and stay alive.
  CFunctionCommand unowned;
  s.serializer.InvokeAsync(&unowned, false);
  s.provider.Tick();
  EXPECT_EQ(unowned.runs, 1);

  s.serializer.Stop();
  EXPECT_TRUE(s.provider.GetTimers().empty());
}

TEST(CThreadInvokerSerializer, ClearDiscardsWhatIsQueued)
{
  Serialized s;
  s.Post('a');
  CFunctionCommand unowned;
  s.serializer.InvokeAsync(&unowned, false);
  s.serializer.Clear();
  // Two commands were queued, but Clear() deletes just the owned one; the other lives on the
  // stack.
  EXPECT_EQ(s.deletions.load(), 1);

  s.serializer.Start();
  s.provider.Tick();
  EXPECT_EQ(s.ran, "");
  EXPECT_EQ(unowned.runs, 0);

  // Destruction discards too.
  std::atomic<int> deletions{0};
  {
    CHandTimerProvider provider;
    CThreadInvokerSerializer doomed(nullptr, &provider, 50);
    doomed.InvokeAsync(new CFunctionCommand({}, &deletions), true);
  }
  EXPECT_EQ(deletions.load(), 1);
}

TEST(CThreadInvokerSerializer, CommandsPostedDuringATickRunInIt)
{
  Serialized s;
  s.serializer.InvokeAsync(new CFunctionCommand([&s] {
                             s.ran += 'a';
                             s.Post('b');
                           }),
                           true);
  s.serializer.Start();
  // The tick goes on until the queue is empty instead of stopping at what was there when it began,
  // so b needs no second tick.
  s.provider.Tick();
  EXPECT_EQ(s.ran, "ab");
}

TEST(CThreadInvokerSerializer, StopFromACommandEndsTheTickAfterIt)
{
  Serialized s;
  s.serializer.InvokeAsync(new CFunctionCommand([&s] {
                             s.ran += 'a';
                             s.serializer.Stop();
                           }),
                           true);
  s.Post('b');
  s.serializer.Start();
  s.provider.Tick();
  // Stopping keeps b queued instead of discarding it; the next Start() and tick run it.
  EXPECT_EQ(s.ran, "a");
  EXPECT_TRUE(s.provider.GetTimers().empty());

  s.serializer.Start();
  s.provider.Tick();
  EXPECT_EQ(s.ran, "ab");
}

TEST(CThreadInvokerSerializer, InvokeAndWaitGoesStraightToTheTarget)
{
  Serialized s;
  s.Post('a');
  s.serializer.Start();
  EXPECT_TRUE(s.serializer.InvokeAndWait(new CFunctionCommand([&s] { s.ran += 'w'; }, &s.deletions), true));
  EXPECT_EQ(s.target.Waits(), 1);
  s.provider.Tick();
  // The w comes first though a was posted earlier, as a waiting command does not queue behind
  // posted ones. Both were owned, hence two deletions.
  EXPECT_EQ(s.ran, "wa");
  EXPECT_EQ(s.deletions.load(), 2);

  // Without a target the command is refused, and deleted when owned.
  CHandTimerProvider provider;
  CThreadInvokerSerializer targetless(nullptr, &provider, 50);
  std::atomic<int> deletions{0};
  EXPECT_FALSE(targetless.InvokeAndWait(new CFunctionCommand({}, &deletions), true));
  EXPECT_EQ(deletions.load(), 1);
}

TEST(CThreadInvokerSerializer, RefreshTimeReregistersOnlyWhileActive)
{
  Serialized s;
  s.serializer.SetRefreshTime(20);
  EXPECT_EQ(s.serializer.GetRefreshTime(), 20);
  EXPECT_TRUE(s.provider.GetTimers().empty());

  s.serializer.Start();
  // Setting the period already in force must not register anew, so this count has to stay put.
  const int adds = s.provider.GetAdds();
  s.serializer.SetRefreshTime(20);
  EXPECT_EQ(s.provider.GetAdds(), adds);
  s.serializer.SetRefreshTime(70);
  EXPECT_EQ(s.provider.OnlyPeriod(), 70);
  s.Post('a');
  s.provider.Tick();
  EXPECT_EQ(s.ran, "a");
}

// A multiplexing provider counts every registration as a client: starting
// twice must still leave nothing behind after Stop.
TEST(CThreadInvokerSerializer, StartingTwiceOnAMultiplexerLeavesNoClientAfterStop)
{
  CQueuedInvoker target;
  CHandTimerProvider clock;
  CTimerSerializer multiplexer(&clock);
  CThreadInvokerSerializer serializer(&target, &multiplexer, 50);
  serializer.Start();
  serializer.Start();
  serializer.Stop();
  // The multiplexer keeps a timer on the clock while it has a client, so a registration left over
  // from the second Start() would show here.
  EXPECT_TRUE(clock.GetTimers().empty());
}
