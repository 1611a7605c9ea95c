#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Core/ILock.h"
#include "foundation/System/CCriticalSection.h"

namespace Tessel::DataModel::Objects {

// The value of a string as a thread proxy keeps it, with a lock of its own
// that guards it where one thread reads it while the other may assign it.
// The holder does not lock for itself: callers hold Lock around every access
// that can meet a write from the other thread. A copy gets a new lock.
class CStringValueHolder : public virtual Core::ILock
{
public:
  explicit CStringValueHolder(const char* value = nullptr) : m_value(value) {}
  CStringValueHolder(const CStringValueHolder& other) : m_value(other.m_value) {}
  CStringValueHolder& operator=(const CStringValueHolder& other)
  {
    if (this != &other)
      m_value.AssignString(other.m_value, true);
    return *this;
  }
  // Null stores the empty text.
  CStringValueHolder& operator=(const char* value)
  {
    m_value.Assign(value, true);
    return *this;
  }

  // Never null; valid until the holder is next assigned.
  const char* GetValue() const { return m_value.GetString(); }

  // By characters; null compares as the empty text.
  bool Differs(const char* value) const { return m_value != value; }
  bool Differs(const CStringValueHolder& other) const { return m_value != other.m_value; }

  int Lock() override { return m_lock.Lock(); }
  int Unlock() override { return m_lock.Unlock(); }

private:
  Core::CCharString m_value;
  System::CCriticalSection m_lock;
};

} // namespace Tessel::DataModel::Objects
