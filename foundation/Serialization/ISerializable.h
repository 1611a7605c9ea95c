#pragma once

#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"

namespace Tessel::Serialization {

// An object that can be both saved and restored.
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
public:
  ~ISerializable() override = default;
};

} // namespace Tessel::Serialization
