#pragma once

#include <utility>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

// An owned run-time typed object (interface I: IFunction, IBinaryFunction)
// with a name, stored as "name" and, under "value", the typed-pointer record
// of CTypeSerializer, from which reading re-creates the object through the
// object-factory registry.
template <class I>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
  TSerializableNamedTypedPointer() = default;
  // Takes the object over (may be null).
  TSerializableNamedTypedPointer(const char* name, I* object) : m_name(name), m_object(object) {}
  TSerializableNamedTypedPointer(TSerializableNamedTypedPointer&& other) noexcept
    : ISerialize(), IDeSerialize(), ISerializable(), m_name(other.m_name), m_object(std::exchange(other.m_object, nullptr))
  {
  }
  TSerializableNamedTypedPointer& operator=(TSerializableNamedTypedPointer&& other) noexcept
  {
    if (this != &other)
    {
      delete m_object;
      m_name = other.m_name;
      m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
  }
  TSerializableNamedTypedPointer(const TSerializableNamedTypedPointer&) = delete;
  TSerializableNamedTypedPointer& operator=(const TSerializableNamedTypedPointer&) = delete;
  ~TSerializableNamedTypedPointer() override { delete m_object; }

  const char* GetName() const { return m_name; }
  void SetName(const char* name) { m_name.Assign(name, false); }
  I* GetObject() const { return m_object; }
  // Takes the object over, deleting the one held.
  void SetObject(I* object)
  {
    if (object != m_object)
      delete m_object;
    m_object = object;
  }
  // Hands the object to the caller; the element then holds none.
  I* DetachObject() { return std::exchange(m_object, nullptr); }

  // Both writes are made; true when both succeeded.
  bool Serialize(IWriteDataStream& stream) const override
  {
    bool written = stream.WriteString("name", m_name);
    written = stream.WriteObject("value", CTypeSerializer(m_object)) && written;
    return written;
  }

  // Drops the held object first. True when the name and the record were
  // read and an object was created (a stored null object gives false).
  bool DeSerialize(const IReadDataStream& stream) override
  {
    SetObject(nullptr);
    char* name = nullptr;
    bool read = stream.ReadString("name", name);
    if (read)
      m_name.Attach(name);
    TRuntimeDeSerializer<I> reader;
    read = stream.ReadObject("value", reader) && read;
    m_object = reader.GetObject();
    return read && m_object != nullptr;
  }

private:
  Core::CCharString m_name;
  I* m_object = nullptr;
};

} // namespace Tessel::Serialization
