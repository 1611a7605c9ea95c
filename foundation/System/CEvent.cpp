/*
 * Builds the event from a flag and a Set counter, both guarded by one mutex, and a condition
 * variable. Set changes both and broadcasts; Wait sleeps until the flag is up or the counter has
 * moved.
 */
#include "foundation/System/CEvent.h"

#include <cerrno>

#include "foundation/System/MonotonicClock.h"

namespace Tessel::System {

CEvent::CEvent(bool initiallySet) : m_state(initiallySet)
{
  InitMonotonicCondition(m_condition);
  pthread_mutex_init(&m_mutex, nullptr);
}

CEvent::~CEvent()
{
  pthread_cond_destroy(&m_condition);
  pthread_mutex_destroy(&m_mutex);
}

bool CEvent::Set()
{
  pthread_mutex_lock(&m_mutex);
  m_state = true;
  ++m_setCount;
  const bool woken = pthread_cond_broadcast(&m_condition) == 0;
  pthread_mutex_unlock(&m_mutex);
  return woken;
}

bool CEvent::Reset()
{
  pthread_mutex_lock(&m_mutex);
  m_state = false;
  pthread_mutex_unlock(&m_mutex);
  return true;
}

bool CEvent::Wait(int timeoutMilliseconds)
{
  pthread_mutex_lock(&m_mutex);
  bool result = true;
  // With the count at 5 here, a Set makes it 6; if a Reset clears the flag before this thread
  // reacquires the mutex, 6 != 5 still ends the loop.
  const unsigned setCount = m_setCount;
  ++m_waiters;
  if (timeoutMilliseconds < 0)
  {
    while (!m_state && m_setCount == setCount)
      if (pthread_cond_wait(&m_condition, &m_mutex) != 0)
      {
        result = false;
        break;
      }
  }
  else
  {
    // One absolute deadline serves the whole loop, so wake-ups without a Set do not extend the
    // wait.
    const timespec deadline = MonotonicDeadline(timeoutMilliseconds);
    while (!m_state && m_setCount == setCount)
    {
      const int waited = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
      if (waited == ETIMEDOUT)
        break;
      if (waited != 0)
      {
        result = false;
        break;
      }
    }
  }
  --m_waiters;
  pthread_mutex_unlock(&m_mutex);
  return result;
}

} // namespace Tessel::System
