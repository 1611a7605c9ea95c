#pragma once

#include <cstddef>

namespace Tessel::Testing {

// Counts the pthread mutex locks (pthread_mutex_lock and
// pthread_mutex_timedlock, whoever calls them: our code, the C++ library's
// mutexes, a host) taken on the calling thread while the scope lives. Used
// beside CAllocationCounter to prove that real-time paths never wait for
// another thread.
//
// The test support library defines the two functions, counts and forwards
// to the next definition (the C library's, or a sanitizer's, which so keeps
// seeing every lock). A program links them in by using this class.
class CLockCounter
{
public:
  CLockCounter();
  ~CLockCounter();
  CLockCounter(const CLockCounter&) = delete;
  CLockCounter& operator=(const CLockCounter&) = delete;

  std::size_t GetCount() const;

private:
  std::size_t m_startCount;
  bool m_wasCounting;
};

} // namespace Tessel::Testing
