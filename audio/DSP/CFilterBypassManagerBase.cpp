/*
 * Routes each block by two flags. While ramping, the filter writes to the internal buffers and the
 * result is mixed with the dry signal; at rest, an active filter writes the output directly, and a
 * bypassed one writes to buffers that nobody hears. The sign of m_increment follows the state,
 * never negative when active and never positive when bypassed, and SetBypass relies on this when
 * it flips the sign. SetSampleRate must come before SetRampTime, which derives the increment from
 * the rate.
 */
#include "audio/DSP/CFilterBypassManagerBase.h"

#include "audio/DSP/AudioStreamOperations.h"
#include "audio/DSP/CEmptyStreams.h"

namespace Tessel::Audio::DSP {

namespace {

// The ramp time is in milliseconds: 1 over the single-precision 0.001.
constexpr double kMillisecondsPerSecond = 1.0 / static_cast<double>(0.001f);

int OutputPinCount(const IFilter& filter)
{
  return filter.GetProcessInfo().GetOutputPins().GetCount();
}

} // namespace

CFilterBypassManagerBase::CFilterBypassManagerBase(Buffers& buffers) : m_buffers(buffers) {}

void CFilterBypassManagerBase::SetSampleRate(double sampleRate)
{
  m_sampleRate = sampleRate;
  m_ramping = false;
  m_mix = m_active ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetRampTime(float milliseconds)
{
  // At 48000 Hz, 10 ms gives 1000 / (10 * 48000), about 1/480 per frame, so a full fade takes
  // about 480 frames.
  if (m_sampleRate > 0.0 && milliseconds > 0.0f)
    m_increment = static_cast<float>(kMillisecondsPerSecond / (static_cast<double>(milliseconds) * m_sampleRate));
  else
    m_increment = 0.0f;
  if (!m_active)
    m_increment = -m_increment;
  // A fade at speed 0 would never end: finish it now.
  if (m_increment == 0.0f && m_ramping)
  {
    m_ramping = false;
    m_mix = m_active ? 1.0f : 0.0f;
  }
}

void CFilterBypassManagerBase::SetBypass(bool bypass)
{
  // Returning here also protects the increment: a repeated call would otherwise flip its sign and
  // turn the fade the wrong way.
  if (!bypass == m_active)
    return;
  m_active = !bypass;
  m_increment = -m_increment;
  m_ramping = m_increment != 0.0f;
  // Switching at once lands on the end of the fade, so that a later fade
  // starts from the state actually heard.
  if (!m_ramping)
    m_mix = m_active ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::Reserve(const IFilter& filter, int maxFrames)
{
  // The known length never goes down: after 1024, a call with 512 still sizes the buffers for
  // 1024.
  if (maxFrames > m_reservedFrames)
    m_reservedFrames = maxFrames;
  PrepareBuffers(filter, m_reservedFrames);
}

void CFilterBypassManagerBase::FitLongestBlock(const IFilter& filter, int frames)
{
  if (frames > m_reservedFrames)
    Reserve(filter, frames);
}

void CFilterBypassManagerBase::PrepareBuffers(const IFilter& filter, int frames)
{
  auto& buffers = m_buffers.GetVector();
  const int count = OutputPinCount(filter);
  buffers.SetSize(count, false);
  for (int i = 0; i < count; ++i)
    buffers[i].GetVector().SetSize(frames, false);
}

void CFilterBypassManagerBase::Process(IFilter& filter, const IFilter::ConstStreams& input,
                                       IFilter::Streams& output, int frames, const IParamsVariations* variations)
{
  if (frames < 0)
    frames = 0;
  FitLongestBlock(filter, frames);
  if (m_ramping)
  {
    PrepareBuffers(filter, frames);
    filter.ResetSampleCounter();
    filter.Process(input, m_buffers, frames, variations);
    // The cross-fade carries m_mix on from block to block, and its result tells whether the fade
    // still has frames to go.
    m_ramping = CrossFadeStreams(input, m_buffers, output, frames, m_mix, m_increment);
  }
  else if (m_active)
  {
    filter.ResetSampleCounter();
    filter.Process(input, output, frames, variations);
  }
  else
  {
    // Unlike the branches above, this one leaves the sample counter alone, so that the filter's
    // tail can run out over successive bypassed blocks.
    PrepareBuffers(filter, frames);
    filter.ProcessWithoutInput(m_buffers, frames, variations);
    CopyStreams(input, output, frames);
  }
}

bool CFilterBypassManagerBase::ProcessWithoutInput(IFilter& filter, IFilter::Streams& output, int frames,
                                                   const IParamsVariations* variations)
{
  if (frames < 0)
    frames = 0;
  FitLongestBlock(filter, frames);
  // Stands in for the dry input, so it has one stream per output pin, not per input pin.
  const CEmptyStreams silence(OutputPinCount(filter), frames);
  if (m_ramping)
  {
    PrepareBuffers(filter, frames);
    const bool result = filter.ProcessWithoutInput(m_buffers, frames, variations);
    m_ramping = CrossFadeStreams(silence, m_buffers, output, frames, m_mix, m_increment);
    return result;
  }
  if (m_active)
    return filter.ProcessWithoutInput(output, frames, variations);
  CopyStreams(silence, output, frames);
  PrepareBuffers(filter, frames);
  return filter.ProcessWithoutInput(m_buffers, frames, variations);
}

} // namespace Tessel::Audio::DSP
