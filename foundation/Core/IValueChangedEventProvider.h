#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::Core {

// Anything whose value can be followed: the event fires after the value has
// changed.
class IValueChangedEventProvider
{
public:
  virtual IEventProvider& GetValueChangedEvent() = 0;
  virtual ~IValueChangedEventProvider() = default;
};

} // namespace Tessel::Core
