#pragma once

#include "audio/Plugin/IPreset.h"

namespace Tessel::Audio::DSP {
class ILegacyPreset;
} // namespace Tessel::Audio::DSP

namespace Tessel::Audio::Plugin {

class CAudioPluginInternalsBase;

// One of the owner's filter's built-in presets, applied straight to the
// plug-in's input parameters (the bypass first, then the filter's). Names and
// values are read from the filter at each call.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
  // Without an owner the name is empty and Apply does nothing.
  CAudioPluginLegacyPreset() = default;
  CAudioPluginLegacyPreset(const CAudioPluginLegacyPreset&) = default;
  CAudioPluginLegacyPreset& operator=(const CAudioPluginLegacyPreset&) = default;

  // The owner (not owned) must outlive the preset.
  void SetOwner(CAudioPluginInternalsBase* owner, int index);
  int GetIndex() const { return m_index; }

  // The filter's preset name; empty past the filter's list.
  const char* GetName() const override;
  // Switches the bypass off; a preset of values (kind 0) sets every filter
  // parameter, a random preset (kind 1) draws a value within its range for
  // each parameter whose flag is not 0 (after reseeding the C library's
  // generator from the clock); other kinds change no parameter. The program
  // name then becomes the preset's name. A parameter past the preset's
  // values reads its value as 0. Past the filter's list nothing changes.
  void Apply() override;

private:
  const DSP::ILegacyPreset* GetPreset() const;

  CAudioPluginInternalsBase* m_owner = nullptr;
  int m_index = 0;
};

} // namespace Tessel::Audio::Plugin
