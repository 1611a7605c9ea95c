#pragma once

#include "foundation/Core/IEventProvider.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::SkinEngine {

// A model of named objects built from the model language. The skin engine
// implements it; it is declared here, in the lowest layer that uses it, since
// the plug-in model holds its models through it. So far it declares only what
// the plug-in model uses: the identifier, the persistent state and the two
// events that tell of its changes.
//
// Serialize writes the persistent state as the object "state"; DeSerialize
// applies a state only when it finds that object, so that an empty data
// object leaves the model as it is.
class ISkinModel : public virtual Serialization::ISerializable
{
public:
  // Empty, never null, when the model has no identifier.
  virtual const char* GetId() const = 0;
  // Raised when a persistent object changes.
  virtual Core::IEventProvider& GetStateChangedEvent() = 0;
  // Raised when an object made persistent with the flag changes.
  virtual Core::IEventProvider& GetFlaggedStateChangedEvent() = 0;
  ~ISkinModel() override = default;
};

} // namespace Tessel::SkinEngine
