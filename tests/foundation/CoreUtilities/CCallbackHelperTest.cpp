/*
 * Checks that a callback helper keeps a command registered with an event provider from its
 * construction to its destruction, and does not delete it. The counter shows which notifications
 * reached the command.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TCommand.h"
#include "foundation/CoreUtilities/CCallbackHelper.h"
#include "foundation/CoreUtilities/TDestroyAdapter.h"

using namespace Tessel::Core;
using namespace Tessel::CoreUtilities;

namespace {

struct CCounter
{
  void Run() { ++runs; }
  int runs = 0;
  TCommand<CCounter> command{this, &CCounter::Run};
};

} // namespace

TEST(CCallbackHelper, KeepsTheCommandRegisteredForItsLifetime)
{
  CEventProvider provider;
  CCounter counter;
  {
    // Kept among destroyable objects through an adapter, as owners do.
    std::unique_ptr<IDestroy> owned(
      new TDestroyAdapter<CCallbackHelper>(new CCallbackHelper(&provider, &counter.command)));
    provider.Notify();
    EXPECT_EQ(counter.runs, 1);
  }
  provider.Notify();
  EXPECT_EQ(counter.runs, 1); // removed, and the command (a member) untouched
  counter.command.Execute();
  EXPECT_EQ(counter.runs, 2);

  // An adapter without an object must also survive its own destruction.
  TDestroyAdapter<CCallbackHelper> empty(nullptr);
}
