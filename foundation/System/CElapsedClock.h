#pragma once

#include <cstdint>

#include "foundation/System/CPreciseCPUWatch.h"

namespace Tessel::System {

// Time elapsed since a start point, read from a replaceable tick source:
// the monotonic stopwatch unless a host's clock, or one a test drives by
// hand, stands in for it.
class CElapsedClock
{
public:
  // Nanoseconds that never go back.
  using TicksFunction = std::uint64_t (*)();

  CElapsedClock() : m_ticks(&CPreciseCPUWatch::GetTicks), m_startTicks(m_ticks()) {}

  void Restart() { m_startTicks = m_ticks(); }

  // Null restores the monotonic clock. The time elapsed so far carries over.
  void SetTicksFunction(TicksFunction ticks)
  {
    const std::uint64_t elapsed = m_ticks() - m_startTicks;
    m_ticks = ticks != nullptr ? ticks : &CPreciseCPUWatch::GetTicks;
    m_startTicks = m_ticks() - elapsed;
  }

  double GetElapsedMilliseconds() const { return CPreciseCPUWatch::TicksToMilliseconds(m_ticks() - m_startTicks); }

private:
  TicksFunction m_ticks;
  std::uint64_t m_startTicks;
};

} // namespace Tessel::System
