#pragma once

#include "datamodel/IConstObjectInfo.h"
#include "datamodel/TIConstCaptureValue.h"

namespace Tessel::DataModel {

// A readable capture value described by an info object of type I (a
// parameter, curve, surface or string info). Both getters return the same
// single info object: GetObjectInfo as its name-and-description part,
// GetInfo as the type-specific interface.
template <typename V, typename I>
class TIConstCaptureObject : public virtual TIConstCaptureValue<V>
{
public:
  virtual IConstObjectInfo& GetObjectInfo() = 0;
  virtual I& GetInfo() = 0;
};

} // namespace Tessel::DataModel
