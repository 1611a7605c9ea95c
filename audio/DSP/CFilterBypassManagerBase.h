#pragma once

#include "audio/DSP/CDynamicAudioStream.h"
#include "audio/DSP/IFilter.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TEqualOperatorCopier.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Audio::DSP {

// Switches a filter in and out of the signal path without clicks. When the
// bypass state changes, the filter runs into internal buffers and the output
// cross-fades linearly between the dry input and the filter's output over the
// ramp time; while bypassed, the input passes unchanged and the filter keeps
// running on silence in the internal buffers, so that its tail dies away and
// its LFO keeps moving.
//
// The work is done on a buffer collection that the owner provides (one buffer
// per output pin of the filter). Buffers only grow, and are sized from the
// longest block known: the length announced to Reserve at set-up, or the
// longest block processed since. A block longer than every one before grows
// them as it arrives, whether a fade needs them then or not, so that only
// the first block of each new longest length may allocate, and a fade never
// does.
// No lock: the set-up calls (SetSampleRate, SetRampTime, Reserve) come
// between blocks.
class CFilterBypassManagerBase
{
public:
  using Buffers =
    CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream, Containers::TIVector<IAudioStream>,
                                      Core::TDynamicVector<CDynamicAudioStream, Core::CStepGrowthStrategy,
                                                           Core::TEqualOperatorCopier>>;

  // Starts active (filter in the path), not ramping, mix 0, no rate.
  explicit CFilterBypassManagerBase(Buffers& buffers);
  CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
  CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;
  virtual ~CFilterBypassManagerBase() = default;

  // Cuts any fade short: mix 1 when active, 0 when bypassed. The increment
  // keeps the old rate until the next SetRampTime.
  void SetSampleRate(double sampleRate);
  // The length of a full fade. Without a rate or a positive time the bypass
  // switches at once; a fade in progress then ends where it was heading.
  void SetRampTime(float milliseconds);
  // Starts a fade towards the new state (or reverses the one in progress from
  // the mix reached); switches at once when there is no ramp. The same state
  // changes nothing.
  void SetBypass(bool bypass);
  // Sizes the internal buffers for the filter's output pins and blocks of up
  // to maxFrames, or of the longest block processed before when that is
  // longer.
  void Reserve(const IFilter& filter, int maxFrames);
  // The block length up to which no block allocates.
  int GetReservedFrames() const { return m_reservedFrames; }

  // One block with input.
  void Process(IFilter& filter, const IFilter::ConstStreams& input, IFilter::Streams& output, int frames,
               const IParamsVariations* variations);
  // One block whose input is silent; the filter's own result (true while it
  // produces a tail), even while bypassed and the output is silence.
  bool ProcessWithoutInput(IFilter& filter, IFilter::Streams& output, int frames,
                           const IParamsVariations* variations);

  double GetSampleRate() const { return m_sampleRate; }
  bool IsRamping() const { return m_ramping; }
  // 1: only the filter's output is heard; 0: only the dry input.
  float GetMix() const { return m_mix; }
  // The change of mix per frame, signed towards the state being entered.
  float GetIncrement() const { return m_increment; }
  // The filter is in the signal path (or being faded in).
  bool IsActive() const { return m_active; }

private:
  // One buffer per output pin of the filter, each frames long.
  void PrepareBuffers(const IFilter& filter, int frames);
  // Grows the buffers when the block is longer than any known before.
  void FitLongestBlock(const IFilter& filter, int frames);

  Buffers& m_buffers;
  double m_sampleRate = 0.0;
  bool m_ramping = false;
  float m_mix = 0.0f;
  float m_increment = 0.0f;
  bool m_active = true;
  int m_reservedFrames = 0;
};

} // namespace Tessel::Audio::DSP
