#pragma once

#include <cstdio>

#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerializable.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Serialization {

// A serialisable object with a name, stored as "name" and the object's own
// keys under "value". The object is borrowed: it must exist when the element
// is written or read (a missing one fails, logged).
template <class C>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
  TSerializableNamedPointer() = default;
  TSerializableNamedPointer(const char* name, C* object) : m_name(name), m_object(object) {}

  const char* GetName() const { return m_name; }
  void SetName(const char* name) { m_name.Assign(name, false); }
  C* GetObject() const { return m_object; }
  void SetObject(C* object) { m_object = object; }

  // Both writes are made; true when both succeeded.
  bool Serialize(IWriteDataStream& stream) const override
  {
    bool written = stream.WriteString("name", m_name);
    if (m_object == nullptr)
      return Missing("written");
    written = stream.WriteObject("value", *m_object) && written;
    return written;
  }

  // A missing name leaves the name as it was; true when both were read.
  bool DeSerialize(const IReadDataStream& stream) override
  {
    char* name = nullptr;
    bool read = stream.ReadString("name", name);
    if (read)
      m_name.Attach(name);
    if (m_object == nullptr)
      return Missing("read");
    read = stream.ReadObject("value", *m_object) && read;
    return read;
  }

private:
  bool Missing(const char* what) const
  {
    std::fprintf(stderr, "Named object \"%s\" has no object to be %s\n", m_name.GetString(), what);
    return false;
  }

  Core::CCharString m_name;
  C* m_object = nullptr;
};

} // namespace Tessel::Serialization
