#pragma once

#include "foundation/Containers/TIIterator.h"

namespace Tessel::Containers {

// A TIIterator that also walks backwards. Iterators of this kind are handed
// out on the heap by their container's owner; the caller deletes them.
// Previous from the first element, like Next from the last, leaves the
// iterator done.
template <typename T>
class TI2WaysIterator : public virtual TIIterator<T>
{
public:
  virtual void Last() = 0;
  virtual void Previous() = 0;
};

} // namespace Tessel::Containers
