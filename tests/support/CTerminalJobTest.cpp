#include "tests/support/CTerminalJob.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/CFreshTestProgram.h"
#include "tests/support/PollUntil.h"
#include "tests/support/ProcessFiles.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using Tessel::Testing::CTerminalJob;
using EHangUp = CTerminalJob::EHangUp;

// The processes of the session that have not ended.
std::vector<pid_t> ProcessesOfSession(long session)
{
  std::vector<pid_t> processes;
  std::error_code error;
  for (const std::filesystem::directory_entry& process : std::filesystem::directory_iterator("/proc", error))
  {
    Tessel::Testing::SProcessStat stat;
    if (Tessel::Testing::ReadProcessStat(process.path(), stat) && stat.session == session && stat.state != 'Z')
      processes.push_back(static_cast<pid_t>(std::atol(process.path().filename().c_str())));
  }
  return processes;
}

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

// A test program that a signal ends in the middle of a test (killed, a
// crash, a termination), so that no destructor of its runs, ends its
// terminal's job with it, one that ignores hang-ups and has a child too:
// nothing of the job's session is left, and the program's output reaches
// its end as the program ends (its reader, CTest, tells the crash at once,
// not a time limit passed).
TEST(CTerminalJobTest, ATestProgramEndedBySignalLeavesNothingOfItsJob)
{
  if (Tessel::Testing::InFreshProcess())
  {
    // The program ended here: its job waits to be killed.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    CTerminalJob job({"/bin/sh", "-c", "trap '' HUP; sleep infinity & echo ready; wait"}, {}, "/dev/null");
    ASSERT_TRUE(job.WaitForShown("ready"));
    std::printf("job %d\n", job.GetPid());
    std::fflush(stdout);
    job.WaitForEnd();
    return;
  }
  for (int signal : {SIGKILL, SIGSEGV, SIGTERM})
  {
    SCOPED_TRACE(sigabbrev_np(signal));
    Tessel::Testing::CFreshTestProgram program;
    const long job = program.ReadNumberAfter("job");
    Tessel::Testing::SProcessStat stat;
    ASSERT_TRUE(job > 0 && Tessel::Testing::ReadProcessStat("/proc/" + std::to_string(job), stat))
      << program.Output();
    program.End(signal);
    EXPECT_TRUE(program.WaitForOutputEnd(std::chrono::seconds(30))) << "the output is held:\n" << program.Output();
    EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return ProcessesOfSession(stat.session).empty(); },
                                           std::chrono::seconds(30), std::chrono::milliseconds(10)))
      << ProcessesOfSession(stat.session).size() << " processes of the job's session left";
    for (pid_t left : ProcessesOfSession(stat.session))
      kill(left, SIGKILL);
  }
}

} // namespace
