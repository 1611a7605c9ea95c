#pragma once

#include "foundation/Containers/IConstCount.h"

namespace Tessel::Containers {

// Anything counted whose number of elements can be changed.
class ICount : public virtual IConstCount
{
public:
  virtual void SetCount(int count) = 0;
};

} // namespace Tessel::Containers
