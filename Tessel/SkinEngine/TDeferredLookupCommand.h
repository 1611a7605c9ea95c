#pragma once

#include <cstdlib>
#include <cstring>

#include "Tessel/SkinEngine/FindObjectById.h"
#include "foundation/Core/TIReturnCommand.h"

namespace Tessel::SkinEngine {

// What the deferred connect commands share: the dictionary where the link
// phase looks the identifier up as an X, and the command's own copy of the
// identifier, so that it outlives the attribute set it was read from (null
// is kept as the empty identifier). The dictionary must outlive the command.
template <typename X>
class TDeferredLookupCommand : public virtual Core::TIReturnCommand<bool>
{
public:
  ~TDeferredLookupCommand() override { std::free(m_identifier); }
  TDeferredLookupCommand(const TDeferredLookupCommand&) = delete;
  TDeferredLookupCommand& operator=(const TDeferredLookupCommand&) = delete;

  const char* GetIdentifier() const { return m_identifier; }

protected:
  TDeferredLookupCommand(ISkinDynamicObjectsDictionary* dictionary, const char* identifier)
    : m_dictionary(dictionary), m_identifier(strdup(identifier != nullptr ? identifier : ""))
  {
  }

  // The object, or null once the lookup has reported why not.
  X* Find() const { return FindObjectById<X>(*m_dictionary, m_identifier, true); }

private:
  ISkinDynamicObjectsDictionary* m_dictionary;
  char* m_identifier;
};

} // namespace Tessel::SkinEngine
