#pragma once

#include "audio/DSP/IAudioStream.h"
#include "foundation/Core/CStepGrowthStrategy.h"
#include "foundation/Core/TDynamicVector.h"
#include "foundation/Core/TMemoryCopier.h"

namespace Tessel::Audio::DSP {

// A resizable mono buffer (stride 1), for streams a filter driver keeps from
// block to block. Its frame count is the vector's count; the owner sizes it
// through GetVector() (step growth of 1, so a buffer never shrinks unless
// asked to).
class CDynamicAudioStream : public virtual IAudioStream
{
public:
  using Vector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier>;

  CDynamicAudioStream() = default;
  CDynamicAudioStream(const CDynamicAudioStream& other);
  // Takes the other's count and samples; when the capacity has to change the
  // array is replaced without keeping its content.
  CDynamicAudioStream& operator=(const CDynamicAudioStream& other);

  const float* GetConstData() const override { return m_samples.GetData(); }
  float* GetData() override { return m_samples.GetData(); }
  int GetFrameCount() const override { return m_samples.GetCount(); }
  int GetStride() const override { return 1; }

  Vector& GetVector() { return m_samples; }
  const Vector& GetVector() const { return m_samples; }

private:
  Vector m_samples;
};

} // namespace Tessel::Audio::DSP
