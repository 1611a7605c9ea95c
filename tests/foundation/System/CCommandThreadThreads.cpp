/*
 * A thread object runs one command, either at construction or on Start, and deletes it on
 * destruction only if it owns it. The command counts its runs and deletions in variables of the
 * test, which outlive it. All four combinations of ownership and start are tried.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "foundation/Core/ICommand.h"
#include "foundation/System/CCommandThread.h"

using Tessel::Core::ICommand;
using Tessel::System::CCommandThread;

namespace {

class CCounting : public virtual ICommand
{
public:
  CCounting(std::atomic<int>& runs, int& deletions) : m_runs(runs), m_deletions(deletions) {}
  ~CCounting() override { ++m_deletions; }
  void Execute() override { ++m_runs; }

private:
  std::atomic<int>& m_runs;
  int& m_deletions;
};

} // namespace

TEST(CCommandThreadThreads, RunsItsCommandOnceAndDeletesItOnlyWhenOwned)
{
  for (bool owned : {true, false})
    for (bool startAtOnce : {true, false})
    {
      std::atomic<int> runs{0};
      int deletions = 0;
      CCounting* command = new CCounting(runs, deletions);
      {
        CCommandThread thread(command, owned, startAtOnce);
        if (!startAtOnce)
        {
          EXPECT_EQ(runs.load(), 0);
          EXPECT_EQ(thread.Start(), 0);
        }
        EXPECT_EQ(thread.Wait(-1), 0);
        EXPECT_EQ(runs.load(), 1);
        EXPECT_EQ(deletions, 0); // the thread keeps it until destroyed
      }
      EXPECT_EQ(deletions, owned ? 1 : 0) << owned;
      // An unowned command survives its thread object, so the test has to free it.
      if (!owned)
        delete command;
    }
}

TEST(CCommandThreadThreads, ANullCommandRunsNothing)
{
  // Waiting must still succeed when there is nothing to run.
  CCommandThread thread(nullptr, true, true);
  EXPECT_EQ(thread.Wait(-1), 0);
}
