#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/Core/ICommand.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"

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

// A timer provider ticked by hand: Tick runs every registered command once,
// in registration order, skipping those that a previous one removed. Like
// the message loop, registering a command again changes its period.
class CManualTimerProvider : public virtual System::ITimerProvider
{
public:
  void AddTimer(int periodMilliseconds, Core::ICommand* command) override
  {
    ++adds;
    for (Timer& timer : timers)
      if (timer.command == command)
      {
        timer.period = periodMilliseconds;
        return;
      }
    timers.push_back(Timer{command, periodMilliseconds});
  }

  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
  {
    ++removes;
    for (std::size_t i = 0; i < timers.size(); ++i)
      if (timers[i].command == command)
      {
        timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    if (deleteCommand)
    {
      delete command;
      command = nullptr;
    }
  }

  void Tick()
  {
    std::vector<Core::ICommand*> registered;
    for (const Timer& timer : timers)
      registered.push_back(timer.command);
    for (Core::ICommand* command : registered)
      if (IsRegistered(command))
        command->Execute();
  }

  bool IsRegistered(const Core::ICommand* command) const { return PeriodOf(command) != -2; }
  // -2 when not registered.
  int PeriodOf(const Core::ICommand* command) const
  {
    for (const Timer& timer : timers)
      if (timer.command == command)
        return timer.period;
    return -2;
  }
  // The period of the one registered timer, -2 when there is none.
  int OnlyPeriod() const { return timers.size() == 1 ? timers.front().period : -2; }

  struct Timer
  {
    Core::ICommand* command;
    int period;
  };
  std::vector<Timer> timers;
  int adds = 0;
  int removes = 0;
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
