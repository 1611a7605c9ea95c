#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/System/ITimerProvider.h"

namespace Tessel::Testing {

// A timer provider and a clock driven by hand: Advance moves the clock and
// runs every registered timer once, as a provider would after that time.
// Time links read the clock through Now (SetTicksFunction).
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
    m_timers.push_back(STimer{periodMilliseconds, command});
  }

  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
  {
    const Core::ICommand* removed = command;
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [removed](const STimer& timer) { return timer.command == removed; }),
                   m_timers.end());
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

  // Allocates nothing; a timer removed by another during the round may be
  // skipped.
  void Tick()
  {
    for (std::size_t i = 0; i < m_timers.size(); ++i)
      m_timers[i].command->Execute();
  }

  const std::vector<STimer>& GetTimers() const { return m_timers; }

private:
  std::vector<STimer> m_timers;
  inline static std::uint64_t s_now = 1000000000u;
};

} // namespace Tessel::Testing
