/*
 * Defines construction and destruction for rendering processes; RenderAudio is left to subclasses.
 */
#include "platform/HostLibrary/CEffectProcessRTAS.h"

namespace Tessel::Platform::HostLibrary {

CEffectProcessRTAS::CEffectProcessRTAS() = default;

CEffectProcessRTAS::~CEffectProcessRTAS() = default;

} // namespace Tessel::Platform::HostLibrary
