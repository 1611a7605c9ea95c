#pragma once

#include "platform/HostLibrary/CProcessGroup.h"

namespace Tessel::Platform::HostLibrary {

// A process group whose processes may use MIDI (CEffectProcessMIDI).
class CEffectGroupMIDI : public CProcessGroup
{
public:
  CEffectGroupMIDI();
  ~CEffectGroupMIDI() override;

  bool SupportsMIDI() const override;
};

} // namespace Tessel::Platform::HostLibrary
