#pragma once

#include "foundation/Core/IEnable.h"
#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// Whether one output parameter is sent to the host as automation (IEnable).
class IAutomationSetting : public virtual Core::IEnable
{
public:
  // Fired after the enabled-changed event on every change.
  virtual Core::IEventProvider& GetSettingChangedEvent() = 0;
};

} // namespace Tessel::Audio::Plugin
