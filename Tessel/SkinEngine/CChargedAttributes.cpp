#include "Tessel/SkinEngine/CChargedAttributes.h"

#include "Tessel/SkinEngine/CSubstitutionBudget.h"

namespace Tessel::SkinEngine {

void CChargedAttributes::SetValue(const char* name, const char* value)
{
  if (name == nullptr)
    return;
  if (m_budget.Take(CSubstitutionBudget::CostOf(name, value)))
    m_attributes.SetValue(name, value);
  else
    m_refused = true;
}

} // namespace Tessel::SkinEngine
