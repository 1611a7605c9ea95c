/*
 * Holds a sample buffer with its layout and frees it on destruction only if it owns it.
 */
#include "audio/DSP/CAudioStream.h"

namespace Tessel::Audio::DSP {

CAudioStream::CAudioStream(float* buffer_, int length_, int stride_, int offset_, bool ownsBuffer_)
  : buffer(buffer_), offset(offset_), length(length_), stride(stride_), ownsBuffer(ownsBuffer_)
{
}

CAudioStream::~CAudioStream()
{
  // An owned buffer must come from new[].
  if (ownsBuffer)
    delete[] buffer;
  buffer = nullptr;
  ownsBuffer = false;
}

} // namespace Tessel::Audio::DSP
