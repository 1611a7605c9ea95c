#pragma once

#include <cstdint>

#include "platform/HostLibrary/CEffectType.h"

namespace Tessel::Platform::HostLibrary {

// An effect type whose instances render on the host's audio thread: each
// must be a CEffectProcessRTAS.
class CEffectTypeRTAS : public CEffectType
{
public:
  CEffectTypeRTAS(int32_t typeIndex, uint32_t pluginID, int32_t reserved);
  ~CEffectTypeRTAS() override;

  // Null (logged) for an instance that cannot render.
  CProcess* CreateProcess() const override;
};

} // namespace Tessel::Platform::HostLibrary
