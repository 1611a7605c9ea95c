#pragma once

#include "audio/DSP/CLegacyPreset.h"
#include "audio/DSP/ILegacyPresets.h"

namespace Tessel::Audio::DSP {

// A list of owned copies of built-in presets. A filter keeps its list as a
// function-local static built from a static array at first use.
class CLegacyPresets : public ILegacyPresets
{
public:
  // Copies of presets[0 .. count - 1]; empty without an array or with a count
  // of 0 or less.
  CLegacyPresets(int count = 0, const CLegacyPreset* presets = nullptr);
  CLegacyPresets(const CLegacyPresets&) = delete;
  CLegacyPresets& operator=(const CLegacyPresets&) = delete;
  ~CLegacyPresets() override;

  int GetPresetCount() const override { return m_count; }
  int GetValuePresetCount() const override { return m_valueCount; }
  const ILegacyPreset& GetPreset(int index) const override { return *m_presets[index]; }

private:
  CLegacyPreset** m_presets = nullptr;
  int m_count = 0;
  int m_valueCount = 0;
};

} // namespace Tessel::Audio::DSP
