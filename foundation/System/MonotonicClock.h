#pragma once

#include <pthread.h>

#include <cstdint>
#include <ctime>

namespace Tessel::System {

// The system's monotonic clock, which wall-clock changes never move: the
// time base of stopwatches and of every timed wait.

// Nanoseconds since an arbitrary fixed point.
inline std::uint64_t MonotonicNanoseconds()
{
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
}

// The time a non-negative number of milliseconds after a point in time,
// with the nanoseconds kept below one second.
inline timespec AddMilliseconds(const timespec& time, int milliseconds)
{
  timespec result;
  result.tv_sec = time.tv_sec + milliseconds / 1000;
  result.tv_nsec = time.tv_nsec + static_cast<long>(milliseconds % 1000) * 1000000L;
  if (result.tv_nsec > 999999999L)
  {
    result.tv_nsec -= 1000000000L;
    ++result.tv_sec;
  }
  return result;
}

// The monotonic deadline of a wait of that many milliseconds from now.
inline timespec MonotonicDeadline(int milliseconds)
{
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return AddMilliseconds(now, milliseconds);
}

// Initialises a condition variable whose timed waits take monotonic deadlines.
inline void InitMonotonicCondition(pthread_cond_t& condition)
{
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&condition, &attributes);
  pthread_condattr_destroy(&attributes);
}

} // namespace Tessel::System
