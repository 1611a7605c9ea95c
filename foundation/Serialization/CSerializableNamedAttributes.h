#pragma once

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::Serialization {

// An attribute set that stores itself as CNamedAttributesSerializer writes
// it and reads itself back as CNamedAttributesDeSerializer reads it.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
  Containers::CNamedAttributes& GetAttributes() { return m_attributes; }
  const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }

  bool Serialize(IWriteDataStream& stream) const override;
  bool DeSerialize(const IReadDataStream& stream) override;

private:
  Containers::CNamedAttributes m_attributes;
};

} // namespace Tessel::Serialization
