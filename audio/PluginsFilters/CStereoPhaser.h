#pragma once

#include "audio/DSP/TStereoModulationFilter.h"
#include "audio/PluginsFilters/CPhaser.h"

namespace PluginsFilters {

// The plug-in's filter: one mono phaser per channel, with "Stereo" in place
// of the mono "Phase", so that the two channels' LFOs run up to half a cycle
// apart. Parameters: Gain, Dry, Wet, Feedback, Stages, Depth, Rate, Shape,
// Stereo. No outputs, no tail, no latency; two input and two output pins.
//
// Process runs both channels in one loop (CPhaser::ProcessPair) whenever
// each has its own buffers, and otherwise the template's one channel after
// the other; the samples are the same either way.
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

  void Process(const ConstStreams& input, Streams& output, int frames,
               const Tessel::Audio::DSP::IParamsVariations* variations) override;

  // True when Process runs the block through the pair loop: both channels
  // have an input with data and a writable output, and neither channel's
  // output shares a sample with the other channel's input or output (the
  // loop interleaves the channels, where one after the other would see what
  // the first wrote).
  static bool ProcessesAsAPair(const ConstStreams& input, Streams& output, int frames);
};

} // namespace PluginsFilters
