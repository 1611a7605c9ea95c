#pragma once

#include <cassert>

#include "foundation/Core/ILock.h"

namespace Tessel::Core {

// Holds a lock (not owned) for the lifetime of the scope, so that it is
// released on every way out of the block.
class CAutoLock
{
public:
  explicit CAutoLock(ILock* lock) : m_lock(lock)
  {
    assert(m_lock != nullptr);
    m_lock->Lock();
  }

  virtual ~CAutoLock() { m_lock->Unlock(); }

  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;

private:
  ILock* m_lock;
};

} // namespace Tessel::Core
