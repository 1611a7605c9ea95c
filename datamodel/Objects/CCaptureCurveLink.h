#pragma once

#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/TCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// Keeps a curve equal to another (a plain, formula or over-time curve, or a
// proxy of one): every copy gives the target a clone of the source's
// function, and so exactly one value-changed event, also for an equal
// function. The target holds a snapshot: a later change of the source
// reaches it only through the source's value-changed event, and a function
// set on the target stays until the source changes again. The source's
// gestures become the target's.
//
// Each copy clones the whole function: a source that changes on every timer
// tick (a curve over time) has its history cloned at that rate.
class CCaptureCurveLink
  : public TCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                              TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
  using ConstCurve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
  using Curve = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;

  // Disabled; either end may be null and set later.
  explicit CCaptureCurveLink(ConstCurve* source = nullptr, Curve* target = nullptr)
    : TCaptureObjectLink(source, target)
  {
  }
};

} // namespace Tessel::DataModel::Objects
