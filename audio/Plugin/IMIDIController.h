#pragma once

#include "audio/Plugin/IAutomationSetting.h"
#include "audio/Plugin/IMIDICCMessage.h"
#include "audio/Plugin/IMIDICCSetting.h"
#include "foundation/Containers/TIConstVector.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::Plugin {

// Everything that ties one plug-in instance's parameters to MIDI control
// changes and host automation. Each pair of getters gives the same
// collection, read-only and writable; settings are changed in place.
class IMIDIController
{
public:
  // One setting per input parameter, the bypass (index 0) included.
  virtual const Containers::TIConstVector<IMIDICCSetting>& GetInputCCSettings() const = 0;
  virtual Containers::TIVector<IMIDICCSetting>& GetInputCCSettings() = 0;
  // One setting per output parameter.
  virtual const Containers::TIConstVector<IMIDICCSetting>& GetOutputCCSettings() const = 0;
  virtual Containers::TIVector<IMIDICCSetting>& GetOutputCCSettings() = 0;
  // One setting per output parameter.
  virtual const Containers::TIConstVector<IAutomationSetting>& GetAutomationSettings() const = 0;
  virtual Containers::TIVector<IAutomationSetting>& GetAutomationSettings() = 0;
  // The last control change received.
  virtual IMIDICCMessage& GetLastMIDICCMessage() = 0;
  virtual ~IMIDIController() = default;
};

} // namespace Tessel::Audio::Plugin
