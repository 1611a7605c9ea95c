#pragma once

#include "foundation/Serialization/ISerialize.h"

namespace Tessel::Containers {
class CNamedAttributes;
}

namespace Tessel::Serialization {

// Writes an attribute set as "count" and, for each pair i in the set's
// order, an object under i in decimal holding "name" and "value". The set is
// borrowed.
class CNamedAttributesSerializer : public virtual ISerialize
{
public:
  explicit CNamedAttributesSerializer(const Containers::CNamedAttributes* attributes);

  // True whatever the writes give.
  bool Serialize(IWriteDataStream& stream) const override;

private:
  const Containers::CNamedAttributes* m_attributes;
};

} // namespace Tessel::Serialization
