#pragma once

#include "foundation/Containers/TIValueVector.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TMemoryCopier.h"

namespace Tessel::Audio::DSP {

// Resizable parameter values, for the vectors a driver writes every block
// (one order of a block's variations). Indexes are not checked: callers keep
// to the count. The owner resizes it through GetVector() (step growth of 1).
class CDynamicParamsValues : public virtual Containers::TIValueVector<float>
{
public:
  using Vector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

  // count values copied from initial; without it they are undefined until
  // written.
  explicit CDynamicParamsValues(int count = 0, const float* initial = nullptr);
  CDynamicParamsValues(const CDynamicParamsValues& other);
  // Takes the other's count and values; when the capacity has to change the
  // array is replaced without keeping its content.
  CDynamicParamsValues& operator=(const CDynamicParamsValues& other);

  int GetCount() const override { return m_values.GetCount(); }
  float GetValue(int index) const override { return m_values[index]; }
  void SetValue(int index, float value) override { m_values[index] = value; }

  Vector& GetVector() { return m_values; }
  const Vector& GetVector() const { return m_values; }

private:
  Vector m_values;
};

} // namespace Tessel::Audio::DSP
