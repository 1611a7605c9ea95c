#include "Tessel/SkinEngine/CSubstitutionBudget.h"

#include <cstring>
#include <memory>

#include "foundation/Containers/ReplaceVariables.h"

namespace Tessel::SkinEngine {

void CSubstitutionBudget::Reset()
{
  m_spent = 0;
  m_refused = false;
}

bool CSubstitutionBudget::Take(long long cost)
{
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

CSubstitutionBudget::EVerdict CSubstitutionBudget::Substitute(const Containers::IConstNamedAttributes& variables,
                                                              Containers::INamedAttributes& attributes,
                                                              char delimiter, int maxValueLength,
                                                              Core::CCharString& refused)
{
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
  if (names == nullptr || values == nullptr)
    return EVerdict::kWithin;
  Core::CCharString name;
  Core::CCharString text;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
       names->GoToNext(), values->GoToNext())
  {
    const char* value = values->GetValue();
    if (std::strchr(value, delimiter) == nullptr)
      continue;
    text = value;
    bool tooLong = false;
    const bool changed = Containers::ReplaceVariables(variables, text, delimiter, maxValueLength, tooLong);
    // A copy: the entry that holds the name is replaced.
    name = names->GetValue();
    if (tooLong || (changed && !Take(CostOf(name, text))))
    {
      refused = name;
      return tooLong ? EVerdict::kValueTooLong : EVerdict::kSpent;
    }
    // Replacing a value in place leaves both iterators valid.
    if (changed)
      attributes.SetValue(name, text);
  }
  return EVerdict::kWithin;
}

} // namespace Tessel::SkinEngine
