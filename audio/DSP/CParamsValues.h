#pragma once

#include "foundation/Containers/TIValueVector.h"

namespace Tessel::Audio::DSP {

// A fixed number of parameter values, one per parameter in the order of a
// filter's parameter infos. Reads outside the range give 0 and writes outside
// it are ignored.
class CParamsValues : public virtual Containers::TIValueVector<float>
{
public:
  // count values copied from initial, or all 0 without it. A count of 0 or
  // less holds no array.
  explicit CParamsValues(int count = 0, const float* initial = nullptr);
  explicit CParamsValues(const Containers::TIConstValueVector<float>& source);
  CParamsValues(const CParamsValues& other);
  CParamsValues& operator=(const CParamsValues&) = delete;
  ~CParamsValues() override;

  int GetCount() const override { return m_count; }
  float GetValue(int index) const override
  {
    return m_values != nullptr && index >= 0 && index < m_count ? m_values[index] : 0.0f;
  }
  void SetValue(int index, float value) override
  {
    if (m_values != nullptr && index >= 0 && index < m_count)
      m_values[index] = value;
  }

private:
  void Allocate(int count);

  float* m_values = nullptr;
  int m_count = 0;
};

} // namespace Tessel::Audio::DSP
