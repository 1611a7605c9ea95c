#pragma once

#include "foundation/Runtime/InterfaceGUIDs.h"
#include "foundation/Serialization/ITypeSerializable.h"

namespace Tessel::Math {

// A function of one variable, y = f(x): curves, transfer functions of links,
// response curves. The type id of a function object is its class GUID
// (GetClassGUID), under which it is registered as itself and as IFunction.
// Sub-objects are stored as typed-pointer records (see TRuntimeDeSerializer).
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
  static constexpr const char* kInterfaceGUID = Runtime::InterfaceGUIDs::kIFunction;

  ~IFunction() override = default;

  // Changes nothing in the object; no check for infinities or NaN.
  virtual float Evaluate(float x) const = 0;
  // A deep copy on the heap, owned by the caller: it owns clones of all the
  // sub-objects, shared library instances included.
  virtual IFunction* Clone() const = 0;
};

} // namespace Tessel::Math
