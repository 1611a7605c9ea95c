#pragma once

namespace Tessel::Serialization {

class ISerialize;

// Writes named values into the stream's current object. Every write replaces
// whatever value of any kind the key held; the stream copies what it is
// given, the caller keeps its strings and bytes.
class IWriteDataStream
{
public:
  virtual ~IWriteDataStream() = default;

  virtual bool WriteBool(const char* key, const bool& value) = 0;
  virtual bool WriteInt(const char* key, const int& value) = 0;
  virtual bool WriteFloat(const char* key, const float& value) = 0;
  virtual bool WriteDouble(const char* key, const double& value) = 0;
  virtual bool WriteString(const char* key, const char* value) = 0;
  virtual bool WriteData(const char* key, const unsigned char* data, int size) = 0;
  // Creates a nested object under the key and lets the object write itself
  // into it.
  virtual bool WriteObject(const char* key, const ISerialize& object) = 0;
};

} // namespace Tessel::Serialization
