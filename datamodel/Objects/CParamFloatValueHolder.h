#pragma once

#include <atomic>
#include <cmath>

#include "foundation/Core/ILock.h"

namespace Tessel::DataModel::Objects {

// The value of a float parameter as a thread proxy keeps it. One thread
// writes it while the other compares with it, without a lock: the float is
// atomic, and locking does nothing. Accesses are sequentially consistent so
// that a write followed by a read of another holder on one thread, against
// the same pair in reverse on the other, never lets both threads miss each
// other's write.
class CParamFloatValueHolder : public virtual Core::ILock
{
public:
  explicit CParamFloatValueHolder(float value = 0.0f) : m_value(value) {}
  CParamFloatValueHolder(const CParamFloatValueHolder& other) : m_value(other.GetValue()) {}
  CParamFloatValueHolder& operator=(const CParamFloatValueHolder& other)
  {
    m_value.store(other.GetValue());
    return *this;
  }
  CParamFloatValueHolder& operator=(float value)
  {
    m_value.store(value);
    return *this;
  }

  float GetValue() const { return m_value.load(); }

  // Two floats differ only when both are numbers and unequal: a NaN on either
  // side counts as unchanged.
  bool Differs(float value) const
  {
    const float stored = GetValue();
    return !std::isnan(stored) && !std::isnan(value) && stored != value;
  }
  bool Differs(const CParamFloatValueHolder& other) const { return Differs(other.GetValue()); }

  int Lock() override { return 0; }
  int Unlock() override { return 0; }

private:
  std::atomic<float> m_value;
};

} // namespace Tessel::DataModel::Objects
