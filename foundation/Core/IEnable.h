#pragma once

#include "foundation/Core/IConstEnable.h"

namespace Tessel::Core {

// An enabled state that can also be switched.
class IEnable : public virtual IConstEnable
{
public:
  virtual void SetEnabled(bool enabled) = 0;
};

} // namespace Tessel::Core
