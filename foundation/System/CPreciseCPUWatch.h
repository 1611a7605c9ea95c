/*
 * Measures elapsed time as the difference between two readings of the monotonic clock, the second
 * taken at each query while the watch runs.
 */
#pragma once

#include <cstdint>

#include "foundation/System/MonotonicClock.h"

namespace Tessel::System {

// A stopwatch on the monotonic clock. Its ticks are nanoseconds.
class CPreciseCPUWatch
{
public:
  CPreciseCPUWatch() = default;
  virtual ~CPreciseCPUWatch() = default;

  static std::uint64_t GetTicks() { return MonotonicNanoseconds(); }

  // Runs from now.
  void Start()
  {
    m_running = true;
    m_start = GetTicks();
  }

  // Stopped at zero elapsed.
  void Reset()
  {
    // One reading serves both ends, so the stopped difference is exactly 0.
    m_start = m_stop = GetTicks();
    m_running = false;
  }

  bool IsRunning() const { return m_running; }

  std::uint64_t GetElapsedTicks() const { return (m_running ? GetTicks() : m_stop) - m_start; }

  static double TicksToMilliseconds(std::uint64_t ticks) { return static_cast<double>(ticks) / 1000000.0; }
  static std::uint64_t MillisecondsToTicks(int milliseconds)
  {
    // Widened before multiplying: 5000 ms gives 5,000,000,000 ticks, more than a 32-bit int holds.
    return milliseconds > 0 ? static_cast<std::uint64_t>(milliseconds) * 1000000u : 0u;
  }

private:
  std::uint64_t m_start = 0;
  std::uint64_t m_stop = 0;
  bool m_running = false;
};

} // namespace Tessel::System
