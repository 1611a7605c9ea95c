/*
 * Keeps one wrapped stream and deletes it on destruction only when ownership was handed over.
 */
#include "audio/DSP/CAudioStreamToStreams.h"

namespace Tessel::Audio::DSP {

CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool ownsStream)
  : m_stream(stream), m_ownsStream(ownsStream)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
  if (m_ownsStream)
    delete m_stream;
}

} // namespace Tessel::Audio::DSP
