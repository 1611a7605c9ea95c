#pragma once

#include "foundation/Core/IConstCapture.h"

namespace Tessel::Core {

// A capture state that can be driven. Captures do not nest: a redundant
// BeginCapture or EndCapture does nothing. The capture state never gates
// writes to the value.
class ICapture : public virtual IConstCapture
{
public:
  virtual void BeginCapture() = 0;
  virtual void EndCapture() = 0;
};

} // namespace Tessel::Core
