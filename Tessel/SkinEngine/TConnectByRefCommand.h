#pragma once

#include "Tessel/SkinEngine/TDeferredLookupCommand.h"

namespace Tessel::SkinEngine {

// A connection deferred until a model is linked: looks the identifier up as
// an X in the dictionary and hands the object to the target's member (the
// Connect of a connector, or any member taking an X). Run once by the link
// phase: false, with the lookup's message, when the identifier names
// nothing or another kind, and the target is then left as it was.
//
// The target must outlive the command.
template <typename T, typename X>
class TConnectByRefCommand : public TDeferredLookupCommand<X>
{
public:
  using Member = void (T::*)(X&);

  TConnectByRefCommand(ISkinDynamicObjectsDictionary* dictionary, T* target, Member member, const char* identifier)
    : TDeferredLookupCommand<X>(dictionary, identifier), m_target(target), m_member(member)
  {
  }

  bool Execute() override
  {
    X* object = this->Find();
    if (object == nullptr)
      return false;
    (m_target->*m_member)(*object);
    return true;
  }

private:
  T* m_target;
  Member m_member;
};

} // namespace Tessel::SkinEngine
