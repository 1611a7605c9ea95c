#pragma once

#include "foundation/Core/IVoid.h"

namespace Tessel::Core {

// Holds one object that it may or may not own: it deletes the object on
// replacement and on destruction only when the owned flag is exactly 1. This
// is how ownership of a command, a converter, a widget... travels with it.
//
// Not copyable (two owners would delete twice); moving hands the object and
// its flag on and leaves the source empty.
template <typename T>
class TOwnership : public virtual IVoid
{
public:
  // Empty and not owned.
  TOwnership() = default;
  TOwnership(T* object, int owned) : m_object(object), m_owned(owned) {}

  TOwnership(TOwnership&& other) noexcept : m_object(other.m_object), m_owned(other.m_owned)
  {
    other.m_object = nullptr;
    other.m_owned = 1;
  }

  TOwnership& operator=(TOwnership&& other) noexcept
  {
    if (this != &other)
    {
      Set(other.m_object, other.m_owned);
      other.m_object = nullptr;
      other.m_owned = 1;
    }
    return *this;
  }

  TOwnership(const TOwnership&) = delete;
  TOwnership& operator=(const TOwnership&) = delete;

  ~TOwnership() override { Release(); }

  // Replaces the held object and flag, first deleting the old object when it
  // is owned. Setting the object already held only takes the new flag: the
  // object stays alive.
  void Set(T* object, int owned)
  {
    if (object != m_object)
      Release();
    m_object = object;
    m_owned = owned;
  }

  T* GetObject() const { return m_object; }
  int GetOwned() const { return m_owned; }

  const void* Get() const override { return m_object; }
  void* Get() override { return const_cast<void*>(static_cast<const void*>(m_object)); }

protected:
  // Deletes the object when owned; leaves the holder empty with the flag 1.
  void Release()
  {
    if (m_owned == 1 && m_object != nullptr)
      delete m_object;
    m_object = nullptr;
    m_owned = 1;
  }

private:
  T* m_object = nullptr;
  int m_owned = 0;
};

} // namespace Tessel::Core
