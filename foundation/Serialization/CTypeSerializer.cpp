/*
 * Writes a null flag, then the object's type and content, giving up at the first write that fails.
 */
#include "foundation/Serialization/CTypeSerializer.h"

#include "foundation/Serialization/ITypeSerializable.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

CTypeSerializer::CTypeSerializer(const ITypeSerializable* object) : m_object(object) {}

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
  if (!stream.WriteBool("isNull", m_object == nullptr))
    return false;
  if (m_object == nullptr)
    return true;
  const char* type = m_object->GetClassGUID();
  // Without a class GUID the record ends here, with isNull false and no type, and counts as
  // success.
  if (type == nullptr)
    return true;
  if (!stream.WriteString("type", type))
    return false;
  return stream.WriteObject("content", *m_object);
}

} // namespace Tessel::Serialization
