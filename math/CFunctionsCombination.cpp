/*
 * Evaluates two functions at the same x and combines the results, with x itself standing in for a
 * null operand.
 */
#include "math/CFunctionsCombination.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "math/TFunction.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CFunctionsCombination, IFunction> s_registration;

using CIdentity = TFunction<&FunctionsLibrary::Identity>;
} // namespace

// The flag 0 lets the shared instances be used directly, and lets one identity serve as both
// operands without being deleted twice.
CFunctionsCombination::CFunctionsCombination()
  : CFunctionsCombination(&CIdentity::GetInstance(), &CIdentity::GetInstance(),
                          &TBinaryFunction<&FunctionsLibrary::Average>::GetInstance(), 0)
{
}

float CFunctionsCombination::Evaluate(float x) const
{
  const IFunction* first = GetFirst();
  // At x = 3 a null first part gives a = 3.
  const float a = first != nullptr ? first->Evaluate(x) : x;
  const IFunction* second = GetSecond();
  const float b = second != nullptr ? second->Evaluate(x) : x;
  return Combine(a, b);
}

IFunction* CFunctionsCombination::GetDefaultFunction() const { return new CIdentity(); }

} // namespace Tessel::Math
