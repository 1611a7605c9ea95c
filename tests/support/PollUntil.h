#pragma once

#include <chrono>
#include <thread>

namespace Tessel::Testing {

// For what no event wakes a waiter (a file's text, a child's end): asks the
// condition every period until it holds or the deadline (from now) has
// passed, asking it once more after a sleep that ran past the deadline, as a
// loaded machine's does; whether it held.
template <typename Condition>
bool PollUntil(Condition&& condition, std::chrono::milliseconds deadline, std::chrono::milliseconds period)
{
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;)
  {
    if (condition())
      return true;
    if (std::chrono::steady_clock::now() >= end)
      return false;
    std::this_thread::sleep_for(period);
  }
}

} // namespace Tessel::Testing
