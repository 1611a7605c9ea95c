#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::DataModel::Objects {

// A read-only product record: name, description, version and copyright.
// Unlike other object infos, every text may be null.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
  virtual const char* GetVersion() const = 0;
  virtual const char* GetCopyright() const = 0;
};

} // namespace Tessel::DataModel::Objects
