#pragma once

#include "math/IBinaryFunction.h"
#include "math/TNFunctionsCombination.h"

namespace Tessel::Math {

// A function of two variables g(f1(x, y), f2(x, y)): what a surface formula
// makes of a binary operator.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
  static constexpr char kClassGUID[] = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";

  // The registry's default object: the shared average function three times,
  // not owned; its value is (x + y) / 2.
  CBinaryFunctionsCombination();
  // One owned flag for all three parts.
  CBinaryFunctionsCombination(const IBinaryFunction* first, const IBinaryFunction* second,
                              const IBinaryFunction* combine, int owned)
    : TNFunctionsCombination(first, second, combine, owned)
  {
  }

  // g of the first part's value and the second part's, evaluated in that
  // order; a null part counts as the average.
  float Evaluate(float x, float y) const override;
  // Holds clones of the three parts, owned.
  CBinaryFunctionsCombination* Clone() const override { return new CBinaryFunctionsCombination(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }
  // A new average function.
  IBinaryFunction* GetDefaultFunction() const override;

private:
  CBinaryFunctionsCombination(const CBinaryFunctionsCombination&) = default;
};

} // namespace Tessel::Math
