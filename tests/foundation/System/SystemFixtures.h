#pragma once

// Helpers of the system tests: waiting on a condition, a function command
// that counts its runs and deletions, and a thread invoker run by hand.

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>
#include <utility>

#include "foundation/Core/ICommand.h"
#include "foundation/System/IThreadInvoker.h"

namespace Tessel::Testing {

// Polls until done() holds; false after the limit.
template <typename Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::milliseconds(10000))
{
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done())
  {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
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

// A thread invoker whose "thread" is the test: posted commands wait until
// RunPosted, synchronous ones run at once.
class CManualInvoker : public virtual System::IThreadInvoker
{
public:
  bool InvokeAndWait(Core::ICommand* command, bool owned) override
  {
    ++waited;
    command->Execute();
    if (owned)
      delete command;
    return true;
  }

  bool InvokeAsync(Core::ICommand* command, bool owned) override
  {
    posted.emplace_back(command, owned);
    return true;
  }

  // Runs what was posted before the call; returns how many ran.
  int RunPosted()
  {
    std::deque<std::pair<Core::ICommand*, bool>> batch;
    batch.swap(posted);
    for (const auto& [command, owned] : batch)
    {
      command->Execute();
      if (owned)
        delete command;
    }
    return static_cast<int>(batch.size());
  }

  // Deletes what was posted, unrun.
  void Discard()
  {
    for (const auto& [command, owned] : posted)
      if (owned)
        delete command;
    posted.clear();
  }

  ~CManualInvoker() override { Discard(); }

  std::deque<std::pair<Core::ICommand*, bool>> posted;
  int waited = 0;
};

} // namespace Tessel::Testing
