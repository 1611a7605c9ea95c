#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::Core {

// An enabled state that can be read and followed.
class IConstEnable
{
public:
  virtual bool IsEnabled() const = 0;
  // Fired after the state has changed.
  virtual IEventProvider& GetEnabledChangedEvent() = 0;
  virtual ~IConstEnable() = default;
};

} // namespace Tessel::Core
