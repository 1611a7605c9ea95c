/*
 * Keeps the registered commands in a list and runs them on the caller's thread when ticked; no
 * real time passes, and periods are only recorded.
 */
#pragma once

// A timer provider of the proxy tests, ticked by hand.

#include <algorithm>
#include <vector>

#include "foundation/Core/ICommand.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::Audio::Plugin::Testing {

class CManualTimerProvider : public virtual System::ITimerProvider
{
public:
  struct STimer
  {
    int period;
    Core::ICommand* command;
  };

  CManualTimerProvider() = default;
  CManualTimerProvider(const CManualTimerProvider&) = delete;
  CManualTimerProvider& operator=(const CManualTimerProvider&) = delete;

  void AddTimer(int periodMilliseconds, Core::ICommand* command) override
  {
    m_timers.push_back({periodMilliseconds, command});
  }

  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
  {
    // The argument is a reference to the caller's pointer, which may be cleared below. The entry
    // goes before the command is deleted, so no later tick can run a dead command.
    Core::ICommand* const removed = command;
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [removed](const STimer& timer) { return timer.command == removed; }),
                   m_timers.end());
    if (deleteCommand)
    {
      delete command;
      command = nullptr;
    }
  }

  // Runs every registered command once, as if each period had elapsed.
  void Tick()
  {
    // Works on a copy because a command may add or remove timers while it runs, which would
    // invalidate the iteration over m_timers.
    const std::vector<STimer> due = m_timers;
    for (const STimer& timer : due)
      timer.command->Execute();
  }

  const std::vector<STimer>& GetTimers() const { return m_timers; }

private:
  std::vector<STimer> m_timers;
};

} // namespace Tessel::Audio::Plugin::Testing
