#pragma once

#include <pthread.h>

#include "foundation/Core/ILock.h"

namespace Tessel::System {

// The framework's mutex: recursive, so the thread that holds it may take it
// again; it is released when every Lock has been matched by an Unlock.
class CCriticalSection : public virtual Core::ILock
{
public:
  CCriticalSection();
  ~CCriticalSection() override;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  int Lock() override;
  int Unlock() override;

private:
  pthread_mutex_t m_mutex;
};

} // namespace Tessel::System
