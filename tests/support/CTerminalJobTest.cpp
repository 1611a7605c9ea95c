#include "tests/support/CTerminalJob.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace {

using Tessel::Testing::CTerminalJob;
using EHangUp = CTerminalJob::EHangUp;

// A terminal closed under its job: the shell's hang-up, then the
// terminal's. A job that ends at the first ends its shell too, at any
// moment before the test's command for the second reaches the shell (a
// test program held a while, as a loaded machine holds it, always finds the
// shell gone): the test goes on, told which came to pass. A job that takes
// neither gets both. A command to the shell once the job has ended (fg, a
// hang-up) finds nobody and says so, and keys typed at its terminal go
// nowhere.
TEST(CTerminalJobTest, AHangUpOrACommandAfterTheJobEndedEndsNothingButTheJob)
{
  struct SRow
  {
    const char* name;
    std::vector<std::string> command;
    std::set<EHangUp> sent; // what HangUp may find
    bool endsAtHangUp;
  };
  const SRow rows[] = {
    {"a job that ends at the shell's hang-up", {"/bin/sleep", "600"}, {EHangUp::kBoth, EHangUp::kEndedAtTheShells}, true},
    {"a job that ignores hang-ups", {"/bin/sh", "-c", "trap '' HUP; echo ready; exec sleep 600"}, {EHangUp::kBoth},
     false},
  };
  const Tessel::Testing::CTemporaryFolder folder;
  const std::string errors = folder.Path("err.txt");
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    CTerminalJob job(row.command, {}, errors);
    ASSERT_GT(job.GetPid(), 0);
    if (!row.endsAtHangUp)
    {
      ASSERT_TRUE(job.WaitForShown("ready"));
    }
    const EHangUp sent = job.HangUp();
    EXPECT_EQ(row.sent.count(sent), 1u) << static_cast<int>(sent);
    if (row.endsAtHangUp)
    {
      ASSERT_TRUE(job.WaitForEnd());
      EXPECT_EQ(job.GetSignal(), SIGHUP);
    }
    else
    {
      EXPECT_EQ(kill(-job.GetPid(), 0), 0) << "the job ended";
    }
  }
  {
    SCOPED_TRACE("commands once the job has ended");
    CTerminalJob job({"/bin/true"}, {}, errors);
    ASSERT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetExitCode(), 0);
    EXPECT_FALSE(job.Foreground());
    EXPECT_EQ(job.HangUp(), EHangUp::kNotSent);
    job.Type("\x03");
  }
}

} // namespace
