#pragma once

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace Tessel::Testing {

// For a test that changes what lasts as long as its process (a font file
// registered with fontconfig): the test runs again, alone, in a new process
// of its program, so the other tests keep the process as it was. A new
// process, not a fork: a forked child of a process that has used Pango or
// the sanitizers' allocator may inherit a lock held by a thread that is not
// there, and wait for it for ever.
//
//   if (!Testing::InFreshProcess())
//     return Testing::ExpectPassesInFreshProcess();
//   ... the test's body, with its own expectations ...

constexpr const char* kFreshProcessVariable = "TESSEL_IN_FRESH_PROCESS";

// True in the process that ExpectPassesInFreshProcess started.
inline bool InFreshProcess()
{
  const char* value = std::getenv(kFreshProcessVariable);
  return value != nullptr && value[0] != 0;
}

// Starts the current test alone in a new process of this program, with the
// extra environment entries ("NAME=value"), its standard output and error
// on the descriptor given (the test's own with -1); its process number, -1
// (a failure added) when it could not start.
inline pid_t StartInFreshProcess(const std::vector<std::string>& extra = {}, int output = -1)
{
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr)
  {
    ADD_FAILURE() << "no current test";
    return -1;
  }
  std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  std::string program = "/proc/self/exe";
  std::vector<char*> arguments{program.data(), filter.data(), nullptr};

  std::vector<std::string> added = extra;
  added.push_back(std::string(kFreshProcessVariable) + "=1");
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry)
    environment.push_back(*entry);
  for (std::string& entry : added)
    environment.push_back(entry.data());
  environment.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0)
  {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  }
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
  {
    ADD_FAILURE() << "cannot start the test in a process of its own";
    return -1;
  }
  return child;
}

// Runs the current test alone in a new process of this program, with the
// extra environment entries ("NAME=value"), and returns how it ended (a
// waitpid status); -1 (a failure added) when it could not start or did not
// end within the deadline (it is then killed).
inline int RunInFreshProcess(const std::vector<std::string>& extra = {},
                             std::chrono::seconds deadline = std::chrono::seconds(120))
{
  const pid_t child = StartInFreshProcess(extra);
  if (child < 0)
    return -1;
  // The child's descriptor becomes readable when it ends.
  const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (handle >= 0)
  {
    const auto end = std::chrono::steady_clock::now() + deadline;
    pollfd watch{handle, POLLIN, 0};
    for (;;)
    {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) != -1 || errno != EINTR)
        break;
    }
    close(handle);
  }
  int status = 0;
  const pid_t ended = waitpid(child, &status, handle >= 0 ? WNOHANG : 0);
  if (ended == 0)
  {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the test did not end within " << deadline.count() << " s in its own process";
    return -1;
  }
  return ended == child ? status : -1;
}

// Runs the current test alone in a new process of this program and expects
// it to pass (its own failures are printed there) within the deadline.
inline void ExpectPassesInFreshProcess(std::chrono::seconds deadline = std::chrono::seconds(120))
{
  const int status = RunInFreshProcess({}, deadline);
  if (status == -1)
    return;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test failed in its own process (status " << status
                                                              << ")";
}

} // namespace Tessel::Testing
