#pragma once

namespace Tessel::Audio::DSP::Algorithm {

// What an LFO is told to run at: a frequency in Hz and a phase as a fraction
// of a cycle (0 = the start of the table).
struct CLFOFrequencySettings
{
  double frequency = 0.0;
  float phase = 0.0f;
};

} // namespace Tessel::Audio::DSP::Algorithm
