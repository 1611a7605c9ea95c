#pragma once

#include "audio/DSP/CFilterBypassManagerBase.h"
#include "foundation/Core/THolder.h"

namespace Tessel::Audio::DSP {

// The bypass manager with its own internal buffers: what the plug-in core
// owns and calls for every block.
class CFilterBypassManager : private Core::THolder<CFilterBypassManagerBase::Buffers>,
                             public CFilterBypassManagerBase
{
public:
  CFilterBypassManager();
  ~CFilterBypassManager() override;

  // The internal buffers, for inspection: one per output pin of the filter
  // last processed, as long as the longest block seen.
  const Buffers& GetBuffers() const { return GetHeld(); }
};

} // namespace Tessel::Audio::DSP
