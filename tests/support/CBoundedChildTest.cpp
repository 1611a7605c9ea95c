#include "tests/support/CBoundedChild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "tests/support/CFreshTestProgram.h"
#include "tests/support/CProcessEnds.h"

namespace {

// A test program that a signal ends while its bounded child runs, a child
// that waits without using the processor (no processor-time limit ends
// it), ends the child with it: the child holds none of the program's
// output, whose reader sees its end as the program's.
TEST(CBoundedChildTest, ATestProgramEndedBySignalEndsItsChild)
{
  if (Tessel::Testing::InFreshProcess())
  {
    // The program ended here.
    const Tessel::Testing::CBoundedChild child(64u << 20, std::chrono::seconds(60));
    child.Run([]() -> std::string {
      std::printf("child %d\n", getpid());
      std::fflush(stdout);
      // Waits, using no processor time, until a signal ends it.
      for (;;)
        pause();
    });
    return;
  }
  for (int signal : {SIGKILL, SIGTERM})
  {
    SCOPED_TRACE(sigabbrev_np(signal));
    Tessel::Testing::CFreshTestProgram program;
    const pid_t child = static_cast<pid_t>(program.ReadNumberAfter("child"));
    ASSERT_GT(child, 0) << program.Output();
    const Tessel::Testing::CProcessEnds ends({child});
    program.End(signal);
    EXPECT_TRUE(program.WaitForOutputEnd(std::chrono::seconds(30))) << "the output is held:\n" << program.Output();
    EXPECT_EQ(ends.WaitForAll(std::chrono::seconds(30)), std::vector<pid_t>{}) << "the child runs on";
    ends.KillRemaining();
  }
}

} // namespace
