#pragma once

#include "foundation/Serialization/ISerialize.h"

namespace Tessel::Serialization {

class ITypeSerializable;

// Writes a pointer to a run-time typed object so that a reader can re-create
// it through the object-factory registry: "isNull"; for a non-null object
// with a class GUID also "type" (the GUID) and "content" (the object's own
// keys). TRuntimeDeSerializer reads the record back. A holder writes each
// sub-object under its key with
//
//   stream.WriteObject("function", CTypeSerializer(m_function));
//
// The object is borrowed and may be null.
class CTypeSerializer : public virtual ISerialize
{
public:
  explicit CTypeSerializer(const ITypeSerializable* object = nullptr);

  // Stops at the first failed write.
  bool Serialize(IWriteDataStream& stream) const override;

private:
  const ITypeSerializable* m_object;
};

} // namespace Tessel::Serialization
