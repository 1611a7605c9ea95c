#pragma once

#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

namespace Tessel::Math {

// A function of one variable that applies its entries in turn,
// f[n-1](...f[1](f[0](x))): what a curve formula makes of a call of a named
// function of one argument (entry 0 the argument, entry 1 the function).
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
  static constexpr char kClassGUID[] = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";

  // The registry's default object has no entry and owns nothing.
  explicit CFunctionsComposition(int count = 0, int owned = 0) : TNFunctionsAggregate(count, owned) {}

  // Null entries are skipped: with no entry, or only null ones, the value is
  // x itself.
  float Evaluate(float x) const override
  {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
      if (const IFunction* function = GetEntry(i))
        x = function->Evaluate(x);
    return x;
  }

  CFunctionsComposition* CloneAggregate() const override { return new CFunctionsComposition(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }

private:
  CFunctionsComposition(const CFunctionsComposition&) = default;
};

} // namespace Tessel::Math
