/*
 * Keeps a running total of what has been written and, once one charge does not fit, refuses even
 * smaller ones until Reset.
 */
#include "Tessel/SkinEngine/CSubstitutionBudget.h"

#include <cstring>

namespace Tessel::SkinEngine {

void CSubstitutionBudget::Reset()
{
  m_spent = 0;
  m_refused = false;
}

bool CSubstitutionBudget::Take(long long cost)
{
  // Comparing with what is left, not adding first, keeps a huge cost from overflowing.
  if (m_refused || cost > kMaxCharacters - m_spent)
  {
    m_refused = true;
    return false;
  }
  m_spent += cost;
  return true;
}

long long CSubstitutionBudget::CostOf(const char* name, const char* value)
{
  const std::size_t nameLength = name != nullptr ? std::strlen(name) : 0;
  const std::size_t valueLength = value != nullptr ? std::strlen(value) : 0;
  return static_cast<long long>(nameLength + valueLength) + kAttributeCost;
}

} // namespace Tessel::SkinEngine
