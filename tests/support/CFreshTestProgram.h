#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/FreshProcess.h"

namespace Tessel::Testing {

// The current test run alone in a new process of this program
// (FreshProcess.h), its standard output and error one pipe read here, as
// CTest reads a test program's: for tests of what a test program ended by
// a signal leaves behind. Whatever runs at the end is killed.
//
// Threads: the test's.
class CFreshTestProgram
{
public:
  static constexpr std::chrono::seconds kDeadline{60};

  // With the extra environment entries ("NAME=value").
  explicit CFreshTestProgram(const std::vector<std::string>& extra = {})
  {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0)
      return;
    m_output = ends[0];
    m_program = StartInFreshProcess(extra, ends[1]);
    close(ends[1]);
  }
  ~CFreshTestProgram()
  {
    End(SIGKILL);
    if (m_output >= 0)
      close(m_output);
  }
  CFreshTestProgram(const CFreshTestProgram&) = delete;
  CFreshTestProgram& operator=(const CFreshTestProgram&) = delete;

  // The number the program printed on a line of its own after the word and
  // a space ("job 1234"), read within the deadline; 0 when none came.
  long ReadNumberAfter(const std::string& word)
  {
    const std::string mark = word + " ";
    std::size_t at = std::string::npos;
    ReadUntil(
      [&] {
        // Where the line begins: the text's start or after a line's end.
        at = ("\n" + m_text).find("\n" + mark);
        return at != std::string::npos && m_text.find('\n', at) != std::string::npos;
      },
      kDeadline);
    return at != std::string::npos ? std::atol(m_text.c_str() + at + mark.size()) : 0;
  }

  // Ends the program by the signal and waits for its end.
  void End(int signal)
  {
    if (m_program <= 0)
      return;
    kill(m_program, signal);
    while (waitpid(m_program, nullptr, 0) < 0 && errno == EINTR)
    {
    }
    m_program = -1;
  }

  // Whether the output reached its end within the time: no process holds
  // it any more.
  bool WaitForOutputEnd(std::chrono::milliseconds time) { return ReadUntil([] { return false; }, time); }

  const std::string& Output() const { return m_text; }

private:
  // Reads the output until done holds or it ends (then true), within the
  // time.
  template <typename Done>
  bool ReadUntil(const Done& done, std::chrono::milliseconds time)
  {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (m_output >= 0 && !m_ended && !done())
    {
      const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd ready{m_output, POLLIN, 0};
      const int seen = poll(&ready, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
      if (seen == 0)
        return false;
      if (seen < 0)
        continue;
      char buffer[4096];
      const ssize_t n = read(m_output, buffer, sizeof(buffer));
      if (n > 0)
        m_text.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        m_ended = true;
    }
    return m_ended || done();
  }

  pid_t m_program = -1;
  int m_output = -1;
  bool m_ended = false;
  std::string m_text;
};

} // namespace Tessel::Testing
