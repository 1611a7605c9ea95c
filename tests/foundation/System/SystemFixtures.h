#pragma once

// Helpers of the system tests: waiting on a condition, a function command
// that counts its runs and deletions, and running a function on a loop.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

// Runs a function on the loop's thread and waits for it.
template <typename Function>
void OnLoop(System::CMessageLoop& loop, Function function)
{
  ASSERT_TRUE(loop.InvokeAndWait(new CFunctionCommand(function), true));
}

} // namespace Tessel::Testing
