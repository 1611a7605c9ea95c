/*
 * Runs the synchronous and the asynchronous action wrapper through one table of cases, then checks
 * their infos and their detachment from the target. Factories bind the target's member functions
 * and build a wrapper for each case, so a case differs just in the members it supplies and the
 * step it performs. The target counts runs and setter calls, a listener counts the wrapper's
 * events, and draining the queued invoker separates work done at once from work posted.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "datamodel/Objects/IAction.h"
#include "datamodel/Objects/TActionWrapper.h"
#include "datamodel/Objects/TConstAsyncActionWrapper.h"
#include "tests/datamodel/Objects/ActionWrapperFixtures.h"
#include "tests/support/CQueuedInvoker.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;
using Tessel::DataModel::Testing::CActionTarget;
using Tessel::DataModel::Testing::CCountingListener;
using Tessel::Testing::CQueuedInvoker;

namespace {

using CSync = TActionWrapper<CActionTarget>;
using CAsync = TConstAsyncActionWrapper<CActionTarget>;
using Make = std::function<std::unique_ptr<IConstAction>(CActionTarget&, CQueuedInvoker&)>;

// Returns a factory that keeps the member pointers by value and takes the target later, so every
// case gets a fresh one. A null pointer means the wrapper has no such member to use; the invoker
// is ignored.
Make Sync(CSync::IsEnabledMember isEnabled = nullptr, CSync::EnabledEventMember enabledEvent = nullptr,
          CSync::SetEnabledMember setEnabled = nullptr)
{
  return [=](CActionTarget& target, CQueuedInvoker&) {
    return std::make_unique<CSync>(&target, &CActionTarget::Run, isEnabled, enabledEvent, setEnabled);
  };
}

// Same scheme as Sync, but the wrapper posts its runs to the invoker, and there is no setter to
// bind.
Make Async(CAsync::IsEnabledMember isEnabled = nullptr, CAsync::EnabledEventMember enabledEvent = nullptr)
{
  return [=](CActionTarget& target, CQueuedInvoker& invoker) {
    return std::make_unique<CAsync>(&invoker, &target, &CActionTarget::Run, isEnabled, enabledEvent);
  };
}

// The cast to a reference throws std::bad_cast for an action that is not an IAction, so the table
// uses this in synchronous cases alone.
void SetEnabled(IConstAction& action, bool enabled)
{
  dynamic_cast<IAction&>(action).SetEnabled(enabled);
}

} // namespace

TEST(ActionWrappers, EnabledStateEventsAndRuns)
{
  struct SCase
  {
    const char* name;
    Make make;
    std::function<void(IConstAction&, CActionTarget&)> step;
    bool enabled;
    int events; // of the wrapper, during the step
    int setterCalls;
    // Together with runsAfterDrain this tells the wrappers apart: 2 and 2 means both runs happened
    // inside Execute, 0 and 2 means both were posted.
    int runs;           // right after the step
    int runsAfterDrain; // once the invoker has run what was posted
  };
  const SCase cases[] = {
    {"no members: the cache alone, fired once per change", Sync(),
     [](IConstAction& action, CActionTarget&) {
       SetEnabled(action, false);
       // Equal to the cached state, so the count of events stays at 1.
       SetEnabled(action, false);
     },
     false, 1, 0, 0, 0},
    {"the isEnabled member's answer overwrites the cache", Sync(&CActionTarget::IsOn),
     [](IConstAction& action, CActionTarget& target) {
       // Written past the setter, so the target fires nothing. IsEnabled then brings false into
       // the cache, and the SetEnabled below finds no change: 0 events.
       target.on = false;
       action.IsEnabled();
       SetEnabled(action, false); // equal to the overwritten cache
     },
     false, 0, 0, 0, 0},
    {"the isEnabled member is asked, not the cache", Sync(&CActionTarget::IsOn),
     [](IConstAction& action, CActionTarget&) { SetEnabled(action, false); }, true, 1, 0, 0, 0},
    {"a setter without an event member: the wrapper fires", Sync(nullptr, nullptr, &CActionTarget::SetOn),
     [](IConstAction& action, CActionTarget&) { SetEnabled(action, false); }, false, 1, 1, 0, 0},
    {"a setter with an event member: the target's event is relayed, once",
     Sync(nullptr, &CActionTarget::GetOnChangedEvent, &CActionTarget::SetOn),
     [](IConstAction& action, CActionTarget&) { SetEnabled(action, false); }, false, 1, 1, 0, 0},
    {"synchronous Execute runs at once, also while disabled", Sync(),
     [](IConstAction& action, CActionTarget&) {
       // Accounts for the single event; the two Execute calls still run the target twice.
       SetEnabled(action, false);
       action.Execute();
       action.Execute();
     },
     false, 1, 0, 2, 2},
    {"asynchronous without an isEnabled member: always enabled, runs once per Execute after it returns",
     Async(),
     [](IConstAction& action, CActionTarget& target) {
       // Without an isEnabled member the wrapper has no way to see this flag and goes on answering
       // true.
       target.on = false;
       action.Execute();
       action.Execute();
     },
     true, 0, 0, 0, 2},
    {"asynchronous with members: asks the target every time, relays its event, runs while disabled",
     Async(&CActionTarget::IsOn, &CActionTarget::GetOnChangedEvent),
     [](IConstAction& action, CActionTarget& target) {
       // One setter call and one event of the target, which the wrapper relays once. The run
       // posted next shows up only after the drain.
       target.SetOn(false);
       action.Execute();
     },
     false, 1, 1, 0, 1},
  };

  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CActionTarget target;
    CQueuedInvoker invoker;
    CCountingListener events;
    // Declared after target, invoker and events, so the wrapper is destroyed first, while what it
    // refers to still exists.
    std::unique_ptr<IConstAction> action = c.make(target, invoker);
    EXPECT_TRUE(action->IsEnabled());
    action->GetEnabledChangedEvent().AddListener(events);

    c.step(*action, target);
    // Asking may overwrite the cache: in the third case it goes from false back to true. The event
    // count below is still 1, so a refresh by asking is silent.
    EXPECT_EQ(action->IsEnabled(), c.enabled);
    EXPECT_EQ(events.count, c.events);
    EXPECT_EQ(target.setterCalls, c.setterCalls);
    EXPECT_EQ(target.runs, c.runs);
    // Synchronous wrappers have posted nothing, so their run count is the same before and after.
    invoker.Drain();
    EXPECT_EQ(target.runs, c.runsAfterDrain);
  }
}

TEST(ActionWrappers, InfoStartsEmptyAndIsNamedByTheOwner)
{
  CActionTarget target;
  CQueuedInvoker invoker;
  CSync sync(&target, &CActionTarget::Run);
  CAsync async(&invoker, &target, &CActionTarget::Run);
  struct SCase
  {
    IConstAction& action;
    CActionInfo& info;
  };
  for (const SCase& c : {SCase{sync, sync.GetActionInfo()}, SCase{async, async.GetActionInfo()}})
  {
    // The cast turns the concrete info into the interface type, so the addresses compare as the
    // same base.
    EXPECT_EQ(&c.action.GetInfo(), static_cast<IConstActionInfo*>(&c.info));
    EXPECT_STREQ(c.action.GetInfo().GetName(), "");
    EXPECT_STREQ(c.action.GetInfo().GetDescription(), "");
    EXPECT_EQ(c.action.GetInfo().GetGraphics(), nullptr);
    // Set through the concrete info and read through the interface, which shows that the action
    // hands out this object and no snapshot.
    c.info.SetName("Undo");
    EXPECT_STREQ(c.action.GetInfo().GetName(), "Undo");
  }
}

TEST(ActionWrappers, DestroyedWrapperNoLongerHearsItsTarget)
{
  const struct
  {
    const char* name;
    Make make;
  } cases[] = {
    {"synchronous", Sync(&CActionTarget::IsOn, &CActionTarget::GetOnChangedEvent, &CActionTarget::SetOn)},
    {"asynchronous", Async(&CActionTarget::IsOn, &CActionTarget::GetOnChangedEvent)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    CActionTarget target;
    CQueuedInvoker invoker;
    std::unique_ptr<IConstAction> action = c.make(target, invoker);
    // The wrapper attaches during construction, before anyone listens to its own event.
    EXPECT_EQ(target.onChanged.GetListenerCount(), 1);
    action.reset();
    EXPECT_EQ(target.onChanged.GetListenerCount(), 0);
    // A relay left behind would notify the freed wrapper here.
    target.SetOn(false);
  }
}
