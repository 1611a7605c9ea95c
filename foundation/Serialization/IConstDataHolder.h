#pragma once

namespace Tessel::Serialization {

class IDeSerialize;

// Read access to one typed value. Each getter succeeds only when the held
// value has exactly the getter's kind and leaves its outputs untouched
// otherwise; strings and byte blocks handed out are new[] copies that the
// caller releases with delete[].
class IConstDataHolder
{
public:
  virtual bool GetBool(bool& value) const = 0;
  virtual bool GetInt(int& value) const = 0;
  virtual bool GetFloat(float& value) const = 0;
  virtual bool GetDouble(double& value) const = 0;
  // Null for a held null string.
  virtual bool GetString(char*& value) const = 0;
  // Null and 0 for held empty data.
  virtual bool GetData(unsigned char*& data, int& size) const = 0;
  // Lets the object read itself from the held object; its result.
  virtual bool GetObject(IDeSerialize& object) const = 0;
  virtual ~IConstDataHolder() = default;
};

} // namespace Tessel::Serialization
