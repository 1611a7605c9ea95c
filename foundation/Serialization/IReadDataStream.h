#pragma once

namespace Tessel::Serialization {

class IDeSerialize;

// Reads named values from the stream's current object. A read of a missing
// key returns false and leaves its outputs as they were, so a caller can
// pre-load defaults and ignore the result. Strings and byte blocks handed out
// are new[] blocks that the caller releases with delete[].
class IReadDataStream
{
public:
  virtual ~IReadDataStream() = default;

  virtual bool ReadBool(const char* key, bool& value) const = 0;
  virtual bool ReadInt(const char* key, int& value) const = 0;
  virtual bool ReadFloat(const char* key, float& value) const = 0;
  virtual bool ReadDouble(const char* key, double& value) const = 0;
  virtual bool ReadString(const char* key, char*& value) const = 0;
  virtual bool ReadData(const char* key, unsigned char*& data, int& size) const = 0;
  // Lets the object read itself from the nested object stored under the key;
  // false without calling it when the key is missing.
  virtual bool ReadObject(const char* key, IDeSerialize& object) const = 0;
};

} // namespace Tessel::Serialization
