/*
 * Evaluates two functions at the same point and joins their values with a third through Combine.
 */
#include "math/CBinaryFunctionsCombination.h"

#include "foundation/Runtime/TObjectRegistration.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CBinaryFunctionsCombination, IBinaryFunction> s_registration;

using CAverage = TBinaryFunction<&FunctionsLibrary::Average>;
} // namespace

CBinaryFunctionsCombination::CBinaryFunctionsCombination()
  : CBinaryFunctionsCombination(&CAverage::GetInstance(), &CAverage::GetInstance(), &CAverage::GetInstance(), 0)
{
}

float CBinaryFunctionsCombination::Evaluate(float x, float y) const
{
  // With the default parts, (2, 6) gives a = 4 and b = 4, whose average is again 4. A null part is
  // replaced here on each call and stays null in the object.
  const IBinaryFunction* first = GetFirst();
  const float a = first != nullptr ? first->Evaluate(x, y) : FunctionsLibrary::Average(x, y);
  const IBinaryFunction* second = GetSecond();
  const float b = second != nullptr ? second->Evaluate(x, y) : FunctionsLibrary::Average(x, y);
  return Combine(a, b);
}

IBinaryFunction* CBinaryFunctionsCombination::GetDefaultFunction() const { return new CAverage(); }

} // namespace Tessel::Math
