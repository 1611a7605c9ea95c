#pragma once

#include "foundation/Containers/TIConstIterator.h"

namespace Tessel::Containers {

// A TIConstIterator that also hands out the objects it walks for change.
template <typename T>
class TIIterator : public virtual TIConstIterator<T>
{
public:
  using TIConstIterator<T>::Current;
  virtual T& Current() = 0;
};

} // namespace Tessel::Containers
