#pragma once

#include "foundation/Core/IDestroy.h"

namespace Tessel::Core {

// A holder of one object of a type its users know, seen without that type.
class IVoid : public virtual IDestroy
{
public:
  virtual const void* Get() const = 0;
  virtual void* Get() = 0;
};

} // namespace Tessel::Core
