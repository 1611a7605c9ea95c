/*
 * Copies a stream through its sample vector alone, which is the only state a stream of this type
 * holds.
 */
#include "audio/DSP/CDynamicAudioStream.h"

namespace Tessel::Audio::DSP {

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& other)
  : IAudioStream(), m_samples(other.m_samples)
{
}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
  m_samples = other.m_samples;
  return *this;
}

} // namespace Tessel::Audio::DSP
