#pragma once

#include "Tessel/SkinEngine/TDeferredLookupCommand.h"

namespace Tessel::SkinEngine {

// The deferred connection of a named input: looks the identifier up as an X
// and calls the target's member with the identifier, then the object (a
// formula object's ConnectParam, a FOREACH collection's source binding). A
// target that keeps the name copies it during the call. Run once by the
// link phase: false, with the lookup's message, when the identifier names
// nothing or another kind, and the target is then left as it was.
//
// The target must outlive the command.
template <typename T, typename X>
class TConnectByRefWithIdCommand : public TDeferredLookupCommand<X>
{
public:
  using Member = void (T::*)(const char*, X&);

  TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary* dictionary, T* target, Member member,
                             const char* identifier)
    : TDeferredLookupCommand<X>(dictionary, identifier), m_target(target), m_member(member)
  {
  }

  bool Execute() override
  {
    X* object = this->Find();
    if (object == nullptr)
      return false;
    (m_target->*m_member)(this->GetIdentifier(), *object);
    return true;
  }

private:
  T* m_target;
  Member m_member;
};

} // namespace Tessel::SkinEngine
