/*
 * An auto-reset event made of a flag under a mutex and a condition variable: Set raises the flag
 * and wakes a waiter, and the Wait that finds it raised lowers it again.
 */
#include "foundation/System/CWaitableEvent.h"

#include <cerrno>

#include "foundation/System/MonotonicClock.h"

namespace Tessel::System {

CWaitableEvent::CWaitableEvent(bool initiallySet) : m_state(initiallySet)
{
  InitMonotonicCondition(m_condition);
  pthread_mutex_init(&m_mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
  pthread_cond_destroy(&m_condition);
  pthread_mutex_destroy(&m_mutex);
}

bool CWaitableEvent::Set()
{
  pthread_mutex_lock(&m_mutex);
  // The flag holds one signal at most: two Sets with nobody waiting release a single Wait.
  m_state = true;
  const bool woken = pthread_cond_signal(&m_condition) == 0;
  pthread_mutex_unlock(&m_mutex);
  return woken;
}

bool CWaitableEvent::Wait(int timeoutMilliseconds)
{
  pthread_mutex_lock(&m_mutex);
  bool result = true;
  if (timeoutMilliseconds < 0)
  {
    while (!m_state)
      if (pthread_cond_wait(&m_condition, &m_mutex) != 0)
      {
        result = false;
        break;
      }
  }
  else
  {
    // Fixed once before the loop, so that spurious wake-ups do not lengthen the wait.
    const timespec deadline = MonotonicDeadline(timeoutMilliseconds);
    while (!m_state)
    {
      const int waited = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
      // Leaves result true: false reports a failed wait, not a time-out.
      if (waited == ETIMEDOUT)
        break;
      if (waited != 0)
      {
        result = false;
        break;
      }
    }
  }
  // Consumed only by a wait that found it set, never by a time-out or a
  // failed wait.
  if (result && m_state)
    m_state = false;
  pthread_mutex_unlock(&m_mutex);
  return result;
}

} // namespace Tessel::System
