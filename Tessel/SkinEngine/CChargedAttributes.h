#pragma once

#include "foundation/Containers/INamedAttributes.h"

namespace Tessel::SkinEngine {

class IParserElementHandler;

// An attribute set seen through the receiver of a parse: a value set through
// it is written only once the receiver's TakeAttribute has taken it, the
// same question a template replay asks before it writes. What the parser
// writes itself - the values its variables change, a definition's defaults
// added to an element - goes through one, so that every write of the
// preprocessor is asked for in one way.
//
// Once a value is refused the view stands at its end for every walk over
// it: the receiver takes nothing more, and a walk that builds each value
// before setting it (the substitution of variables, up to a megabyte a
// value) stops there instead of building what would be refused.
//
// Neither the receiver nor the set is owned; both must outlive it.
class CChargedAttributes : public virtual Containers::INamedAttributes
{
public:
  CChargedAttributes(IParserElementHandler& receiver, Containers::INamedAttributes& attributes)
    : m_receiver(receiver), m_attributes(attributes)
  {
  }

  const char* GetValue(const char* name) const override { return m_attributes.GetValue(name); }
  Containers::TIConstValueIterator<const char*>* GetNameIterator() const override;
  Containers::TIConstValueIterator<const char*>* GetValueIterator() const override;
  // Left unwritten, and Refused, when the receiver does not take it.
  void SetValue(const char* name, const char* value) override;
  void Remove(const char* name) override { m_attributes.Remove(name); }
  void Clear() override { m_attributes.Clear(); }

  // A value was left unwritten.
  bool Refused() const { return m_refused; }

private:
  class CIterator;

  IParserElementHandler& m_receiver;
  Containers::INamedAttributes& m_attributes;
  bool m_refused = false;
};

} // namespace Tessel::SkinEngine
