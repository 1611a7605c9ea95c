#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::DataModel::Objects {

// The info of a string object: name, description and the string's default
// text (never null; an empty text is an empty C string).
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
  virtual const char* GetDefault() const = 0;
};

} // namespace Tessel::DataModel::Objects
