#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace Tessel::Testing {

// Runs a function in a forked child under a memory bound and a deadline, so
// that a test of a costly input fails, rather than takes the machine, when
// the cost comes back. The deadline is the child's processor time (whole
// seconds, rounded up), which a loaded machine does not stretch as it does
// the wall clock; a child that waits without using the processor is ended
// by a wall-clock backstop of several times the deadline (its output, once
// it begins, is read to the end). The child's address space may grow by
// eight times the bound at most (its limit), a backstop; under
// AddressSanitizer, whose allocator reserves its space up front, the heap
// the function holds is counted by allocation hooks and the child stops as
// soon as it passes the bound.
//
// The child ends with _exit: no exit handlers, no leak check, nothing of the
// test framework runs there. The function must report through its result
// only; what it prints goes to the test's own output streams. The child is
// killed as soon as the test program ends, whatever ended it (a crash,
// SIGKILL): it neither runs on nor holds the program's output.
class CBoundedChild
{
public:
  struct SOutcome
  {
    // The function returned within the deadline and the bound.
    bool completed = false;
    // Why not, when not: "deadline", "memory", "signal <n>", "exit <n>",
    // "fork" or "pipe".
    std::string failure;
    // What the function returned.
    std::string output;
    // The most memory the function held at once: the heap under
    // AddressSanitizer, the resident set above the child's start otherwise.
    std::size_t peakBytes = 0;
    // The function's processor time in the child, in seconds.
    double cpuSeconds = 0;
  };

  CBoundedChild(std::size_t memoryBytes, std::chrono::milliseconds deadline)
    : m_memoryBytes(memoryBytes), m_deadline(deadline)
  {
  }

  SOutcome Run(const std::function<std::string()>& function) const;

private:
  // The child's side; never returns.
  [[noreturn]] void RunChild(pid_t parent, int output, const std::function<std::string()>& function) const;

  std::size_t m_memoryBytes;
  std::chrono::milliseconds m_deadline;
};

} // namespace Tessel::Testing
