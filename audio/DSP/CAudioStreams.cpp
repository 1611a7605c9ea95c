/*
 * Wraps a caller's stream array, taking a null array or a negative count as empty, and deletes
 * only an owned array.
 */
#include "audio/DSP/CAudioStreams.h"

namespace Tessel::Audio::DSP {

CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool ownsStreams)
  : m_streams(streams), m_count(streams != nullptr && count > 0 ? count : 0), m_ownsStreams(ownsStreams)
{
}

CAudioStreams::~CAudioStreams()
{
  if (m_ownsStreams)
    delete[] m_streams;
}

} // namespace Tessel::Audio::DSP
