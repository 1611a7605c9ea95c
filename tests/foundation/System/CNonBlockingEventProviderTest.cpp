/*
 * Runs the same single-threaded scenarios on the plain provider and the non-blocking one and
 * compares their logs, so the plain provider defines the expected result. Listeners log a letter
 * per run and may change the list or notify again from inside a delivery. A second test covers
 * removal that also deletes the command.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "foundation/System/CNonBlockingEventProvider.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"

using namespace Tessel::Core;
using Tessel::System::CNonBlockingEventProvider;

namespace {

struct CNonBlockingListener
{
  CNonBlockingListener(std::string& log, char name) : log(log), name(name) {}
  void Run()
  {
    // Logged before the action, so anything a nested Notify logs comes after this letter.
    log += name;
    if (action)
      action();
  }

  std::string& log;
  char name;
  std::function<void()> action;
  TCommand<CNonBlockingListener> command{this, &CNonBlockingListener::Run};
};

// Runs a scenario with listeners A, B and C on the provider; returns the log
// of two notifications.
std::string RunScenario(CEventProvider& provider, const char* scenario)
{
  std::string log;
  CNonBlockingListener a(log, 'A'), b(log, 'B'), c(log, 'C');
  const std::string s = scenario;
  if (s == "order")
    ;
  else if (s == "remove self")
    a.action = [&] { provider.RemoveListener(&a.command); };
  else if (s == "remove a later one")
    a.action = [&] { provider.RemoveListener(&b.command); };
  else if (s == "notify again")
    b.action = [&, once = true]() mutable {
      // Cleared before notifying; otherwise B would notify on every run and the scenario would not
      // end.
      if (std::exchange(once, false))
        provider.Notify();
    };
  else if (s == "add during notify")
    a.action = [&, once = true]() mutable {
      if (std::exchange(once, false))
        provider.AddListener(c.command);
    };
  provider.AddListener(a.command);
  provider.AddListener(b.command);
  provider.Notify();
  log += '|';
  provider.Notify();
  provider.RemoveListener(&a.command);
  provider.RemoveListener(&b.command);
  // Reached in every scenario, even where C was never added; the commands are locals and must not
  // stay registered after the return.
  provider.RemoveListener(&c.command);
  return log;
}

} // namespace

TEST(CNonBlockingEventProvider, OnOneThreadBehavesAsThePlainProvider)
{
  const char* scenarios[] = {"order", "remove self", "remove a later one", "notify again", "add during notify"};
  for (const char* scenario : scenarios)
  {
    CEventProvider plain;
    CNonBlockingEventProvider nonBlocking;
    EXPECT_EQ(RunScenario(plain, scenario), RunScenario(nonBlocking, scenario)) << scenario;
  }
}

TEST(CNonBlockingEventProvider, RemovingWithDeleteDeletesAndClearsThePointer)
{
  CNonBlockingEventProvider provider;
  std::string log;
  CNonBlockingListener a(log, 'A');
  // On the heap because the provider deletes it; the member a.command could not be used here.
  ICommand* command = new TCommand<CNonBlockingListener>(&a, &CNonBlockingListener::Run);
  provider.AddListener(command);
  provider.Notify();
  provider.RemoveListener(command, true);
  EXPECT_EQ(nullptr, command);
  provider.Notify();
  EXPECT_EQ("A", log);

  // Nothing is asserted: the call only has to return normally for a null pointer.
  ICommand* none = nullptr;
  provider.RemoveListener(none, true);
}
