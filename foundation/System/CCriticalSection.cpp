/*
 * Wraps a recursive pthread mutex and passes on the pthread result codes, 0 meaning success.
 */
#include "foundation/System/CCriticalSection.h"

namespace Tessel::System {

CCriticalSection::CCriticalSection()
{
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&m_mutex, &attributes);
  // An initialised mutex no longer depends on its attributes, so they can go.
  pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection()
{
  pthread_mutex_destroy(&m_mutex);
}

int CCriticalSection::Lock()
{
  return pthread_mutex_lock(&m_mutex);
}

int CCriticalSection::Unlock()
{
  return pthread_mutex_unlock(&m_mutex);
}

} // namespace Tessel::System
