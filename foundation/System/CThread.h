#pragma once

#include <pthread.h>

namespace Tessel::System {

// A POSIX thread, created joinable with the system's default attributes, that
// calls a plain entry function with its user data. The object must outlive
// its thread; destruction neither joins nor cancels it, so the owner joins
// it first.
class CThread
{
public:
  using EntryFunction = int (*)(void* userData);

  // A null entry function gives a thread that ends at once.
  CThread(EntryFunction entry, void* userData, bool start);
  virtual ~CThread();
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Creates the thread; the result is 0 or the system's error number, and
  // on failure no thread is stored.
  virtual int Start();
  // Asks the thread to stop at its next cancellation point.
  virtual int Cancel();
  // Whether the caller runs on this object's thread.
  virtual bool IsCurrentThread();
  // With -1, joins the thread (0 on success; ESRCH when there is no thread
  // left to join). Other time-outs are not supported: EINVAL at once.
  virtual int Wait(int timeoutMilliseconds);

  static pthread_t GetCurrentThreadHandle();
  static bool IsSameThread(pthread_t first, pthread_t second);
  static int JoinThread(pthread_t handle);

private:
  static void* Body(void* self);

  // Value-initialised (no thread) until Start. pthread_create stores it
  // before the new thread runs, so that thread may compare against it.
  pthread_t m_handle{};
  void* m_userData;
  EntryFunction m_entry;
  // Started and not yet joined: touched by the owner thread only.
  bool m_joinable = false;
};

} // namespace Tessel::System
