#pragma once

#include "foundation/Containers/INamedAttributes.h"

namespace Tessel::SkinEngine {

class CSubstitutionBudget;

// An attribute set seen through a substitution budget: a value set through
// it is written only once the budget has taken it. What a definition adds
// to an element goes through one, so that exactly what is added is charged.
// Neither the budget nor the set is owned; both must outlive it.
class CChargedAttributes : public virtual Containers::INamedAttributes
{
public:
  CChargedAttributes(CSubstitutionBudget& budget, Containers::INamedAttributes& attributes)
    : m_budget(budget), m_attributes(attributes)
  {
  }

  const char* GetValue(const char* name) const override { return m_attributes.GetValue(name); }
  Containers::TIConstValueIterator<const char*>* GetNameIterator() const override
  {
    return m_attributes.GetNameIterator();
  }
  Containers::TIConstValueIterator<const char*>* GetValueIterator() const override
  {
    return m_attributes.GetValueIterator();
  }
  // Left unwritten, and Refused, when the budget cannot take it.
  void SetValue(const char* name, const char* value) override;
  void Remove(const char* name) override { m_attributes.Remove(name); }
  void Clear() override { m_attributes.Clear(); }

  // A value was left unwritten.
  bool Refused() const { return m_refused; }

private:
  CSubstitutionBudget& m_budget;
  Containers::INamedAttributes& m_attributes;
  bool m_refused = false;
};

} // namespace Tessel::SkinEngine
