#pragma once

#include "foundation/Serialization/IConstDataHolder.h"

namespace Tessel::Serialization {

class ISerialize;

// One typed value that can be replaced. The holder copies what it is given;
// a value of any kind replaces the one held.
class IDataHolder : public virtual IConstDataHolder
{
public:
  ~IDataHolder() override = default;

  virtual bool SetBool(const bool& value) = 0;
  virtual bool SetInt(const int& value) = 0;
  virtual bool SetFloat(const float& value) = 0;
  virtual bool SetDouble(const double& value) = 0;
  // A null string is held as null.
  virtual bool SetString(const char* value) = 0;
  virtual bool SetData(const unsigned char* data, int size) = 0;
  // Holds what the object writes of itself now; later changes of the object
  // do not reach the held copy.
  virtual bool SetObject(const ISerialize& object) = 0;
};

} // namespace Tessel::Serialization
