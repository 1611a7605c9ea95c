#pragma once

#include "audio/DSP/ILegacyPreset.h"

namespace Tessel::Audio::DSP {

// A filter's list of built-in presets.
class ILegacyPresets
{
public:
  virtual int GetPresetCount() const = 0;
  // The number of presets of kind 0 (values).
  virtual int GetValuePresetCount() const = 0;
  // Not checked: index < GetPresetCount().
  virtual const ILegacyPreset& GetPreset(int index) const = 0;
  virtual ~ILegacyPresets() = default;
};

} // namespace Tessel::Audio::DSP
