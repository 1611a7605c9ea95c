#pragma once

#include "foundation/Runtime/InterfaceGUIDs.h"
#include "foundation/Serialization/ITypeSerializable.h"

namespace Tessel::Math {

// A function of two variables, z = f(x, y): surfaces and the operators of
// formulas. The type id of a function object is its class GUID
// (GetClassGUID), under which it is registered as itself and as
// IBinaryFunction.
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
  static constexpr const char* kInterfaceGUID = Runtime::InterfaceGUIDs::kIBinaryFunction;

  ~IBinaryFunction() override = default;

  // Changes nothing in the object; no check for infinities or NaN.
  virtual float Evaluate(float x, float y) const = 0;
  // A deep copy on the heap, owned by the caller.
  virtual IBinaryFunction* Clone() const = 0;
};

} // namespace Tessel::Math
