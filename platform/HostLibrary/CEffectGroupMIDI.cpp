/*
 * Answers yes when a process group is asked about MIDI; everything else comes from CProcessGroup.
 */
#include "platform/HostLibrary/CEffectGroupMIDI.h"

namespace Tessel::Platform::HostLibrary {

CEffectGroupMIDI::CEffectGroupMIDI() = default;

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

bool CEffectGroupMIDI::SupportsMIDI() const
{
  return true;
}

} // namespace Tessel::Platform::HostLibrary
