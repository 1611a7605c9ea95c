#pragma once

#include "foundation/Runtime/IRTTypeInfo.h"

namespace Tessel::Runtime {

// A run-time bag of interfaces: an object offered under the identifiers (the
// GUID strings of InterfaceGUIDs.h) of the interfaces it implements.
class IDynamicObject
{
public:
  virtual const IRTTypeInfo& GetTypeInfo() const = 0;
  // The interface offered under the identifier, matched exactly (letter case
  // included), or null when the object does not offer it. A null identifier
  // is looked up as the empty one.
  virtual void* GetInterface(const char* interfaceId) = 0;
  virtual const void* GetInterface(const char* interfaceId) const = 0;
  virtual ~IDynamicObject() = default;
};

} // namespace Tessel::Runtime
