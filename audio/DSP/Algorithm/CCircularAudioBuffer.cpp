/*
 * Keeps a sample array whose length is 0 or a power of two, so that size - 1 serves as an index
 * mask. It only ever grows.
 */
#include "audio/DSP/Algorithm/CCircularAudioBuffer.h"

#include <algorithm>
#include <climits>
#include <new>

namespace Tessel::Audio::DSP::Algorithm {

CCircularAudioBuffer::CCircularAudioBuffer(int size)
{
  SetSize(size);
}

CCircularAudioBuffer::~CCircularAudioBuffer()
{
  delete[] m_samples;
}

int CCircularAudioBuffer::RoundSize(int size)
{
  if (size <= 0)
    return 0;
  // 2^30 is the largest power of two an int holds; beyond it the shift below would overflow.
  if (size > INT_MAX / 2 + 1)
    return 0;
  int rounded = 2;
  while (rounded < size)
    rounded <<= 1;
  return rounded;
}

bool CCircularAudioBuffer::SetSize(int size)
{
  if (m_size >= size)
    return false;
  const int rounded = RoundSize(size);
  // Zero-filled: callers read a grown buffer before they have written all of it.
  float* samples = rounded > 1 ? new (std::nothrow) float[rounded]() : nullptr;
  // Nothing has been changed yet, so a failure leaves the old array usable.
  if (!samples)
    return true;
  delete[] m_samples;
  m_samples = samples;
  m_size = rounded;
  m_mask = rounded - 1;
  return false;
}

void CCircularAudioBuffer::Clear()
{
  if (m_samples)
    std::fill(m_samples, m_samples + m_size, 0.0f);
}

} // namespace Tessel::Audio::DSP::Algorithm
