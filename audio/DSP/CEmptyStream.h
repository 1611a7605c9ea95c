#pragma once

#include "audio/DSP/IAudioStream.h"

namespace Tessel::Audio::DSP {

// Silence of a given length: every frame reads one zero (stride 0), and the
// stream cannot be written.
class CEmptyStream : public virtual IAudioStream
{
public:
  explicit CEmptyStream(int frameCount = 0) : m_frameCount(frameCount) {}
  CEmptyStream(const CEmptyStream& other) : IAudioStream(), m_frameCount(other.m_frameCount) {}
  CEmptyStream& operator=(const CEmptyStream& other)
  {
    m_frameCount = other.m_frameCount;
    return *this;
  }

  const float* GetConstData() const override { return &m_zero; }
  float* GetData() override { return nullptr; }
  int GetFrameCount() const override { return m_frameCount; }
  int GetStride() const override { return 0; }

private:
  const float m_zero = 0.0f;
  int m_frameCount;
};

} // namespace Tessel::Audio::DSP
