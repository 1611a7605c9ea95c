#pragma once

#include "math/IConstant.h"
#include "math/TNFunctionsCombination.h"

namespace Tessel::Math {

// A constant g(a, b) of two constants: what a constant formula makes of a
// binary operator.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
  static constexpr char kClassGUID[] = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

  // The registry's default object: two new constants 0 and a new average
  // function, owned; its value is 0.
  CConstantsCombination();
  // One owned flag for all three parts.
  CConstantsCombination(const IConstant* first, const IConstant* second, const IBinaryFunction* combine, int owned)
    : TNFunctionsCombination(first, second, combine, owned)
  {
  }

  // g of the first value and the second value, read in that order; a null
  // part counts as 0.
  float GetValue() const override;
  // Holds clones of the three parts, owned.
  CConstantsCombination* Clone() const override { return new CConstantsCombination(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }
  // A new constant 0.
  IConstant* GetDefaultFunction() const override;

private:
  CConstantsCombination(const CConstantsCombination&) = default;
};

} // namespace Tessel::Math
