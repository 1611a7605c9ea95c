/*
 * Narrows instance creation to processes that can render: the base class runs the creator, and the
 * result is checked by its real type before it is handed out.
 */
#include "platform/HostLibrary/CEffectTypeRTAS.h"

#include <cstdio>

#include "platform/HostLibrary/CEffectProcessRTAS.h"

namespace Tessel::Platform::HostLibrary {

CEffectTypeRTAS::CEffectTypeRTAS(int32_t typeIndex, uint32_t pluginID, int32_t reserved)
  : CEffectType(typeIndex, pluginID, reserved)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;

CProcess* CEffectTypeRTAS::CreateProcess() const
{
  CProcess* process = CEffectType::CreateProcess();
  // CProcess is a virtual base, so only a dynamic_cast can get from it to the derived class.
  if (process != nullptr && dynamic_cast<CEffectProcessRTAS*>(process) == nullptr)
  {
    std::fprintf(stderr, "Host library: effect type %d created a process that cannot render\n", GetTypeIndex());
    // The caller receives null and could not free the rejected instance, so it is deleted here.
    delete process;
    return nullptr;
  }
  return process;
}

} // namespace Tessel::Platform::HostLibrary
