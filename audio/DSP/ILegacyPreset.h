#pragma once

#include "foundation/Containers/TIConstValueVector.h"

namespace Tessel::Audio::DSP {

// A built-in preset of a filter. Kind 0 holds one value per input parameter;
// kind 1 is a random preset, whose values are flags: not 0 = give that
// parameter a random value within its range, 0 = leave it.
class ILegacyPreset
{
public:
  virtual int GetKind() const = 0;
  // Either text may be null.
  virtual const char* GetName() const = 0;
  virtual const char* GetDescription() const = 0;
  virtual const Containers::TIConstValueVector<float>& GetValues() const = 0;
  virtual ~ILegacyPreset() = default;
};

} // namespace Tessel::Audio::DSP
