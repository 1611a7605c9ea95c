#pragma once

#include "foundation/Serialization/ISerializable.h"

namespace Tessel::Serialization {

// A serialisable object that knows its class, so that a reader can re-create
// it through the object-factory registry.
class ITypeSerializable : public virtual ISerializable
{
public:
  ~ITypeSerializable() override = default;

  // The registry GUID string of the object's class, in braces (the key its
  // factory is registered under), or null when the class has none.
  virtual const char* GetClassGUID() const = 0;
};

} // namespace Tessel::Serialization
