#pragma once

#include <pthread.h>

#include <cstddef>

namespace Tessel::Testing {

// While alive, threads created with the default attributes ask for a stack
// far larger than any address space, so their creation fails.
class CImpossibleThreadStacks
{
public:
  CImpossibleThreadStacks()
  {
    pthread_getattr_default_np(&m_saved);
    pthread_attr_t impossible;
    pthread_attr_init(&impossible);
    pthread_attr_setstacksize(&impossible, std::size_t{1} << 46);
    pthread_setattr_default_np(&impossible);
    pthread_attr_destroy(&impossible);
  }

  ~CImpossibleThreadStacks()
  {
    pthread_setattr_default_np(&m_saved);
    pthread_attr_destroy(&m_saved);
  }

  CImpossibleThreadStacks(const CImpossibleThreadStacks&) = delete;
  CImpossibleThreadStacks& operator=(const CImpossibleThreadStacks&) = delete;

private:
  pthread_attr_t m_saved;
};

} // namespace Tessel::Testing
