#pragma once

#include "datamodel/Objects/CConstCaptureSurface.h"
#include "datamodel/TICaptureObject.h"

namespace Tessel::DataModel::Objects {

// A writable observable surface; a new one is the average of x and y,
// z = (x + y) / 2.
//
// SetValue keeps a clone of the function it is given and fires the
// value-changed event on every call, without comparing: functions have no
// equality.
class CCaptureSurface : public CConstCaptureSurface,
                        public virtual TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
  CCaptureSurface() = default;

  // The clone is taken before the old value goes, so the surface's own
  // value may be handed in.
  void SetValue(const Math::IBinaryFunction& function) override { ReplaceValue(function.Clone(), 1); }
  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }
};

} // namespace Tessel::DataModel::Objects
