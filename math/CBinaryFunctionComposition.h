#pragma once

#include "foundation/Core/TOwnershipWithClone.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// A function of two variables whose value is f(g(x, y)): what a surface
// formula makes of a call of a named function of one argument.
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
  static constexpr char kClassGUID[] = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";

  // The registry's default object: the shared identity and average
  // functions, not owned; its value is (x + y) / 2.
  CBinaryFunctionComposition();
  // One owned flag for both parts. A null part stands for its default (the
  // identity, the average) when evaluated.
  CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, int owned);

  CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

  // The function's value at the binary function's value at (x, y).
  float Evaluate(float x, float y) const override;
  // Holds clones of both parts, owned.
  CBinaryFunctionComposition* Clone() const override { return new CBinaryFunctionComposition(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // "function" then "binaryFunction", as typed-pointer records; both are
  // written whatever the first result.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads both parts, each replacing the part held. A part that cannot be
  // read becomes its default, a shared instance (not owned). True only when
  // both were read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  CBinaryFunctionComposition(const CBinaryFunctionComposition&) = default;

  Core::TOwnershipWithClone<const IFunction> m_function;
  Core::TOwnershipWithClone<const IBinaryFunction> m_binaryFunction;
};

} // namespace Tessel::Math
