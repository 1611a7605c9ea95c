/*
 * Checks a command that, when executed, does not call its member function but posts a request for
 * it to an invoker. A queued invoker shows that the call waits for the drain; a refusing one shows
 * that a request which cannot run is still freed.
 */
#include <gtest/gtest.h>

#include "foundation/Core/ICommand.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/TAsyncCommand.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CQueuedInvoker.h"

using namespace Tessel;
using Tessel::System::TAsyncCommand;
using Tessel::Testing::CAllocationCounter;
using Tessel::Testing::CQueuedInvoker;

namespace {

struct SCounter
{
  void Count() { ++count; }
  int count = 0;
};

// Refuses every request, deleting an owned one as an invoker without a
// thread does.
class CRefusingInvoker : public virtual System::IThreadInvoker
{
public:
  bool InvokeAndWait(Core::ICommand* command, bool owned) override { return Refuse(command, owned); }
  bool InvokeAsync(Core::ICommand* command, bool owned) override { return Refuse(command, owned); }

  int refused = 0;

private:
  bool Refuse(Core::ICommand* command, bool owned)
  {
    ++refused;
    // An owned command is the invoker's to delete even when it refuses; the caller gets only false
    // and must not use the command again.
    if (owned)
      delete command;
    return false;
  }
};

} // namespace

TEST(TAsyncCommand, EachExecutePostsOneRequestThatRunsTheMemberLater)
{
  SCounter counter;
  CQueuedInvoker invoker;
  TAsyncCommand<SCounter> command(&invoker, &counter, &SCounter::Count);
  command.Execute();
  command.Execute();
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(invoker.Drain(), 2);
  EXPECT_EQ(counter.count, 2);
}

// Each post costs one small forwarder, which a refusing invoker frees (a
// forwarder handed over unowned would leak here).
TEST(TAsyncCommand, ARefusedRequestIsFreedAndNothingRuns)
{
  SCounter counter;
  CRefusingInvoker invoker;
  TAsyncCommand<SCounter> command(&invoker, &counter, &SCounter::Count);
  // With no invoker Execute allocates nothing, so the count below stays at 1.
  TAsyncCommand<SCounter> withoutInvoker(nullptr, &counter, &SCounter::Count);
  // Starts after both commands are built, so that only what Execute allocates is counted.
  CAllocationCounter allocations;
  command.Execute();
  EXPECT_EQ(allocations.GetCount(), 1u);
  withoutInvoker.Execute();
  EXPECT_EQ(allocations.GetCount(), 1u);
  EXPECT_EQ(invoker.refused, 1);
  EXPECT_EQ(counter.count, 0);
}
