#pragma once

#include "math/IFunction.h"

namespace Tessel::Audio::DSP {

// What an output curve offers, beside IFunction, so that its changes reach
// the editor without allocating on the audio thread: a copy of it (made by
// Clone) can take over the values of a later state of the same curve in
// place. The curve capture factories use it for the copy they hold; a curve
// without it is handed over by Clone, which allocates.
class IAssignableFunction
{
public:
  // Takes over the values of source when source is a curve of this kind
  // whose values fit this object as it is; otherwise changes nothing and
  // returns false. Runs on the audio thread under the curve lock: it must
  // neither allocate, free, lock nor wait.
  virtual bool AssignFrom(const Math::IFunction& source) = 0;
  virtual ~IAssignableFunction() = default;
};

} // namespace Tessel::Audio::DSP
