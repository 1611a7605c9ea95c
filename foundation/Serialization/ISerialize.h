#pragma once

namespace Tessel::Serialization {

class IWriteDataStream;

// An object that can write its state into a data stream.
class ISerialize
{
public:
  virtual ~ISerialize() = default;

  // Writes the object's named values into the stream's current object; false
  // when a write it depends on failed.
  virtual bool Serialize(IWriteDataStream& stream) const = 0;
};

} // namespace Tessel::Serialization
