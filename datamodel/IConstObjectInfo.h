#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::DataModel {

// What a value is: a name and a description, with an event fired when they
// change. Every value object of the data model carries one.
class IConstObjectInfo
{
public:
  // Never null: an empty text is an empty C string.
  virtual const char* GetName() const = 0;
  virtual const char* GetDescription() const = 0;
  virtual Core::IEventProvider& GetChangeEvent() = 0;
  virtual ~IConstObjectInfo() = default;
};

} // namespace Tessel::DataModel
