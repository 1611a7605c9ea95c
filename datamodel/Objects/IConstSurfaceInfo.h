#pragma once

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"

namespace Tessel::DataModel::Objects {

// What a surface z = f(x, y) is: a name, a description and one parameter
// info per axis. The change event fires for any change, a change of one of
// the axis infos included.
//
// A null name or description stays null: GetName and GetDescription may
// return null.
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
  ~IConstSurfaceInfo() override = default;

  // Both overloads give the same axis info; the non-const one lets a caller
  // follow the axis's own change event.
  virtual const IConstParamInfo& GetXInfo() const = 0;
  virtual IConstParamInfo& GetXInfo() = 0;
  virtual const IConstParamInfo& GetYInfo() const = 0;
  virtual IConstParamInfo& GetYInfo() = 0;
  virtual const IConstParamInfo& GetZInfo() const = 0;
  virtual IConstParamInfo& GetZInfo() = 0;
};

} // namespace Tessel::DataModel::Objects
