/*
 * Feeds the values of two constants to a combining function, with 0 standing in for a null
 * operand.
 */
#include "math/CConstantsCombination.h"

#include "foundation/Runtime/TObjectRegistration.h"
#include "math/CConstant.h"

namespace Tessel::Math {

namespace {
const Runtime::TObjectRegistration<CConstantsCombination, IConstant> s_registration;
} // namespace

// The average is cloned because the flag 1 covers all three parts, and the shared instance must
// not be owned.
CConstantsCombination::CConstantsCombination()
  : CConstantsCombination(new CConstant(0.0f), new CConstant(0.0f),
                          TBinaryFunction<&FunctionsLibrary::Average>::GetInstance().Clone(), 1)
{
}

float CConstantsCombination::GetValue() const
{
  const IConstant* first = GetFirst();
  const float a = first != nullptr ? first->GetValue() : 0.0f;
  const IConstant* second = GetSecond();
  const float b = second != nullptr ? second->GetValue() : 0.0f;
  // With a null first part and a second of 4, this combines 0 and 4.
  return Combine(a, b);
}

IConstant* CConstantsCombination::GetDefaultFunction() const { return new CConstant(0.0f); }

} // namespace Tessel::Math
