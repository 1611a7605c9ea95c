#pragma once

#include "Tessel/SkinEngine/TDeferredLookupCommand.h"

namespace Tessel::SkinEngine {

// The deferred connection of most model elements: looks the identifier up
// as an X in the dictionary and calls the target's member with a pointer to
// the object (a link's SetSource, SetTarget, AddSource or AddTarget, a value
// parameter's SetCurve ...), ignoring what the member returns. Run once by
// the link phase: false, with the lookup's message, when the identifier
// names nothing or another kind, and the target then keeps its end.
//
// The target must outlive the command.
template <typename T, typename X, typename R = void>
class TConnectCommand : public TDeferredLookupCommand<X>
{
public:
  using Member = R (T::*)(X*);

  TConnectCommand(ISkinDynamicObjectsDictionary* dictionary, T* target, Member member, const char* identifier)
    : TDeferredLookupCommand<X>(dictionary, identifier), m_target(target), m_member(member)
  {
  }

  bool Execute() override
  {
    X* object = this->Find();
    if (object == nullptr)
      return false;
    (m_target->*m_member)(object);
    return true;
  }

private:
  T* m_target;
  Member m_member;
};

} // namespace Tessel::SkinEngine
