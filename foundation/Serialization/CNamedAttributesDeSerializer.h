#pragma once

#include "foundation/Serialization/IDeSerialize.h"

namespace Tessel::Containers {
class CNamedAttributes;
}

namespace Tessel::Serialization {

// Reads an attribute set written by CNamedAttributesSerializer, replacing its
// content. A stream without "count" gives an empty set; a count that is
// negative or larger than the stream can hold leaves the set untouched and
// gives false. A pair that cannot be read, or has an empty name, is left out
// and makes the result false; the others are kept. The set is borrowed.
class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
  explicit CNamedAttributesDeSerializer(Containers::CNamedAttributes* attributes);

  bool DeSerialize(const IReadDataStream& stream) override;

private:
  Containers::CNamedAttributes* m_attributes;
};

} // namespace Tessel::Serialization
