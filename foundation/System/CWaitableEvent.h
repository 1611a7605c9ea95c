#pragma once

#include <pthread.h>

namespace Tessel::System {

// An auto-reset event: a Set releases one waiter, or, when none waits, the
// next wait; the wait it releases clears it. Any thread may call any
// operation.
class CWaitableEvent
{
public:
  explicit CWaitableEvent(bool initiallySet);
  virtual ~CWaitableEvent();
  CWaitableEvent(const CWaitableEvent&) = delete;
  CWaitableEvent& operator=(const CWaitableEvent&) = delete;

  // Sets the event and wakes one waiter.
  bool Set();

  // Waits until the event is set and clears it, without limit when the
  // time-out is negative. Returns false only when the system wait fails: a
  // time-out also returns true, leaving the state unset.
  bool Wait(int timeoutMilliseconds);

private:
  pthread_cond_t m_condition;
  pthread_mutex_t m_mutex;
  bool m_state;
};

} // namespace Tessel::System
