#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Core/ICommand.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::Testing {

// A timer provider and a clock driven by hand: Advance moves the clock and
// runs every registered timer once, as a provider would after that time.
// Time links read the clock through Now (SetTicksFunction). Like the message
// loop, it keeps one timer per command: registering a command again changes
// its period.
class CHandTimerProvider : public System::ITimerProvider
{
public:
  struct STimer
  {
    int period;
    Core::ICommand* command;
  };

  static std::uint64_t Now() { return s_now; }

  void AddTimer(int periodMilliseconds, Core::ICommand* command) override
  {
    ++m_adds;
    for (STimer& timer : m_timers)
    {
      if (timer.command == command)
      {
        timer.period = periodMilliseconds;
        return;
      }
    }
    m_timers.push_back(STimer{periodMilliseconds, command});
  }

  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
  {
    const Core::ICommand* removed = command;
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [removed](const STimer& timer) { return timer.command == removed; });
    if (found != m_timers.end())
    {
      const auto index = static_cast<std::size_t>(found - m_timers.begin());
      m_timers.erase(found);
      // A round in progress goes on with the timers it has not run yet.
      if (index < m_next)
        --m_next;
      if (index < m_roundEnd)
        --m_roundEnd;
    }
    if (deleteCommand)
    {
      delete command;
      command = nullptr;
    }
  }

  // Moves the clock, then ticks.
  void Advance(int milliseconds)
  {
    s_now += static_cast<std::uint64_t>(milliseconds) * 1000000u;
    Tick();
  }

  // Runs once, in registration order, each timer registered when the round
  // begins, unless a timer removes it before its turn; timers added during
  // the round wait for the next. Allocates nothing; not reentrant.
  void Tick()
  {
    m_roundEnd = m_timers.size();
    for (m_next = 0; m_next < m_roundEnd;)
      m_timers[m_next++].command->Execute();
    m_next = m_roundEnd = 0;
  }

  const std::vector<STimer>& GetTimers() const { return m_timers; }
  // The period of the one registered timer, -2 when there is not exactly one.
  int OnlyPeriod() const { return m_timers.size() == 1 ? m_timers.front().period : -2; }
  // AddTimer calls so far, registrations again included.
  int GetAdds() const { return m_adds; }

private:
  std::vector<STimer> m_timers;
  // The round in progress: the next timer to run and the end of the timers
  // it runs.
  std::size_t m_next = 0;
  std::size_t m_roundEnd = 0;
  int m_adds = 0;
  inline static std::uint64_t s_now = 1000000000u;
};

} // namespace Tessel::Testing
