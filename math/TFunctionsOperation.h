#pragma once

#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

namespace Tessel::Math {

using LibraryOperation = float (*)(float, float);

// The class GUID of the n-ary operation over Op: a fixed text, written into
// saved function objects. Null for an operation that has no class.
template <LibraryOperation Op>
inline constexpr const char* kFunctionsOperationClassGUID = nullptr;

template <>
inline constexpr const char* kFunctionsOperationClassGUID<&FunctionsLibrary::Sum> =
  "{B8280134-87FF-44ae-809E-1B645160B214}";
template <>
inline constexpr const char* kFunctionsOperationClassGUID<&FunctionsLibrary::Difference> =
  "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
template <>
inline constexpr const char* kFunctionsOperationClassGUID<&FunctionsLibrary::Product> =
  "{3D5E106B-C306-476c-8817-24E755168A5C}";
template <>
inline constexpr const char* kFunctionsOperationClassGUID<&FunctionsLibrary::Division> =
  "{41B8F3B2-540C-4c85-B874-FFA435C71129}";

// The sum, difference, product or quotient of any number of functions of one
// variable, all evaluated at the same x and folded left to right with Op:
// the difference of f, g, h is f(x) - g(x) - h(x). The multiple-curve links
// combine their source curves with one. Each class is registered with the
// object-factory registry as itself and as IFunction (TFunctionsOperation.cpp).
template <LibraryOperation Op>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
  static constexpr const char* kClassGUID = kFunctionsOperationClassGUID<Op>;
  static_assert(kClassGUID != nullptr, "no class GUID for this operation");

  // The registry's default object has no entry and owns nothing.
  explicit TFunctionsOperation(int count = 0, int owned = 0) : TNFunctionsAggregate(count, owned) {}

  // 0 without entries, whatever Op. A null first entry counts as 0; null
  // further entries are skipped. A zero divisor is not guarded against.
  float Evaluate(float x) const override
  {
    const int count = GetCount();
    if (count == 0)
      return 0.0f;
    const IFunction* first = GetEntry(0);
    float result = first != nullptr ? first->Evaluate(x) : 0.0f;
    for (int i = 1; i < count; ++i)
      if (const IFunction* function = GetEntry(i))
        result = Op(result, function->Evaluate(x));
    return result;
  }

  TFunctionsOperation* CloneAggregate() const override { return new TFunctionsOperation(*this); }
  const char* GetClassGUID() const override { return kClassGUID; }

private:
  TFunctionsOperation(const TFunctionsOperation&) = default;
};

} // namespace Tessel::Math
