#pragma once

#include <cassert>

namespace Tessel::Audio::DSP::Algorithm {

// A power-of-two array of samples, indexed with a mask so that any index
// ANDed with GetMask() falls inside it (negative indices included).
class CCircularAudioBuffer
{
public:
  // The size is rounded up as RoundSize does; every sample starts at 0.
  explicit CCircularAudioBuffer(int size = 0);
  CCircularAudioBuffer(const CCircularAudioBuffer&) = delete;
  CCircularAudioBuffer& operator=(const CCircularAudioBuffer&) = delete;
  virtual ~CCircularAudioBuffer();

  // Grows the buffer to at least size samples; a buffer that is already large
  // enough keeps its array and content. A new array starts all 0. Returns
  // true only when the array could not be made (the buffer then keeps what it
  // had), so false means the buffer now holds at least size samples.
  bool SetSize(int size);
  void Clear();

  // 0 stays 0, 1 becomes 2, a power of two stays, anything else becomes the
  // next power of two above it. A size that is negative or whose rounding
  // does not fit an int gives 0.
  static int RoundSize(int size);

  int GetSize() const { return m_size; }
  int GetMask() const { return m_mask; }
  float* GetData() { return m_samples; }
  const float* GetData() const { return m_samples; }

  float& operator[](int index) { assert(index >= 0 && index < m_size); return m_samples[index]; }
  const float& operator[](int index) const { assert(index >= 0 && index < m_size); return m_samples[index]; }

private:
  float* m_samples = nullptr;
  int m_size = 0;
  int m_mask = 0;
};

} // namespace Tessel::Audio::DSP::Algorithm
