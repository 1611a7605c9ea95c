#pragma once

#include <cmath>
#include <cstdint>

#include "audio/DSP/Algorithm/CCircularAudioBuffer.h"
#include "audio/DSP/Algorithm/CLFOFrequencySettings.h"

namespace Tessel::Audio::DSP::Algorithm {

// A wavetable low-frequency oscillator: one cycle of a waveform in a circular
// buffer, a phase and an increment in table points (double, so that slow
// rates do not drift), and an offset in table points added when reading.
//
// The phase is not wrapped while reading: the index mask keeps every read in
// the table, and the owner calls Wrap once per block.
class CLFO
{
public:
  explicit CLFO(int tableSize);
  CLFO(const CLFO&) = delete;
  CLFO& operator=(const CLFO&) = delete;
  virtual ~CLFO();

  // One sine cycle from minimum to maximum, starting at their middle.
  void FillSine(float minimum, float maximum);
  // A triangle in phase with the sine: 0, up to 1 at a quarter, down to -1 at
  // three quarters, back towards 0. Tables of fewer than 4 points stay as they are.
  void FillTriangle();

  // Takes the frequency and phase for this sample rate; a rate of 0 (or NaN)
  // keeps the previous increment and offset. Inline: a filter ramping its
  // rate calls it for every sample.
  void SetFrequency(const CLFOFrequencySettings& settings, double sampleRate)
  {
    if (sampleRate == 0.0 || std::isnan(sampleRate))
      return;
    const int size = m_table.GetSize();
    m_increment = size * settings.frequency / sampleRate;
    SetPhaseOffset(settings.phase);
  }
  // What SetFrequency would give this LFO for the frequency and sample rate
  // another LFO of the same table size was last set to, with a phase of its
  // own: the other's increment, without dividing again.
  void FollowFrequency(const CLFO& leader, float phase)
  {
    m_increment = leader.m_increment;
    SetPhaseOffset(phase);
  }

  // Brings the phase back into the cycle, truncating toward zero: a negative
  // phase stays negative, above -size.
  void Wrap();
  // Moves the phase on by a number of table points (not scaled by the increment).
  void Advance(int frames);
  void ResetPhase() { m_phase = 0.0; }

  // The table value at offset + phase, interpolated linearly, then the phase
  // moves on by the increment. The position is truncated toward zero, so
  // between -1 and 0 the value is extrapolated from points 0 and 1. Needs a table.
  float GetNextValue()
  {
    const double position = m_offset + m_phase;
    // Same integer as a 32-bit truncation for every position that fits one;
    // the mask only looks at the low bits.
    const std::int64_t i = static_cast<std::int64_t>(position);
    m_phase += m_increment;
    const float* table = m_table.GetData();
    const int mask = m_table.GetMask();
    const float t0 = table[static_cast<int>(i & mask)];
    const float t1 = table[static_cast<int>((i + 1) & mask)];
    const float fraction = static_cast<float>(position - static_cast<double>(i));
    return (t1 - t0) * fraction + t0;
  }

  double GetPhase() const { return m_phase; }
  void SetPhase(double phase) { m_phase = phase; }
  double GetIncrement() const { return m_increment; }
  float GetOffset() const { return m_offset; }
  const CCircularAudioBuffer& GetTable() const { return m_table; }

private:
  void SetPhaseOffset(float phase) { m_offset = static_cast<float>(m_table.GetSize()) * phase; }

  double m_increment = 0.0;
  float m_offset = 0.0f;
  CCircularAudioBuffer m_table;
  double m_phase = 0.0;
};

} // namespace Tessel::Audio::DSP::Algorithm
