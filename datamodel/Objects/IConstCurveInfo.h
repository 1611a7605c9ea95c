#pragma once

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"

namespace Tessel::Math {
class IFunction;
}

namespace Tessel::DataModel::Objects {

// What a curve y = f(x) is: a name, a description, one parameter info per
// axis and the function a curve falls back to. The change event fires for
// any change, a change of either axis info included.
//
// Like a parameter info, a curve info keeps a null name or description as
// null: GetName and GetDescription may return null.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
  ~IConstCurveInfo() override = default;

  // Both overloads give the same axis info; the non-const one lets a caller
  // follow the axis's own change event.
  virtual const IConstParamInfo& GetXInfo() const = 0;
  virtual IConstParamInfo& GetXInfo() = 0;
  virtual const IConstParamInfo& GetYInfo() const = 0;
  virtual IConstParamInfo& GetYInfo() = 0;

  // Valid until the next change of an axis, copy or destruction of the info:
  // holders that keep it clone it.
  virtual const Math::IFunction& GetDefaultFunction() const = 0;
};

} // namespace Tessel::DataModel::Objects
