/*
 * Gives code read access to a flag and an event to watch it by, without a setter.
 */
#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::DataModel {

// An observable flag.
class IConstBool
{
public:
  virtual bool GetValue() const = 0;
  virtual Core::IEventProvider& GetValueChangedEvent() = 0;
  virtual ~IConstBool() = default;
};

} // namespace Tessel::DataModel
