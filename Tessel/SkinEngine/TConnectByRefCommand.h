#pragma once

#include <cstdlib>
#include <cstring>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "foundation/Core/TIReturnCommand.h"

namespace Tessel::SkinEngine {

// A connection deferred until a model is linked: looks the identifier up as
// an X in the dictionary and hands the object to the target's member (the
// Connect of a connector, or any member taking an X). Run once by the link
// phase: false, with the lookup's message, when the identifier names
// nothing or another kind, and the target is then left as it was.
//
// The command keeps its own copy of the identifier, so that it outlives the
// attribute set it was read from; the dictionary and the target must outlive
// the command.
template <typename T, typename X>
class TConnectByRefCommand : public virtual Core::TIReturnCommand<bool>
{
public:
  using Member = void (T::*)(X&);

  TConnectByRefCommand(ISkinDynamicObjectsDictionary* dictionary, T* target, Member member, const char* identifier)
    : m_dictionary(dictionary), m_target(target), m_member(member),
      m_identifier(strdup(identifier != nullptr ? identifier : ""))
  {
  }
  ~TConnectByRefCommand() override { std::free(m_identifier); }
  TConnectByRefCommand(const TConnectByRefCommand&) = delete;
  TConnectByRefCommand& operator=(const TConnectByRefCommand&) = delete;

  bool Execute() override
  {
    X* object = FindObjectById<X>(*m_dictionary, m_identifier, true);
    if (object == nullptr)
      return false;
    (m_target->*m_member)(*object);
    return true;
  }

  const char* GetIdentifier() const { return m_identifier; }

private:
  ISkinDynamicObjectsDictionary* m_dictionary;
  T* m_target;
  Member m_member;
  char* m_identifier;
};

} // namespace Tessel::SkinEngine
