#pragma once

#include "foundation/Containers/TIConstValueVector.h"

namespace Tessel::Audio::DSP {

// Two value vectors shown one after the other, neither owned: how a stereo
// filter presents the outputs of its two mono filters as one vector. A
// missing vector counts as empty. The sources are asked at every call.
class CConstParamsValuesMux : public virtual Containers::TIConstValueVector<float>
{
public:
  using Values = Containers::TIConstValueVector<float>;

  CConstParamsValuesMux(const Values* first = nullptr, const Values* second = nullptr);

  int GetCount() const override;
  // The first's value i below the first's count, else the second's value
  // i - the first's count.
  float GetValue(int index) const override;

  void SetVectors(const Values* first, const Values* second);

private:
  const Values* m_first;
  const Values* m_second;
};

} // namespace Tessel::Audio::DSP
