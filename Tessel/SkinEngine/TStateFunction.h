#pragma once

#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"
#include "foundation/Serialization/TSerializableNamedTypedPointer.h"

namespace Tessel::SkinEngine {

// A named function of a model state. Unlike its base, an element stored
// without a function ("isNull" true) reads as an element without one, so
// that every state a model writes reads back; such an element is skipped
// when the state is applied.
template <class I>
class TStateFunction : public Serialization::TSerializableNamedTypedPointer<I>
{
  using Base = Serialization::TSerializableNamedTypedPointer<I>;

public:
  TStateFunction() = default;
  // Takes the function over (may be null).
  TStateFunction(const char* name, I* function) : Base(name, function) {}

  // True when the name and the function record were read, a null record
  // included; an unknown type or bad content still fails.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    this->SetObject(nullptr);
    char* name = nullptr;
    bool read = stream.ReadString("name", name);
    if (read)
    {
      this->SetName(name);
      delete[] name;
    }
    Serialization::TRuntimeDeSerializer<I> reader;
    read = stream.ReadObject("value", reader) && read;
    this->SetObject(reader.GetObject());
    return read;
  }
};

} // namespace Tessel::SkinEngine
