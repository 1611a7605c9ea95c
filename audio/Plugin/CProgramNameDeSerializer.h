#pragma once

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/IDeSerialize.h"

namespace Tessel::Audio::Plugin {

// Picks the program name ("progName") out of a stored plug-in state without
// reading anything else of it.
class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize
{
public:
  // False when the state holds no "progName" string; the name then stays
  // as it was.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  Core::CCharString& GetName() { return m_name; }
  const Core::CCharString& GetName() const { return m_name; }

private:
  Core::CCharString m_name;
};

} // namespace Tessel::Audio::Plugin
