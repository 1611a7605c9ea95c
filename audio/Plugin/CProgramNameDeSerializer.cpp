/*
 * Pulls a single string through a local pointer, so a failed read returns before the held name is
 * touched.
 */
#include "audio/Plugin/CProgramNameDeSerializer.h"

#include "foundation/Serialization/IReadDataStream.h"

namespace Tessel::Audio::Plugin {

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
  char* name = nullptr;
  if (!stream.ReadString("progName", name))
    return false;
  m_name.Attach(name);
  return true;
}

} // namespace Tessel::Audio::Plugin
