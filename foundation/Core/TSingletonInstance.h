#pragma once

#include <new>

#include "foundation/Core/CAutoLock.h"

namespace Tessel::Core {

// One holder's claim on an object of type T shared by every holder of the
// same type: the first claim creates it, the last one given back deletes it,
// and a claim made after that creates a new one. The count and the instance
// are process-wide and guarded by one process-wide lock of type L.
//
// A holder claims at most once and gives its claim back only when it is
// destroyed. Giving back the last claim deletes the instance under the lock,
// so that a new instance never exists beside the old one.
template <typename T, typename L>
class TSingletonInstance
{
public:
  TSingletonInstance() = default;
  TSingletonInstance(const TSingletonInstance&) = delete;
  TSingletonInstance& operator=(const TSingletonInstance&) = delete;

  virtual ~TSingletonInstance()
  {
    if (!m_acquired)
      return;
    CAutoLock lock(&GetLock());
    if (--s_count == 0)
    {
      delete s_instance;
      s_instance = nullptr;
    }
  }

  // Claims the instance (once per holder) and returns it; null only when
  // CreateInstance gave none.
  T* Acquire()
  {
    CAutoLock lock(&GetLock());
    if (!m_acquired)
    {
      m_acquired = true;
      if (s_count++ == 0)
        s_instance = CreateInstance();
    }
    return s_instance;
  }

  bool IsAcquired() const { return m_acquired; }

  // The shared instance, null while nobody holds a claim. Once the caller's
  // own claim is given back, the instance may be deleted at any moment.
  static T* GetInstance()
  {
    CAutoLock lock(&GetLock());
    return s_instance;
  }

protected:
  virtual T* CreateInstance() { return new T(); }

private:
  // Created at first use and never destroyed, so that holders destroyed at
  // process exit still find it. Built in static storage, not on the heap: a
  // plug-in module that carries it leaves nothing behind when it is unloaded.
  static L& GetLock()
  {
    alignas(L) static unsigned char s_storage[sizeof(L)];
    static L* const lock = new (s_storage) L();
    return *lock;
  }

  // Guarded by the lock.
  inline static int s_count = 0;
  inline static T* s_instance = nullptr;

  // Touched only by the thread that uses this holder.
  bool m_acquired = false;
};

} // namespace Tessel::Core
