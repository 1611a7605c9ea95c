/*
 * Listeners log a letter each time they run, so the log shows the order of notifications, nested
 * ones included. One test changes and notifies the provider from inside a listener; the other
 * counts allocations during a plain notification.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/Core/TCommand.h"
#include "foundation/System/CMTEventProvider.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Core;
using Tessel::System::CMTEventProvider;

namespace {

struct CListener
{
  CListener(std::string& log, char name) : log(log), name(name) {}
  void Run()
  {
    ++runs;
    log += name;
    if (action)
      action();
  }

  std::string& log;
  char name;
  int runs = 0;
  std::function<void()> action;
  TCommand<CListener> command{this, &CListener::Run};
};

} // namespace

TEST(CMTEventProvider, ListenersMayUseTheProviderFromTheNotifyingThread)
{
  // Adding, removing and notifying from inside a notification take the
  // provider's lock again on the same thread: nothing blocks, and the
  // provider keeps the plain provider's rules.
  CMTEventProvider provider;
  std::string log;
  CListener a(log, 'A'), b(log, 'B'), c(log, 'C'), d(log, 'D'), e(log, 'E');
  b.action = [&] {
    // Keeps a repeated run of B from notifying again without end.
    if (b.runs > 1)
      return;
    provider.AddListener(d.command);
    provider.RemoveListener(&e.command);
    provider.Notify();
  };
  for (CListener* listener : {&a, &b, &c, &e})
    provider.AddListener(&listener->command);
  provider.Notify();
  // The outer pass runs A and B; B's nested pass runs A, C and D, without B, which is still
  // running; the outer pass then goes on with C and the newly added D. E is removed before its
  // turn.
  EXPECT_EQ(log, "ABACDCD");
}

TEST(CMTEventProvider, NotifyAllocatesNothing)
{
  CMTEventProvider provider;
  std::string log;
  // Reserved before counting starts, so that growing the log can't be mistaken for an allocation
  // by Notify.
  log.reserve(8);
  CListener a(log, 'A'), b(log, 'B');
  provider.AddListener(&a.command);
  provider.AddListener(&b.command);
  Tessel::Testing::CAllocationCounter counter;
  provider.Notify();
  EXPECT_EQ(counter.GetCount(), 0u);
  EXPECT_EQ(log, "AB");
}
