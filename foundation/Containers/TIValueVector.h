#pragma once

#include "foundation/Containers/TIConstValueVector.h"

namespace Tessel::Containers {

// A sequence of values of type V that can be set in place.
template <typename V>
class TIValueVector : public virtual TIConstValueVector<V>
{
public:
  virtual void SetValue(int index, V value) = 0;
};

} // namespace Tessel::Containers
