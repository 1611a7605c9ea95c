/*
 * Checks that TConstAsyncActionWrapper turns a target's member function into an action whose
 * Execute queues a request on an invoker. CQueuedInvoker holds requests until Drain, so the tests
 * choose when the member runs. One test binds undo and redo to a real history and follows their
 * enabled state and events; the other destroys a wrapper while its requests are queued.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "datamodel/Objects/TConstAsyncActionWrapper.h"
#include "foundation/Serialization/CIncrementalHistoryManager.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "tests/datamodel/Objects/ActionWrapperFixtures.h"
#include "tests/support/CQueuedInvoker.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;
using Tessel::DataModel::Testing::CActionTarget;
using Tessel::DataModel::Testing::CCountingListener;
using Tessel::Serialization::CIncrementalHistoryManager;
using Tessel::Serialization::IHistoryManager;
using Tessel::Testing::CQueuedInvoker;

namespace {

using CHistoryAction = TConstAsyncActionWrapper<IHistoryManager>;

// The plug-in state the history keeps: one number.
struct SState : public Serialization::ISerializable
{
  bool Serialize(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt("value", value); }
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    stream.ReadInt("value", value);
    return true;
  }
  int value = 0;
};

} // namespace

TEST(TConstAsyncActionWrapper, UndoAndRedoFollowTheHistory)
{
  SState state;
  CQueuedInvoker invoker;
  // Declared before the history, which notifies them as it goes.
  CCountingListener historyUndoEvents;
  CCountingListener historyRedoEvents;
  // The history works on state through this pointer, saving its value on RecordState and writing
  // an older one back on undo, so state is declared first and outlives it.
  CIncrementalHistoryManager history(&state);
  history.GetCanUndoChangedEvent().AddListener(historyUndoEvents);
  history.GetCanRedoChangedEvent().AddListener(historyRedoEvents);
  // Besides the member to run, the wrapper gets the query behind IsEnabled and the getter of the
  // event that announces its changes.
  CHistoryAction undo(&invoker, &history, &IHistoryManager::Undo, &IHistoryManager::CanUndo,
                      &IHistoryManager::GetCanUndoChangedEvent);
  CHistoryAction redo(&invoker, &history, &IHistoryManager::Redo, &IHistoryManager::CanRedo,
                      &IHistoryManager::GetCanRedoChangedEvent);
  CCountingListener undoEvents;
  CCountingListener redoEvents;
  undo.GetEnabledChangedEvent().AddListener(undoEvents);
  redo.GetEnabledChangedEvent().AddListener(redoEvents);

  // Captures value by copy because the parameter is gone by the time the step runs.
  const auto record = [&](int value) {
    return [&, value] {
      state.value = value;
      history.RecordState();
    };
  };
  // Execute leaves the request in the queue, so it is drained here before the row's checks look at
  // the state.
  const auto run = [&](CHistoryAction& action) {
    return [&] {
      action.Execute();
      invoker.Drain();
    };
  };
  struct SStep
  {
    const char* name;
    std::function<void()> step;
    bool undoEnabled;
    bool redoEnabled;
    int undoEvents; // in all, so far
    int redoEvents;
    int value;
  };
  // The rows build on each other and must keep their order. Events count flips of the enabled
  // state, not steps: the third state leaves undo enabled, so its count stays 1, and undoing to
  // the first state disables it, giving 2. Recording 4 after an undo discards the redo step, which
  // takes the redo count from 3 to 4.
  const SStep steps[] = {
    {"empty history", [] {}, false, false, 0, 0, 0},
    {"first state", record(1), false, false, 0, 0, 1},
    {"second state", record(2), true, false, 1, 0, 2},
    {"third state", record(3), true, false, 1, 0, 3},
    {"undo", run(undo), true, true, 1, 1, 2},
    {"undo to the first", run(undo), false, true, 2, 1, 1},
    {"undo at the first", run(undo), false, true, 2, 1, 1},
    {"redo", run(redo), true, true, 3, 1, 2},
    {"redo to the last", run(redo), true, false, 3, 2, 3},
    {"undo again", run(undo), true, true, 3, 3, 2},
    {"a new state drops the redo step", record(4), true, false, 3, 4, 4},
  };
  for (const SStep& s : steps)
  {
    SCOPED_TRACE(s.name);
    s.step();
    EXPECT_EQ(undo.IsEnabled(), s.undoEnabled);
    EXPECT_EQ(redo.IsEnabled(), s.redoEnabled);
    EXPECT_EQ(undoEvents.count, s.undoEvents);
    EXPECT_EQ(redoEvents.count, s.redoEvents);
    // The wrapper must pass on the history's events one for one, without extra or missing
    // notifications.
    EXPECT_EQ(undoEvents.count, historyUndoEvents.count);
    EXPECT_EQ(redoEvents.count, historyRedoEvents.count);
    EXPECT_EQ(state.value, s.value);
  }
}

// The forwarders of a destroyed wrapper do nothing and are freed by the
// invoker, whether it runs or discards them; a wrapper still alive on the
// same target and invoker keeps its requests.
TEST(TConstAsyncActionWrapper, RequestsPendingWhenTheWrapperGoesNeverRun)
{
  for (const bool drain : {true, false})
  {
    SCOPED_TRACE(drain ? "drained" : "discarded with the invoker");
    CActionTarget target;
    auto invoker = std::make_unique<CQueuedInvoker>();
    TConstAsyncActionWrapper<CActionTarget> kept(invoker.get(), &target, &CActionTarget::Run);
    auto gone = std::make_unique<TConstAsyncActionWrapper<CActionTarget>>(invoker.get(), &target, &CActionTarget::Run);
    // Places the surviving wrapper's request between two of the destroyed one, so skipping those
    // must not disturb its neighbour.
    gone->Execute();
    kept.Execute();
    gone->Execute();
    gone.reset();
    // Destroying the wrapper does not withdraw its requests from the queue.
    EXPECT_EQ(invoker->Queued(), 3);
    if (drain)
    {
      // Drain counts all three requests, though just the one from kept reaches the target.
      EXPECT_EQ(invoker->Drain(), 3);
      EXPECT_EQ(target.runs, 1);
    }
    // The target is still alive, so a request that ran while being discarded would show up in its
    // count.
    invoker.reset();
    EXPECT_EQ(target.runs, drain ? 1 : 0);
  }
}
