/*
 * Checks an action that wraps a command: when a trigger reaches the command, when the enabled
 * event fires, who deletes the command and how the info reports changes. Probe commands write
 * their runs and destruction to counters owned by the test, so the results can still be read after
 * the command is gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datamodel/Objects/CAction.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

// Counts its runs and reports its destruction.
class CProbeCommand : public Core::ICommand
{
public:
  CProbeCommand(int& runs, int& destroyed) : m_runs(runs), m_destroyed(destroyed) {}
  ~CProbeCommand() override { ++m_destroyed; }
  void Execute() override { ++m_runs; }

private:
  int& m_runs;
  int& m_destroyed;
};

class CCounter : public Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

} // namespace

TEST(CAction, ExecuteRunsTheCommandOnlyWhileEnabled)
{
  int runs = 0;
  int destroyed = 0;
  CProbeCommand command(runs, destroyed);
  // The 0 leaves the command with the test, which it must, since the command lives on the stack.
  CAction action(&command, 0);
  CCounter enabledChanges;
  action.GetEnabledChangedEvent().AddListener(enabledChanges);

  struct Step
  {
    std::function<void()> step;
    // The expected numbers are totals since the start of the test, so the steps depend on their
    // order: the disabled Execute keeps runs at 1, and the last step's two calls take it to 3.
    int runs;
    int enabledChanges;
    bool enabled;
  };
  const Step steps[] = {
    {[&] { action.Execute(); }, 1, 0, true},
    {[&] { action.SetEnabled(true); }, 1, 0, true},
    {[&] { action.SetEnabled(false); }, 1, 1, false},
    {[&] { action.Execute(); }, 1, 1, false},
    {[&] { action.SetEnabled(false); }, 1, 1, false},
    {[&] { action.SetEnabled(true); }, 1, 2, true},
    {[&] { action.Execute(); action.Execute(); }, 3, 2, true},
  };
  int index = 0;
  for (const Step& s : steps)
  {
    s.step();
    EXPECT_EQ(runs, s.runs) << "step " << index;
    EXPECT_EQ(enabledChanges.count, s.enabledChanges) << "step " << index;
    EXPECT_EQ(action.IsEnabled(), s.enabled) << "step " << index;
    ++index;
  }
}

TEST(CAction, ActionWithoutACommandIgnoresTriggers)
{
  // The owned flag is 1 with nothing to own, so destruction without a command is covered as well.
  CAction action(nullptr, 1);
  EXPECT_TRUE(action.IsEnabled());
  action.Execute();
  action.SetEnabled(false);
  action.Execute();
  EXPECT_FALSE(action.IsEnabled());
}

TEST(CAction, DeletesOnlyAnOwnedCommand)
{
  struct Case { int owned; int destroyed; };
  for (const Case& c : {Case{0, 0}, Case{1, 1}})
  {
    int runs = 0;
    int destroyed = 0;
    auto* command = new CProbeCommand(runs, destroyed);
    {
      CAction action(command, c.owned);
      action.Execute();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(destroyed, c.destroyed) << "owned " << c.owned;
    // A command that was not owned is still alive here and falls to the test; an owned one has
    // been deleted with the action.
    if (c.owned != 1)
      delete command;
  }
}

TEST(CAction, InfoStartsEmptyAndFiresOnEveryNameChange)
{
  CAction action;
  IConstActionInfo& info = action.GetInfo();
  EXPECT_EQ(&info, static_cast<IConstActionInfo*>(&action.GetActionInfo()));
  EXPECT_STREQ(info.GetName(), "");
  EXPECT_STREQ(info.GetDescription(), "");
  EXPECT_EQ(info.GetGraphics(), nullptr);

  CCounter changes;
  info.GetChangeEvent().AddListener(changes);
  action.GetActionInfo().SetName("Undo");
  // The same name again still counts as a change. With the null description, which reads back as
  // empty text, the three calls make three events.
  action.GetActionInfo().SetName("Undo");
  action.GetActionInfo().SetDescription(nullptr);
  EXPECT_EQ(changes.count, 3);
  EXPECT_STREQ(info.GetName(), "Undo");
  EXPECT_STREQ(info.GetDescription(), "");
}
