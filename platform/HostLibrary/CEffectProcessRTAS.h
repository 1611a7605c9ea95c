#pragma once

#include <cstdint>

#include "platform/HostLibrary/CEffectProcess.h"

namespace Tessel::Platform::HostLibrary {

// A process that renders audio on the host's audio thread, block by block.
class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
  CEffectProcessRTAS();
  ~CEffectProcessRTAS() override;

  // inputs and outputs hold one buffer of frames samples per channel, as
  // many as GetInputChannelCount and GetOutputChannelCount say. frames may
  // be 0.
  virtual void RenderAudio(float** inputs, float** outputs, int32_t frames) = 0;
};

} // namespace Tessel::Platform::HostLibrary
