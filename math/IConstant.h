#pragma once

#include "foundation/Runtime/InterfaceGUIDs.h"
#include "foundation/Serialization/ITypeSerializable.h"

namespace Tessel::Math {

// A constant value: the leaf of a function tree that formulas give numbers
// and named parameters. The type id of a function object is its class GUID
// (GetClassGUID), under which it is registered as itself and as IConstant.
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
  static constexpr const char* kInterfaceGUID = Runtime::InterfaceGUIDs::kIConstant;

  ~IConstant() override = default;

  // No side effect; safe from several threads while nobody modifies the tree.
  virtual float GetValue() const = 0;
  // A deep copy on the heap, owned by the caller.
  virtual IConstant* Clone() const = 0;
};

} // namespace Tessel::Math
