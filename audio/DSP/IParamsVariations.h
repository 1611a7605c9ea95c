#pragma once

#include "foundation/Containers/TIConstValueVector.h"

namespace Tessel::Audio::DSP {

// A block's parameter trajectories as orders of forward differences: order 0
// holds each parameter's value at the first frame, order 1 its increment per
// frame, order 2 the increment of order 1, and so on. Each order holds one
// value per input parameter of the filter.
class IParamsVariations
{
public:
  virtual int GetOrderCount() const = 0;
  // Not checked: index < GetOrderCount().
  virtual const Containers::TIConstValueVector<float>& GetOrder(int index) const = 0;
  virtual ~IParamsVariations() = default;
};

} // namespace Tessel::Audio::DSP
