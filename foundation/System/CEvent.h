#pragma once

#include <pthread.h>

#include <atomic>

namespace Tessel::System {

// A manual-reset event: once set it releases every waiter, present and
// future, until Reset. Any thread may call any operation.
class CEvent
{
public:
  explicit CEvent(bool initiallySet);
  virtual ~CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  // Sets the event and wakes every waiter.
  bool Set();
  bool Reset();

  // Waits until the event is set, without limit when the time-out is
  // negative. Returns false only when the system wait fails: a time-out
  // also returns true. Never changes the state.
  bool Wait(int timeoutMilliseconds);
  // The threads inside Wait that a Set from now on releases: for tests and
  // diagnostics, out of date once other threads wait or are released.
  int GetWaiterCount() const { return m_waiters.load(); }

private:
  pthread_cond_t m_condition;
  pthread_mutex_t m_mutex;
  bool m_state;
  // Counts Set calls, so that a waiter that a Set woke returns even when a
  // Reset came before it could look at the state, while a wake-up without a
  // Set finds neither changed and keeps waiting.
  unsigned m_setCount = 0;
  // Changed under the mutex, read by anyone.
  std::atomic<int> m_waiters{0};
};

} // namespace Tessel::System
