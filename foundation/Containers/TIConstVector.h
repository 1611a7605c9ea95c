#pragma once

#include "foundation/Containers/IConstCount.h"

namespace Tessel::Containers {

// Read-only view of a sequence of objects seen through the interface T.
// Indexes run from 0 to GetCount() - 1 and are not checked.
template <typename T>
class TIConstVector : public virtual IConstCount
{
public:
  virtual const T& GetAt(int index) const = 0;
};

} // namespace Tessel::Containers
