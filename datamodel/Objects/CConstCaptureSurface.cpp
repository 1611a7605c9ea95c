/*
 * Guarantees that a surface always has a function to return, substituting an averaging clone for
 * null.
 */
#include "datamodel/Objects/CConstCaptureSurface.h"

#include "math/TBinaryFunction.h"

namespace Tessel::DataModel::Objects {

namespace {

const Math::IBinaryFunction* AverageClone()
{
  return Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance().Clone();
}

} // namespace

CConstCaptureSurface::CConstCaptureSurface(const Math::IBinaryFunction* function, int owned)
  : m_function(function != nullptr ? function : AverageClone(), function != nullptr ? owned : 1)
{
}

void CConstCaptureSurface::ReplaceValue(const Math::IBinaryFunction* function, int owned)
{
  // The substitute is owned whatever flag came in, since nobody else holds a pointer to delete it.
  if (function == nullptr)
    m_function.Set(AverageClone(), 1);
  else
    m_function.Set(function, owned);
  m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
