#pragma once

#include <memory>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/IReadDataStream.h"

namespace Tessel::Serialization {

// Reads one typed-pointer record ("isNull", "type", "content") and re-creates
// the object it describes through the object-factory registry, as interface I
// (IConstant, IFunction or IBinaryFunction: I names its GUID kInterfaceGUID).
// A holder reads a sub-object with
//
//   TRuntimeDeSerializer<IFunction> reader;
//   if (stream.ReadObject("function", reader)) ... take reader.GetObject() ...
//
// The reader never owns what it created: whoever reads through it takes the
// object over (null for a record of a null pointer).
template <class I>
class TRuntimeDeSerializer final : public virtual IDeSerialize
{
public:
  TRuntimeDeSerializer() = default;
  TRuntimeDeSerializer(const TRuntimeDeSerializer&) = delete;
  TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer&) = delete;

  // True for a null record, or for an object of a class registered for I
  // whose content read back completely. On failure nothing is handed out: an
  // unknown type id, or one of a class of another interface, creates nothing,
  // and an object whose content fails is destroyed.
  bool DeSerialize(const IReadDataStream& stream) override
  {
    m_object = nullptr;
    bool isNull = false;
    if (!stream.ReadBool("isNull", isNull))
      return false;
    if (isNull)
      return true;

    char* typeText = nullptr;
    if (!stream.ReadString("type", typeText))
      return false;
    const std::unique_ptr<char[]> type(typeText);
    if (type == nullptr)
      return false;

    std::unique_ptr<I> object(static_cast<I*>(Runtime::CreateObject(type.get(), I::kInterfaceGUID)));
    if (object == nullptr || !stream.ReadObject("content", *object))
      return false;
    m_object = object.release();
    return true;
  }

  // The object created by the last successful read; null before, after a
  // failure and for a null record.
  I* GetObject() const { return m_object; }

private:
  I* m_object = nullptr;
};

} // namespace Tessel::Serialization
