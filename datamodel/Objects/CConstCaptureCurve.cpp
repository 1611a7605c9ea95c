/*
 * Guarantees that a curve always has a function to return, substituting an identity clone for
 * null.
 */
#include "datamodel/Objects/CConstCaptureCurve.h"

#include "math/TFunction.h"

namespace Tessel::DataModel::Objects {

namespace {

const Math::IFunction* IdentityClone()
{
  return Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance().Clone();
}

} // namespace

// The clone is made here, so a null function forces ownership to 1 even if the caller passed 0.
CConstCaptureCurve::CConstCaptureCurve(const Math::IFunction* function, int owned)
  : m_function(function != nullptr ? function : IdentityClone(), function != nullptr ? owned : 1)
{
}

void CConstCaptureCurve::ReplaceValue(const Math::IFunction* function, int owned)
{
  if (function == nullptr)
    m_function.Set(IdentityClone(), 1);
  else
    m_function.Set(function, owned);
  m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
