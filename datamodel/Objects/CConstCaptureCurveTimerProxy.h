#pragma once

#include "datamodel/Objects/IConstCaptureCurveFactory.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/TConstCaptureTimerProxyBase.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/System/ITimerProvider.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// Shows the curve of a curve factory that is fed on another thread (the
// audio thread) as a curve whose events fire on the thread of a timer
// provider, tick by tick as TConstCaptureTimerProxyBase describes. The proxy
// holds a copy of its own, taken from the factory when a tick publishes a
// change; the factory makes its copies under its own lock.
class CConstCaptureCurveTimerProxy
  : public TConstCaptureTimerProxyBase<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
  // Takes a first copy of the curve and shows the factory's capture state
  // at once, without an event.
  CConstCaptureCurveTimerProxy(IConstCaptureCurveFactory* source, System::ITimerProvider* timerProvider);
  ~CConstCaptureCurveTimerProxy() override;

  // The proxy's copy: valid until the next tick that publishes a change.
  const Math::IFunction& GetValue() const override { return *m_curve; }
  // The factory's curve info.
  IConstObjectInfo& GetObjectInfo() override;
  IConstCurveInfo& GetInfo() override;

  // When the curve changed since the last copy: takes a new copy and fires
  // the value-changed event. The flag is cleared before the copy is taken,
  // so a change that lands meanwhile is published again.
  void UpdateValue() override;

private:
  // Owned; made by the factory (the identity while the factory has no
  // curve). Never null.
  Math::IFunction* m_curve = nullptr;
  IConstCaptureCurveFactory* const m_source;
};

} // namespace Tessel::DataModel::Objects
