#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "foundation/System/StandardDescriptors.h"

extern char** environ;

namespace {

namespace StandardDescriptors = Tessel::System::StandardDescriptors;

// The file a descriptor is open on ("" when it is not open).
std::string FileOf(int descriptor)
{
  struct stat info;
  return fstat(descriptor, &info) == 0 ? std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) : "";
}

// What a program started from this process finds of its standard input
// and output: 1 the output closed, 2 the input closed, 3 both.
int ClosedInAProgramStarted()
{
  char shell[] = "sh";
  char option[] = "-c";
  char script[] = "exec 2>/dev/null; s=0; (exec 3>&1) || s=1; (exec 3<&0) || s=$((s + 2)); exit $s";
  char* arguments[] = {shell, option, script, nullptr};
  pid_t child = -1;
  if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, arguments, environ) != 0)
    return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR)
  {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A process started with its standard input and output closed: once they
// are held, no descriptor it opens takes their numbers (its first pipe took
// both); a read of the one and a write of the other fail as on a closed
// descriptor (EBADF), and so does a poll (POLLNVAL); a program it starts
// gets them closed. The standard error, open, is left as it was, and
// descriptors open are never touched.
TEST(StandardDescriptors, AClosedOneIsHeldAsClosedAndNothingOpenedTakesItsNumber)
{
  const std::string error = FileOf(STDERR_FILENO);
  std::fflush(stdout);
  const int input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  const int output = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  ASSERT_GE(input, 0);
  ASSERT_GE(output, 0);
  close(STDIN_FILENO);
  close(STDOUT_FILENO);

  StandardDescriptors::HoldClosed();
  int ends[2] = {-1, -1};
  const int piped = pipe2(ends, O_CLOEXEC);
  errno = 0;
  const ssize_t written = write(STDOUT_FILENO, "x", 1);
  const int writeError = errno;
  char byte = 0;
  errno = 0;
  const ssize_t got = read(STDIN_FILENO, &byte, 1);
  const int readError = errno;
  pollfd polled[] = {{STDIN_FILENO, POLLIN, 0}, {STDOUT_FILENO, POLLOUT, 0}};
  poll(polled, 2, 0);
  const int closedInAProgram = ClosedInAProgramStarted();

  // Given back before anything is told (a failure writes to the output),
  // after the pipe, which may hold their numbers.
  for (int end : ends)
    if (end >= 0)
      close(end);
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  close(input);
  close(output);
  ASSERT_EQ(piped, 0);
  EXPECT_GT(ends[0], STDERR_FILENO);
  EXPECT_GT(ends[1], STDERR_FILENO);
  EXPECT_EQ(written, -1);
  EXPECT_EQ(writeError, EBADF);
  EXPECT_EQ(got, -1);
  EXPECT_EQ(readError, EBADF);
  EXPECT_EQ(polled[0].revents, POLLNVAL);
  EXPECT_EQ(polled[1].revents, POLLNVAL);
  EXPECT_EQ(closedInAProgram, 3);
  EXPECT_EQ(FileOf(STDERR_FILENO), error);

  const std::string given = FileOf(STDOUT_FILENO);
  StandardDescriptors::HoldClosed();
  EXPECT_EQ(FileOf(STDOUT_FILENO), given) << "an open one is left as it is";
  EXPECT_EQ(ClosedInAProgramStarted(), 0);
}
