#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::DataModel {

// An object whose direction can be turned around: a viewer configuration
// that runs from maximum to minimum, a link that maps its source backwards.
class IReverse
{
public:
  virtual void SetReverse(bool reverse) = 0;
  virtual bool IsReverse() const = 0;
  // Fired after the flag has changed.
  virtual Core::IEventProvider& GetReverseChangedEvent() = 0;
  virtual ~IReverse() = default;
};

} // namespace Tessel::DataModel
