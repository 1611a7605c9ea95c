#pragma once

#include "audio/DSP/TStereoModulationFilter.h"
#include "audio/PluginsFilters/CPhaser.h"

namespace PluginsFilters {

// The plug-in's filter: one mono phaser per channel, with "Stereo" in place
// of the mono "Phase", so that the two channels' LFOs run up to half a cycle
// apart. Parameters: Gain, Dry, Wet, Feedback, Stages, Depth, Rate, Shape,
// Stereo. No outputs, no tail, no latency; two input and two output pins.
class CStereoPhaser : public Tessel::Audio::DSP::TStereoModulationFilter<CPhaser>
{
public:
  CStereoPhaser() = default;
  // The copy's LFOs stand still until its next coefficient update, as a
  // copied mono phaser's do.
  CStereoPhaser(const CStereoPhaser& other);
  CStereoPhaser& operator=(const CStereoPhaser&) = delete;
  ~CStereoPhaser() override;

  IFilter* Clone() const override;
  const Tessel::DataModel::Objects::CProductInfo& GetProductInfo() const override;
  const Tessel::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;
};

} // namespace PluginsFilters
