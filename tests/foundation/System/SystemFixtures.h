#pragma once

// Helpers of the system tests: waiting on a condition, a function command
// that counts its runs and deletions, running a function on a loop, and the
// time a thread slept in a call.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "foundation/Core/ICommand.h"
#include "foundation/System/CMessageLoop.h"
#include "tests/support/PollUntil.h"

namespace Tessel::Testing {

// Polls until done() holds; false after the limit.
template <typename Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000))
{
  return PollUntil(done, limit, std::chrono::milliseconds(1));
}

// Runs a function; counts its runs (on one thread) and its deletions (on any).
class CFunctionCommand : public virtual Core::ICommand
{
public:
  explicit CFunctionCommand(std::function<void()> function = {}, std::atomic<int>* deletions = nullptr)
    : m_function(std::move(function)), m_deletions(deletions)
  {
  }
  ~CFunctionCommand() override
  {
    if (m_deletions != nullptr)
      ++*m_deletions;
  }
  void Execute() override
  {
    ++runs;
    if (m_function)
      m_function();
  }

  int runs = 0;

private:
  std::function<void()> m_function;
  std::atomic<int>* m_deletions;
};

// The nanoseconds the calling thread has spent on a processor and queued
// for one (the kernel's run delay, /proc/thread-self/schedstat).
inline std::int64_t ThreadBusyNanoseconds()
{
  std::int64_t onProcessor = 0; // out of date while the thread runs: read apart
  std::int64_t queued = -1;
  std::ifstream times("/proc/thread-self/schedstat");
  times >> onProcessor >> queued;
  EXPECT_GE(queued, 0) << "no run delay in /proc/thread-self/schedstat";
  timespec processor{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processor);
  return queued + std::int64_t{processor.tv_sec} * 1000000000 + processor.tv_nsec;
}

// The milliseconds the calling thread slept (blocked) while the function
// ran: the wall clock less its time on a processor and queued for one, so
// that a loaded machine, which may keep the thread from a processor for
// seconds, does not lengthen it. The thread's times are read around the
// wall clock's: what it loses while they are read is taken off, never added.
template <typename Function>
double SleptMilliseconds(Function&& function)
{
  const std::int64_t busyBefore = ThreadBusyNanoseconds();
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  function();
  const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now();
  const std::int64_t busy = ThreadBusyNanoseconds() - busyBefore;
  const std::int64_t wall = std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
  return static_cast<double>(wall - busy) / 1e6;
}

// Runs a function on the loop's thread and waits for it.
template <typename Function>
void OnLoop(System::CMessageLoop& loop, Function function)
{
  ASSERT_TRUE(loop.InvokeAndWait(new CFunctionCommand(function), true));
}

} // namespace Tessel::Testing
