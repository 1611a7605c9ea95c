#pragma once

#include "math/IFunction.h"
#include "math/TNFunctionsCombination.h"

namespace Tessel::Math {

// A function of one variable g(f1(x), f2(x)): what a curve formula makes of
// a binary operator.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
  static constexpr char kClassGUID[] = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";

  // The registry's default object: the shared identity function twice and
  // the shared average function, not owned; its value is x.
  CFunctionsCombination();
  // One owned flag for all three parts.
  CFunctionsCombination(const IFunction* first, const IFunction* second, const IBinaryFunction* combine, int owned)
    : TNFunctionsCombination(first, second, combine, owned)
  {
  }

  // g of the first part's value and the second part's, evaluated in that
  // order; a null part counts as the identity.
  float Evaluate(float x) const override;
  // Holds clones of the three parts, owned.
  CFunctionsCombination* Clone() const override { return new CFunctionsCombination(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }
  // A new identity function.
  IFunction* GetDefaultFunction() const override;

private:
  CFunctionsCombination(const CFunctionsCombination&) = default;
};

} // namespace Tessel::Math
