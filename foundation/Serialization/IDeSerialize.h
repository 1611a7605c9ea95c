#pragma once

namespace Tessel::Serialization {

class IReadDataStream;

// An object that can read its state back from a data stream.
class IDeSerialize
{
public:
  virtual ~IDeSerialize() = default;

  // Reads the object's named values; each implementation decides which
  // missing keys it tolerates and what it then reports.
  virtual bool DeSerialize(const IReadDataStream& stream) = 0;
};

} // namespace Tessel::Serialization
