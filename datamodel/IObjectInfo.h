#pragma once

#include "datamodel/IConstObjectInfo.h"

namespace Tessel::DataModel {

// An object info whose texts can be set. A null text sets the empty text.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
  virtual void SetName(const char* name) = 0;
  virtual void SetDescription(const char* description) = 0;
};

} // namespace Tessel::DataModel
