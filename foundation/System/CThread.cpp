/*
 * Runs an entry function on a POSIX thread: Start passes the object itself to Body, which calls
 * the function on the new thread. m_joinable keeps Cancel and Wait from handing pthreads a handle
 * that was never started or is already joined.
 */
#include "foundation/System/CThread.h"

#include <cerrno>

namespace Tessel::System {

CThread::CThread(EntryFunction entry, void* userData, bool start) : m_userData(userData), m_entry(entry)
{
  if (start)
    Start();
}

CThread::~CThread() = default;

int CThread::Start()
{
  const int result = pthread_create(&m_handle, nullptr, &CThread::Body, this);
  m_joinable = result == 0;
  // A failed pthread_create leaves the handle's contents undefined, so it goes back to the
  // no-thread value.
  if (result != 0)
    m_handle = pthread_t{};
  return result;
}

int CThread::Cancel()
{
  return m_joinable ? pthread_cancel(m_handle) : ESRCH;
}

bool CThread::IsCurrentThread()
{
  return IsSameThread(m_handle, GetCurrentThreadHandle());
}

int CThread::Wait(int timeoutMilliseconds)
{
  if (timeoutMilliseconds != -1)
    return EINVAL;
  if (!m_joinable)
    return ESRCH;
  // The handle stays stored: IsCurrentThread keeps comparing against it.
  m_joinable = false;
  return JoinThread(m_handle);
}

pthread_t CThread::GetCurrentThreadHandle()
{
  return pthread_self();
}

bool CThread::IsSameThread(pthread_t first, pthread_t second)
{
  return pthread_equal(first, second) != 0;
}

int CThread::JoinThread(pthread_t handle)
{
  return pthread_join(handle, nullptr);
}

void* CThread::Body(void* self)
{
  CThread* thread = static_cast<CThread*>(self);
  if (thread->m_entry != nullptr)
    thread->m_entry(thread->m_userData);
  // The entry function's int result is dropped.
  return nullptr;
}

} // namespace Tessel::System
