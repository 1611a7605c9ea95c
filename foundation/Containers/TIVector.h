#pragma once

#include "foundation/Containers/TIConstVector.h"

namespace Tessel::Containers {

// A sequence of objects seen through the interface T, whose elements can be
// modified (not added or removed). Indexes are not checked.
template <typename T>
class TIVector : public virtual TIConstVector<T>
{
public:
  using TIConstVector<T>::GetAt;
  virtual T& GetAt(int index) = 0;
};

} // namespace Tessel::Containers
