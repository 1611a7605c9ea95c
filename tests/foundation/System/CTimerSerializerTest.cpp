/*
 * Tests how one timer registration serves many clients with different periods. Requested periods
 * are brought to multiples of 10 ms, the serializer registers with its provider at a base period
 * that divides them all, and each client runs when enough base ticks have passed for its own
 * period. The provider is ticked by hand, so results are counted in ticks and do not depend on
 * real time. Later tests change the client list, or destroy the serializer, from inside a tick.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <climits>
#include <string>

#include "foundation/System/CTimerSerializer.h"
#include "foundation/System/TSkippableTickCommand.h"
#include "tests/foundation/System/SystemFixtures.h"
#include "tests/support/CHandTimerProvider.h"

using Tessel::Core::ICommand;
using Tessel::System::CTimerSerializer;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::CHandTimerProvider;

namespace {

struct Multiplexed
{
  CHandTimerProvider provider;
  CTimerSerializer serializer{&provider};

  void Ticks(int count)
  {
    for (int i = 0; i < count; ++i)
      provider.Tick();
  }
};

} // namespace

TEST(CTimerSerializer, RegistersAtTheRoundedPeriodOfItsOnlyClient)
{
  struct Case { int requested; int registered; };
  // Periods are rounded up to a multiple of 10, with 10 as the least: 11 becomes 20 and -7 becomes
  // 10. INT_MAX, 2147483647, goes down to 2147483640 instead, since the next multiple up does not
  // fit an int.
  const Case cases[] = {{0, 10},  {5, 10},  {-7, 10}, {9, 10},
                        {10, 10}, {11, 20}, {25, 30}, {INT_MAX, INT_MAX / 10 * 10}};
  for (const Case& c : cases)
  {
    Multiplexed m;
    CFunctionCommand client;
    m.serializer.AddTimer(c.requested, &client);
    EXPECT_EQ(m.provider.OnlyPeriod(), c.registered) << c.requested;
  }
}

TEST(CTimerSerializer, RunsEachClientEveryOwnPeriodOnTheCommonBaseTick)
{
  Multiplexed m;
  std::string runs;
  int tick = 0;
  CFunctionCommand a([&] { runs += std::to_string(tick) + "a "; });
  CFunctionCommand b([&] { runs += std::to_string(tick) + "b "; });
  m.serializer.AddTimer(25, &a); // 30 ms
  m.serializer.AddTimer(40, &b);
  EXPECT_EQ(m.provider.OnlyPeriod(), 10);

  // The commands read this same variable through their captures. Twelve ticks are 120 ms: a is due
  // every 30 ms (ticks 3, 6, 9, 12), b every 40 ms (4, 8, 12). On tick 12 both are due and run in
  // the order they were added.
  for (tick = 1; tick <= 12; ++tick)
    m.provider.Tick();
  EXPECT_EQ(runs, "3a 4b 6a 8b 9a 12a 12b ");
}

TEST(CTimerSerializer, BasePeriodFollowsTheClients)
{
  Multiplexed m;
  CFunctionCommand thirty, forty, fifty;
  // RemoveTimer() takes the pointer by reference and may null it, so it needs a variable; with
  // false the pointer stays as it was.
  ICommand* fortyCommand = &forty;
  ICommand* thirtyCommand = &thirty;

  m.serializer.AddTimer(30, &thirty);
  EXPECT_EQ(m.provider.OnlyPeriod(), 30);
  m.serializer.AddTimer(40, &forty);
  // 30 and 40 share a base of 10; once 40 leaves, the lone client is served at its full 30 again.
  EXPECT_EQ(m.provider.OnlyPeriod(), 10);
  m.serializer.RemoveTimer(fortyCommand, false);
  EXPECT_EQ(fortyCommand, &forty);
  EXPECT_EQ(m.provider.OnlyPeriod(), 30);

  m.serializer.RemoveTimer(thirtyCommand, false);
  EXPECT_TRUE(m.provider.GetTimers().empty());
  m.Ticks(3);
  EXPECT_EQ(thirty.runs, 0);

  m.serializer.AddTimer(50, &fifty);
  EXPECT_EQ(m.provider.OnlyPeriod(), 50);
  m.Ticks(1);
  EXPECT_EQ(fifty.runs, 1);
}

TEST(CTimerSerializer, SwitchingOffUnregistersAndOnRegistersAtTheBase)
{
  Multiplexed m;
  CFunctionCommand changed;
  m.serializer.GetEnabledChangedEvent().AddListener(&changed);
  EXPECT_TRUE(m.serializer.IsEnabled());

  m.serializer.SetEnabled(true); // no change
  EXPECT_EQ(changed.runs, 0);
  m.serializer.SetEnabled(false);
  m.serializer.SetEnabled(false);
  EXPECT_FALSE(m.serializer.IsEnabled());
  EXPECT_EQ(changed.runs, 1);

  CFunctionCommand client;
  m.serializer.AddTimer(20, &client);
  // Added while off: the client is kept, but registration waits for switching on.
  EXPECT_TRUE(m.provider.GetTimers().empty());
  m.serializer.SetEnabled(true);
  EXPECT_EQ(changed.runs, 2);
  EXPECT_EQ(m.provider.OnlyPeriod(), 20);

  // Enabled without a client: nothing to register.
  Multiplexed empty;
  empty.serializer.SetEnabled(false);
  empty.serializer.SetEnabled(true);
  EXPECT_TRUE(empty.provider.GetTimers().empty());
}

TEST(CTimerSerializer, MovesToAnotherProviderAndIsEnabledThere)
{
  for (const bool enabledBefore : {true, false})
  {
    Multiplexed m;
    CHandTimerProvider other;
    CFunctionCommand client;
    m.serializer.AddTimer(20, &client);
    m.serializer.SetEnabled(enabledBefore);

    m.serializer.SetTimerProvider(&other);
    EXPECT_TRUE(m.serializer.IsEnabled()) << enabledBefore;
    EXPECT_TRUE(m.provider.GetTimers().empty()) << enabledBefore;
    EXPECT_EQ(other.OnlyPeriod(), 20) << enabledBefore;
    // The old provider's tick must reach nobody; the single run comes from the new one.
    m.provider.Tick();
    other.Tick();
    EXPECT_EQ(client.runs, 1) << enabledBefore;
  }
}

TEST(CTimerSerializer, ResetCountersPutsEveryNextRunAFullPeriodAway)
{
  Multiplexed m;
  CFunctionCommand slow, fast;
  m.serializer.AddTimer(30, &slow);
  m.serializer.AddTimer(20, &fast);
  m.Ticks(2);
  EXPECT_EQ(fast.runs, 1);
  // Here slow has 20 of its 30 ms behind it and would run on the next tick. After the reset it
  // needs three more, while fast, which has just run, is due again after two.
  m.serializer.ResetCounters();
  m.Ticks(2);
  EXPECT_EQ(slow.runs, 0);
  EXPECT_EQ(fast.runs, 2);
  m.Ticks(1);
  EXPECT_EQ(slow.runs, 1);
}

TEST(CTimerSerializer, ACommandAddedTwiceIsTwoClients)
{
  Multiplexed m;
  CFunctionCommand client;
  ICommand* command = &client;
  m.serializer.AddTimer(10, &client);
  m.serializer.AddTimer(10, &client);
  // Null is not taken as a client; the tick runs the command once for each of its two
  // registrations.
  m.serializer.AddTimer(10, nullptr);
  m.Ticks(1);
  EXPECT_EQ(client.runs, 2);

  // Takes off one of the two registrations, so each later tick adds one run: 3, then 4.
  m.serializer.RemoveTimer(command, false);
  m.Ticks(1);
  EXPECT_EQ(client.runs, 3);

  // Removing a stranger only deletes it when asked.
  std::atomic<int> deletions{0};
  ICommand* stranger = new CFunctionCommand({}, &deletions);
  m.serializer.RemoveTimer(stranger, true);
  EXPECT_EQ(stranger, nullptr);
  EXPECT_EQ(deletions.load(), 1);
  m.Ticks(1);
  EXPECT_EQ(client.runs, 4);
}

TEST(CTimerSerializer, ClientsMayChangeTheClientListDuringATick)
{
  Multiplexed m;
  CFunctionCommand removesItself, removesNext, removed, addsOne, added;
  removesItself = CFunctionCommand([&] {
    ICommand* self = &removesItself;
    m.serializer.RemoveTimer(self, false);
  });
  removesNext = CFunctionCommand([&] {
    ICommand* next = &removed;
    m.serializer.RemoveTimer(next, false);
  });
  addsOne = CFunctionCommand([&] {
    if (addsOne.runs == 1)
      m.serializer.AddTimer(10, &added);
  });
  for (ICommand* client : {static_cast<ICommand*>(&removesItself), static_cast<ICommand*>(&removesNext),
                           static_cast<ICommand*>(&removed), static_cast<ICommand*>(&addsOne)})
    m.serializer.AddTimer(10, client);

  m.Ticks(1);
  EXPECT_EQ(removed.runs, 0); // removed by the client before it
  EXPECT_EQ(added.runs, 0);   // waits for the next tick
  // On this tick removesNext asks again for a client that is already gone, which changes nothing.
  m.Ticks(1);
  EXPECT_EQ(removesItself.runs, 1);
  EXPECT_EQ(removesNext.runs, 2);
  EXPECT_EQ(removed.runs, 0);
  EXPECT_EQ(addsOne.runs, 2);
  EXPECT_EQ(added.runs, 1);

  // The last clients leaving from within a tick unregister the serializer.
  for (CFunctionCommand* client : {&removesNext, &addsOne, &added})
    *client = CFunctionCommand([&m, client] {
      ICommand* self = client;
      m.serializer.RemoveTimer(self, false);
    });
  // The assignments put new functions into the same objects, so the pointers already registered
  // now lead to commands that remove themselves.
  m.Ticks(1);
  EXPECT_TRUE(m.provider.GetTimers().empty());
}

TEST(CTimerSerializer, AClientMayDestroyTheSerializer)
{
  CHandTimerProvider provider;
  CTimerSerializer* serializer = new CTimerSerializer(&provider);
  CFunctionCommand destroys([&] {
    delete serializer;
    serializer = nullptr;
  });
  CFunctionCommand after;
  serializer->AddTimer(10, &destroys);
  serializer->AddTimer(10, &after);

  // The serializer is deleted while its own tick is still running, so on return from the client it
  // must touch no member and go on to no other client.
  provider.Tick();
  EXPECT_EQ(serializer, nullptr);
  EXPECT_EQ(after.runs, 0);
}

// A tick is skippable only when every client is a skippable tick that skips
// it; the skipped ticks' time counts at the next run, so a client whose
// period passed meanwhile runs on it, not a period later.
TEST(CTimerSerializer, SkipsATickOnlyWhenEveryClientSkipsItAndCountsTheTimeSkipped)
{
  struct CClient
  {
    void Run() { ++runs; }
    bool Idle() const { return idle; }
    bool idle = true;
    int runs = 0;
  };
  Multiplexed m;
  Tessel::System::ISkippableTick& clock = m.serializer;
  CClient fast, slow;
  Tessel::System::TSkippableTickCommand<CClient> fastTick(&fast, &CClient::Run, &CClient::Idle);
  Tessel::System::TSkippableTickCommand<CClient> slowTick(&slow, &CClient::Run, &CClient::Idle);
  m.serializer.AddTimer(10, &fastTick);
  m.serializer.AddTimer(30, &slowTick);
  EXPECT_TRUE(clock.SkipTick());
  EXPECT_TRUE(clock.SkipTick());
  slow.idle = false;
  // One client with work is enough for the tick to be wanted, even though fast is still idle.
  EXPECT_FALSE(clock.SkipTick());
  m.Ticks(1);
  EXPECT_EQ(slow.runs, 1) << "two skipped ticks and this one make its period";
  // Skipped periods are not made up for: fast missed two and still runs once.
  EXPECT_EQ(fast.runs, 1);
  m.Ticks(2);
  EXPECT_EQ(slow.runs, 1);
  EXPECT_EQ(fast.runs, 3);

  CFunctionCommand plain([] {});
  m.serializer.AddTimer(10, &plain);
  slow.idle = true;
  EXPECT_FALSE(clock.SkipTick()) << "a plain command cannot tell";
  ICommand* removed = &plain;
  m.serializer.RemoveTimer(removed, false);
  EXPECT_TRUE(clock.SkipTick());
}
