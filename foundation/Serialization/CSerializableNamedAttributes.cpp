/*
 * Forwards each direction to a temporary helper that borrows the member set for one call, so the
 * stored layout is decided in those helpers and not here.
 */
#include "foundation/Serialization/CSerializableNamedAttributes.h"

#include "foundation/Serialization/CNamedAttributesDeSerializer.h"
#include "foundation/Serialization/CNamedAttributesSerializer.h"

namespace Tessel::Serialization {

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const
{
  return CNamedAttributesSerializer(&m_attributes).Serialize(stream);
}

bool CSerializableNamedAttributes::DeSerialize(const IReadDataStream& stream)
{
  return CNamedAttributesDeSerializer(&m_attributes).DeSerialize(stream);
}

} // namespace Tessel::Serialization
