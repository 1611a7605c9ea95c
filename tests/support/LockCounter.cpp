/*
 * A lock call made through the two functions defined here adds to its thread's tally if a scope on
 * that thread has counting on, then goes on to the next definition, whose address is cached.
 * Scopes never reset the tally: each subtracts the value it saw at its start, so they can nest.
 */
#include "tests/support/LockCounter.h"

#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdlib>

namespace {

thread_local bool t_counting = false;
thread_local std::size_t t_count = 0;

using LockFunction = int (*)(pthread_mutex_t*);
using TimedLockFunction = int (*)(pthread_mutex_t*, const struct timespec*);

// Resolved without a function-local static: its guard may itself lock.
std::atomic<LockFunction> g_lock{nullptr};
std::atomic<TimedLockFunction> g_timedLock{nullptr};

template <typename TFunction>
TFunction Next(std::atomic<TFunction>& function, const char* name)
{
  // Threads that both find null look up the same name and store the same address, so this needs no
  // lock of its own.
  TFunction next = function.load(std::memory_order_acquire);
  if (next == nullptr)
  {
    next = reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, name));
    if (next == nullptr)
      std::abort();
    function.store(next, std::memory_order_release);
  }
  return next;
}

void Count()
{
  if (t_counting)
    ++t_count;
}

// Before any thread of the program starts.
__attribute__((constructor)) void ResolveLockFunctions()
{
  Next(g_lock, "pthread_mutex_lock");
  Next(g_timedLock, "pthread_mutex_timedlock");
}

} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
  Count();
  return Next(g_lock, "pthread_mutex_lock")(mutex);
}

extern "C" int pthread_mutex_timedlock(pthread_mutex_t* mutex, const struct timespec* deadline)
{
  // Counted before the wait, so an attempt that times out counts too.
  Count();
  return Next(g_timedLock, "pthread_mutex_timedlock")(mutex, deadline);
}

namespace Tessel::Testing {

CLockCounter::CLockCounter() : m_startCount(t_count), m_wasCounting(t_counting)
{
  t_counting = true;
}

// Puts back the earlier state instead of false, so an outer scope goes on counting after an inner
// one ends.
CLockCounter::~CLockCounter() { t_counting = m_wasCounting; }

// With one lock before an inner scope and two inside it, the inner gives 3 - 1 = 2 and the outer 3
// - 0 = 3. Ask on the thread that made the object, as t_count differs on others.
std::size_t CLockCounter::GetCount() const { return t_count - m_startCount; }

} // namespace Tessel::Testing
