/*
 * Several threads use one provider at the same time. The first test holds a notification open in a
 * slow listener while another thread calls in, and checks that the call waits and leaves the
 * running notification unchanged. The second has threads add, notify and remove at full speed,
 * then checks the run counts and that only the permanent listener is left.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Core/TCommand.h"
#include "foundation/System/CMTEventProvider.h"

using namespace Tessel::Core;
using Tessel::System::CMTEventProvider;

namespace {

struct CListener
{
  CListener(std::string& log, char name) : log(log), name(name) {}
  void Run()
  {
    log += name;
    if (action)
      action();
  }

  std::string& log;
  char name;
  std::function<void()> action;
  TCommand<CListener> command{this, &CListener::Run};
};

// Spins, yielding, until another thread sets the flag; there is no time limit.
void WaitFor(const std::atomic<bool>& flag)
{
  while (!flag.load())
    std::this_thread::yield();
}

} // namespace

TEST(CMTEventProviderThreads, OtherThreadsWaitForTheWholeNotification)
{
  // A is slow on its first run; meanwhile a second thread adds, removes or
  // notifies. Its call must return only once the notification has ended,
  // and must not change what that notification runs.
  struct Case
  {
    const char* name;
    std::function<void(CMTEventProvider&, CListener& b, CListener& d)> operation;
    const char* expected;
  };
  // D, added late, and B, removed late, don't alter the running pass, so the log stays "ABZ". Only
  // the notify case starts a second full pass, giving "ABZABZ".
  const Case cases[] = {
    {"add", [](CMTEventProvider& p, CListener&, CListener& d) { p.AddListener(&d.command); }, "ABZ"},
    {"add by reference", [](CMTEventProvider& p, CListener&, CListener& d) { p.AddListener(d.command); }, "ABZ"},
    {"remove", [](CMTEventProvider& p, CListener& b, CListener&) { p.RemoveListener(&b.command); }, "ABZ"},
    {"notify", [](CMTEventProvider& p, CListener&, CListener&) { p.Notify(); }, "ABZABZ"},
  };
  for (const Case& c : cases)
  {
    CMTEventProvider provider;
    std::string log; // written by listeners only, under the provider's lock
    std::atomic<bool> started{false}, calling{false}, ended{false}, endedSeen{false};
    CListener a(log, 'A'), b(log, 'B'), z(log, 'Z'), d(log, 'D');
    a.action = [&] {
      // Only the first run is slow; the second pass of the notify case goes straight through.
      if (started.exchange(true))
        return;
      WaitFor(calling);
      // The flag is set just before the call, so this pause gives the other thread time to reach
      // the provider while the notification is still open.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    // Z is registered last, so its run marks the end of the pass.
    z.action = [&] { ended = true; };
    for (CListener* listener : {&a, &b, &z})
      provider.AddListener(&listener->command);

    std::thread other([&] {
      WaitFor(started);
      calling = true;
      c.operation(provider, b, d);
      // Read as soon as the call returns: false would mean that it came back before the
      // notification had ended.
      endedSeen = ended.load();
    });
    provider.Notify();
    // After the join nothing else writes the log, so it can be read without the provider's lock.
    other.join();

    EXPECT_TRUE(endedSeen) << c.name;
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

TEST(CMTEventProviderThreads, ConcurrentRegistrationAndNotification)
{
  CMTEventProvider provider;
  std::atomic<int> runs{0};
  struct CCounter
  {
    // Atomic because the threads' listeners all add to the one shared count.
    void Run() { runs->fetch_add(1); }
    std::atomic<int>* runs;
    TCommand<CCounter> command{this, &CCounter::Run};
  };
  CCounter permanent{&runs};
  provider.AddListener(&permanent.command);

  constexpr int kThreads = 4;
  constexpr int kRounds = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      CCounter own{&runs};
      for (int i = 0; i < kRounds; ++i)
      {
        provider.AddListener(&own.command);
        provider.Notify();
        // Has to come before own goes out of scope, or the provider would keep a pointer to a dead
        // command.
        provider.RemoveListener(&own.command);
      }
    });
  for (std::thread& thread : threads)
    thread.join();

  // Each notification ran the permanent listener and at least its caller's.
  EXPECT_GE(runs.load(), 2 * kThreads * kRounds);
  // One more notification must count exactly 1; a listener left behind by a thread would raise it.
  runs = 0;
  provider.Notify();
  EXPECT_EQ(runs.load(), 1);
}
