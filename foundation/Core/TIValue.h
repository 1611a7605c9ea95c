#pragma once

#include "foundation/Core/TIConstValue.h"

namespace Tessel::Core {

// A value that can also be written. Whether an unchanged value fires the
// value-changed event is fixed by each implementation.
template <typename V>
class TIValue : public virtual TIConstValue<V>
{
public:
  virtual void SetValue(V value) = 0;
};

} // namespace Tessel::Core
