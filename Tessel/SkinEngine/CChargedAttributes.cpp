/*
 * Stands between a parse and an attribute set: writes ask the receiver first, reads pass straight
 * through, and iterators are wrapped so that one refusal ends them all. The refused flag is the
 * state they share, and nothing here resets it.
 */
#include "Tessel/SkinEngine/CChargedAttributes.h"

#include <memory>

#include "Tessel/SkinEngine/IParserElementHandler.h"

namespace Tessel::SkinEngine {

// The set's own walk, at its end once the view has refused a value.
class CChargedAttributes::CIterator : public Containers::TIConstValueIterator<const char*>
{
public:
  CIterator(const CChargedAttributes& view, Containers::TIConstValueIterator<const char*>* walk)
    : m_view(view), m_walk(walk)
  {
  }

  // The flag is read at each test, so a refusal in the middle of a loop ends that loop, and
  // GoToFirst cannot revive it. The view must therefore outlive its iterators.
  bool IsAtEnd() const override { return m_view.m_refused || m_walk->IsAtEnd(); }
  void GoToEnd() override { m_walk->GoToEnd(); }
  void GoToFirst() override { m_walk->GoToFirst(); }
  void GoToNext() override { m_walk->GoToNext(); }
  const char* GetValue() const override { return m_walk->GetValue(); }

private:
  const CChargedAttributes& m_view;
  std::unique_ptr<Containers::TIConstValueIterator<const char*>> m_walk;
};

Containers::TIConstValueIterator<const char*>* CChargedAttributes::GetNameIterator() const
{
  Containers::TIConstValueIterator<const char*>* walk = m_attributes.GetNameIterator();
  return walk != nullptr ? new CIterator(*this, walk) : nullptr;
}

Containers::TIConstValueIterator<const char*>* CChargedAttributes::GetValueIterator() const
{
  Containers::TIConstValueIterator<const char*>* walk = m_attributes.GetValueIterator();
  return walk != nullptr ? new CIterator(*this, walk) : nullptr;
}

void CChargedAttributes::SetValue(const char* name, const char* value)
{
  // With a, b and c set in turn and b refused, a stays written and the receiver is never asked
  // about c.
  if (name == nullptr || m_refused)
    return;
  if (m_receiver.TakeAttribute(name, value))
    m_attributes.SetValue(name, value);
  else
    m_refused = true;
}

} // namespace Tessel::SkinEngine
