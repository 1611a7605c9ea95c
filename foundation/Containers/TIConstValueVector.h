#pragma once

#include "foundation/Containers/IConstCount.h"

namespace Tessel::Containers {

// Read-only view of a sequence of values of type V. Indexes run from 0 to
// GetCount() - 1; whether others are checked is the implementation's choice.
template <typename V>
class TIConstValueVector : public virtual IConstCount
{
public:
  virtual V GetValue(int index) const = 0;
};

} // namespace Tessel::Containers
