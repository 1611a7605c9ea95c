/*
 * Drives the undo history through recordings, undo, redo, limits and clearing, and checks the
 * target's values, the count of states and the notifications sent. The target is a set of named
 * integers with an optional nested set, and the history saves and restores it through Serialize
 * and DeSerialize. Tests change the target directly and then call the history, which writes the
 * restored state back into the same target. The event log asks the history for its state inside
 * each notification, so it also checks that the state is already up to date when listeners run.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Core/ICommand.h"
#include "foundation/Serialization/CIncrementalHistoryManager.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"

using namespace Tessel::Serialization;

namespace {

using CValues = std::map<std::string, int>;

// The names that DeSerialize looks for. A value stored under another name would be written but not
// come back, so a test that needs a new name must add it here.
const char* const kKeys[] = {"a", "b", "c"};

// Named integers, written and read under their names.
struct SValues : public ISerializable
{
  CValues values;

  bool Serialize(IWriteDataStream& stream) const override
  {
    bool written = true;
    // The write stands before && so that it still runs after an earlier one has failed; one
    // failure makes the whole result false.
    for (const CValues::value_type& entry : values)
      written = stream.WriteInt(entry.first.c_str(), entry.second) && written;
    return written;
  }

  bool DeSerialize(const IReadDataStream& stream) override
  {
    // Values absent from the stream must vanish from the target, so the map is emptied before
    // reading. Otherwise an undo would leave behind names that the restored state does not have.
    values.clear();
    for (const char* key : kKeys)
    {
      int value = 0;
      if (stream.ReadInt(key, value))
        values[key] = value;
    }
    return true;
  }
};

// A state of named integers and, when not empty, a nested object of more.
struct STarget : public SValues
{
  SValues nested;

  bool Serialize(IWriteDataStream& stream) const override
  {
    // The plain values are written first and their result is kept. An empty nested set writes no
    // key at all, so a state without the nested object differs from one that has it.
    const bool written = SValues::Serialize(stream);
    return nested.values.empty() ? written : stream.WriteObject("nested", nested) && written;
  }

  bool DeSerialize(const IReadDataStream& stream) override
  {
    SValues::DeSerialize(stream);
    // Cleared here as well, because ReadObject does not call the nested DeSerialize when the state
    // has no "nested" key.
    nested.values.clear();
    stream.ReadObject("nested", nested);
    return true;
  }
};

// Turns a function into a command that the history's events can call.
struct SListener : public Tessel::Core::ICommand
{
  explicit SListener(std::function<void()> run) : run(std::move(run)) {}
  void Execute() override { run(); }
  std::function<void()> run;
};

// Logs each notification with the answer the history gives at that moment.
// Declared before the history it listens to, so that it outlives it.
struct SEventLog
{
  void Listen(IHistoryManager& listened)
  {
    // Set before the listeners are added, because they ask this pointer for the current answers as
    // soon as they are called.
    history = &listened;
    history->GetCanUndoChangedEvent().AddListener(undo);
    history->GetCanRedoChangedEvent().AddListener(redo);
  }

  void Add(const std::string& entry) { text += (text.empty() ? "" : ",") + entry; }
  // Returns the entries gathered since the last call and leaves the log empty, so each step is
  // checked against its own notifications only.
  std::string Take()
  {
    std::string taken;
    taken.swap(text);
    return taken;
  }

  IHistoryManager* history = nullptr;
  // Both listeners capture this, so the log has to stay at one address: a copy would still write
  // into the log it was copied from.
  SListener undo{[this] { Add(std::string("undo:") + (history->CanUndo() ? "1" : "0")); }};
  SListener redo{[this] { Add(std::string("redo:") + (history->CanRedo() ? "1" : "0")); }};
  std::string text;
};

} // namespace

TEST(CIncrementalHistoryManagerTest, RecordsUndoesAndRedoesWithTheirNotifications)
{
  // One row of the script. The rows run in order on the same target and history, so each row
  // starts from the state the row before it left.
  struct SStep
  {
    const char* name;
    std::function<void(STarget&, CIncrementalHistoryManager&)> run;
    const char* events;
    bool canUndo;
    bool canRedo;
    int count;
    int a; // the target's value after the step
  };
  // Returns a step that changes the target and then records it; recording a value equal to the
  // current state adds nothing.
  const auto record = [](int a) {
    return [a](STarget& target, CIncrementalHistoryManager& history) {
      target.values["a"] = a;
      history.RecordState();
    };
  };
  // Sets a first, so that a target left alone keeps it.
  const auto undo = [](int a) {
    return [a](STarget& target, CIncrementalHistoryManager& history) {
      target.values["a"] = a;
      history.Undo();
    };
  };
  const auto redo = [](int a) {
    return [a](STarget& target, CIncrementalHistoryManager& history) {
      target.values["a"] = a;
      history.Redo();
    };
  };
  const auto clear = [](STarget&, CIncrementalHistoryManager& history) { history.Clear(); };

  // The states behind the rows: recordings of 1 and 2 give [1, 2], and the repeated 1 is skipped.
  // After an undo and a redo, recording 3 gives [1, 2, 3]. Back at 2, recording 2 again changes
  // nothing and the 3 stays for redo, but recording 4 drops it and gives [1, 2, 4], so the count
  // remains 3. Notifications come only when an answer flips, which is why "another change" logs
  // nothing.
  const SStep steps[] = {
    {"nothing to undo yet", undo(1), "", false, false, 0, 1},
    {"first recording", record(1), "", false, false, 1, 1},
    {"unchanged recording", record(1), "", false, false, 1, 1},
    {"changed recording", record(2), "undo:1", true, false, 2, 2},
    {"undo to the first", undo(2), "undo:0,redo:1", false, true, 2, 1},
    {"undo at the first", undo(99), "", false, true, 2, 99},
    {"redo to the last", redo(99), "redo:0,undo:1", true, false, 2, 2},
    {"redo at the last", redo(7), "", true, false, 2, 7},
    {"another change", record(3), "", true, false, 3, 3},
    {"undo inside", undo(3), "redo:1", true, true, 3, 2},
    {"unchanged recording keeps the redo steps", record(2), "", true, true, 3, 2},
    {"undo to the first again", undo(2), "undo:0", false, true, 3, 1},
    {"redo inside", redo(1), "undo:1", true, true, 3, 2},
    {"changed recording drops the redo steps", record(4), "redo:0", true, false, 3, 4},
    {"clear", clear, "undo:0", false, false, 0, 4},
    {"clear again", clear, "", false, false, 0, 4},
  };

  STarget target;
  SEventLog events;
  CIncrementalHistoryManager history(&target);
  events.Listen(history);
  for (const SStep& step : steps)
  {
    step.run(target, history);
    EXPECT_EQ(step.events, events.Take()) << step.name;
    EXPECT_EQ(step.canUndo, history.CanUndo()) << step.name;
    EXPECT_EQ(step.canRedo, history.CanRedo()) << step.name;
    EXPECT_EQ(step.count, history.GetStatesCount()) << step.name;
    // The rows "undo at the first" and "redo at the last" set 99 and 7 beforehand; finding these
    // values unchanged shows that a refused step does not restore anything into the target.
    EXPECT_EQ(step.a, target.values["a"]) << step.name;
  }
}

TEST(CIncrementalHistoryManagerTest, ClearAfterUndoNotifiesRedoThenUndo)
{
  STarget target;
  SEventLog events;
  CIncrementalHistoryManager history(&target);
  for (int a = 1; a <= 3; ++a)
  {
    target.values["a"] = a;
    history.RecordState();
  }
  // Of the states 1, 2 and 3 the second is now current, so both undo and redo are possible and
  // Clear has two answers to change.
  history.Undo();
  // Listening starts only now, which keeps the notifications of the recordings and the undo out of
  // the log.
  events.Listen(history);
  history.Clear();
  EXPECT_EQ("redo:0,undo:0", events.Take());
}

TEST(CIncrementalHistoryManagerTest, TheLimitDropsTheOldestAndTheRestStillRestore)
{
  STarget target;
  CIncrementalHistoryManager history(&target);
  history.SetMaxStatesCount(128);
  target.values["b"] = -1; // written unchanged into every snapshot, first held by the oldest
  // Records a = 0 to 129 under a limit of 128, so the last two recordings push out the states 0
  // and 1 and leave 2 to 129.
  for (int a = 0; a < 130; ++a)
  {
    target.values["a"] = a;
    history.RecordState();
    ASSERT_EQ(a < 128 ? a + 1 : 128, history.GetStatesCount());
  }

  // The current state is 129, so the first undo gives 128 and the last one gives 2. Reading b each
  // time shows that a value shared from a dropped state is still there for the later ones.
  for (int a = 128; a >= 2; --a)
  {
    history.Undo();
    ASSERT_EQ(a, target.values["a"]);
    ASSERT_EQ(-1, target.values["b"]);
  }
  EXPECT_FALSE(history.CanUndo());
  // Walks all the way forward again, to show that the undo steps have not harmed the newer states.
  while (history.CanRedo())
    history.Redo();
  EXPECT_EQ(129, target.values["a"]);
}

TEST(CIncrementalHistoryManagerTest, ALimitOfZeroKeepsNothing)
{
  STarget target;
  SEventLog events;
  CIncrementalHistoryManager history(&target);
  events.Listen(history);
  // Zero is a real limit and keeps no state, unlike a negative one, which means no limit.
  history.SetMaxStatesCount(0);
  for (int a = 0; a < 3; ++a)
  {
    target.values["a"] = a;
    history.RecordState();
  }
  EXPECT_EQ(0, history.GetStatesCount());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ("", events.Take());
  // With a limit of zero, even the update of an empty history, which would otherwise record a
  // first step, stores nothing.
  history.UpdateCurrentState();
  EXPECT_EQ(0, history.GetStatesCount());
}

TEST(CIncrementalHistoryManagerTest, ALowerLimitTakesEffectAtTheNextRecording)
{
  STarget target;
  CIncrementalHistoryManager history(&target);
  history.SetMaxStatesCount(-5); // taken as no limit
  for (int a = 0; a < 5; ++a)
  {
    target.values["a"] = a;
    history.RecordState();
  }
  ASSERT_EQ(5, history.GetStatesCount());

  history.SetMaxStatesCount(2);
  // Setting the limit does not trim what is already there; the five states 0 to 4 remain until
  // something is recorded.
  EXPECT_EQ(5, history.GetStatesCount());
  target.values["a"] = 5;
  history.RecordState();
  // Recording 5 trims the states to the newest two, 4 and 5. One undo therefore reaches 4 and
  // there is nothing before it.
  EXPECT_EQ(2, history.GetStatesCount());
  history.Undo();
  EXPECT_EQ(4, target.values["a"]);
  EXPECT_FALSE(history.CanUndo());
}

TEST(CIncrementalHistoryManagerTest, UpdateRewritesTheCurrentStepOnly)
{
  STarget target;
  SEventLog events;
  CIncrementalHistoryManager history(&target);
  events.Listen(history);
  target.values["a"] = 1;
  history.UpdateCurrentState();
  EXPECT_EQ(1, history.GetStatesCount()) << "an empty history records the first step";

  target.values["a"] = 2;
  history.RecordState();
  // Overwrites the second state, 2, with 3 and adds no step, so the undo below still goes straight
  // to 1.
  target.values["a"] = 3;
  history.UpdateCurrentState();
  EXPECT_EQ(2, history.GetStatesCount());
  history.Undo();
  EXPECT_EQ(1, target.values["a"]);

  // The first state is current here, with 3 ahead of it for redo. The update turns 1 into 10 and
  // has to leave the 3 readable, although it was recorded against the state now being rewritten.
  target.values["a"] = 10;
  history.UpdateCurrentState();
  EXPECT_TRUE(history.CanRedo()) << "the redo steps stay";
  history.Redo();
  EXPECT_EQ(3, target.values["a"]);
  history.Undo();
  EXPECT_EQ(10, target.values["a"]);
  // The first entry comes from recording the second state; each undo or redo after it adds a pair,
  // and the three updates add none.
  EXPECT_EQ("undo:1,undo:0,redo:1,redo:0,undo:1,undo:0,redo:1", events.Take())
    << "updates notify nothing of their own";
}

TEST(CIncrementalHistoryManagerTest, WithoutATargetNothingIsRecorded)
{
  SEventLog events;
  // Every operation has to accept a null target quietly: no state, no notification.
  CIncrementalHistoryManager history(nullptr);
  events.Listen(history);
  history.RecordState();
  history.UpdateCurrentState();
  history.Undo();
  history.Redo();
  history.Clear();
  EXPECT_EQ(0, history.GetStatesCount());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ("", events.Take());
}

// A step that only leaves a value out is a step: skipping it would make undo
// miss the value, and sharing the previous nested object whole would bring
// its dropped value back on redo.
TEST(CIncrementalHistoryManagerTest, LeavingOutAValueIsAStepOfItsOwn)
{
  STarget target;
  CIncrementalHistoryManager history(&target);
  // The first state holds a and b both at the top and in the nested object. The next three
  // recordings drop the outer b, then the nested b, and finally change the outer a while replacing
  // the nested a by c.
  target.values = {{"a", 1}, {"b", 2}};
  target.nested.values = {{"a", 1}, {"b", 2}};
  history.RecordState();

  target.values.erase("b");
  history.RecordState();
  ASSERT_EQ(2, history.GetStatesCount());

  target.nested.values.erase("b");
  history.RecordState();
  ASSERT_EQ(3, history.GetStatesCount());

  target.values["a"] = 5;
  target.nested.values.erase("a");
  target.nested.values["c"] = 3;
  history.RecordState();

  // Three undo steps lead from the fourth state back to the first, where both dropped values of b
  // must be back.
  history.Undo();
  history.Undo();
  history.Undo();
  EXPECT_EQ((CValues{{"a", 1}, {"b", 2}}), target.values);
  EXPECT_EQ((CValues{{"a", 1}, {"b", 2}}), target.nested.values);
  // Going forward again must lose the values one at a time: first the outer b while the nested one
  // stays, then the nested b.
  history.Redo();
  EXPECT_EQ((CValues{{"a", 1}}), target.values);
  EXPECT_EQ((CValues{{"a", 1}, {"b", 2}}), target.nested.values);
  history.Redo();
  EXPECT_EQ((CValues{{"a", 1}}), target.nested.values);
  history.Redo();
  EXPECT_EQ((CValues{{"a", 5}}), target.values);
  EXPECT_EQ((CValues{{"c", 3}}), target.nested.values);
}

TEST(CIncrementalHistoryManagerTest, DestroyingAHistoryClearsItWithItsNotifications)
{
  STarget target;
  SEventLog events;
  // Held by pointer so that the test can destroy it while the target and the log are still alive.
  auto history = std::make_unique<CIncrementalHistoryManager>(&target);
  events.Listen(*history);
  for (int a = 1; a <= 2; ++a)
  {
    target.values["a"] = a;
    history->RecordState();
  }
  // Discards the "undo:1" sent when the second state was recorded.
  events.Take();
  // The second of two states is current, so only undo was possible and a single notification is
  // due.
  history.reset();
  EXPECT_EQ("undo:0", events.Take());
}
