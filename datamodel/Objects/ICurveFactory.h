#pragma once

#include "datamodel/Objects/IConstCurveFactory.h"

namespace Tessel::DataModel::Objects {

// A curve factory that can be given a new curve: it keeps a copy of it and
// then fires its curve-changed event.
class ICurveFactory : public virtual IConstCurveFactory
{
public:
  virtual void SetCurve(const Math::IFunction& curve) = 0;
};

} // namespace Tessel::DataModel::Objects
