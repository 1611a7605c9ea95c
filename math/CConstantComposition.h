#pragma once

#include "foundation/Core/TOwnershipWithClone.h"
#include "math/IConstant.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// A constant whose value is f(k): what a constant formula makes of a call of
// a named function of one argument.
class CConstantComposition : public virtual IConstant
{
public:
  static constexpr char kClassGUID[] = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";

  // The registry's default object: a new identity function and a new
  // constant 0, both owned.
  CConstantComposition();
  // One owned flag for both parts. A null part stands for its default (the
  // identity function, the constant 0) when evaluated.
  CConstantComposition(const IFunction* function, const IConstant* constant, int owned);

  CConstantComposition& operator=(const CConstantComposition&) = delete;

  // The function's value at the constant's value.
  float GetValue() const override;
  // Holds clones of both parts, owned.
  CConstantComposition* Clone() const override { return new CConstantComposition(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }

  // "function" then "constFunction", as typed-pointer records; both are
  // written whatever the first result.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Reads both parts, each replacing the part held. A part that cannot be
  // read becomes its default: the shared identity function (not owned), a
  // new constant 0 (owned). True only when both were read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  CConstantComposition(const CConstantComposition&) = default;

  Core::TOwnershipWithClone<const IFunction> m_function;
  Core::TOwnershipWithClone<const IConstant> m_constant;
};

} // namespace Tessel::Math
