#pragma once

#include "datamodel/Objects/CConstCaptureCurve.h"
#include "datamodel/TICaptureObject.h"

namespace Tessel::DataModel::Objects {

// A writable observable curve; a new one is the identity, y = x.
//
// SetValue keeps a clone of the function it is given and fires the
// value-changed event on every call, without comparing: functions have no
// equality.
class CCaptureCurve : public CConstCaptureCurve,
                      public virtual TICaptureObject<const Math::IFunction&, IConstCurveInfo>
{
public:
  CCaptureCurve() = default;

  // The clone is taken before the old value goes, so the curve's own value
  // may be handed in.
  void SetValue(const Math::IFunction& function) override { ReplaceValue(function.Clone(), 1); }
  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }
};

} // namespace Tessel::DataModel::Objects
