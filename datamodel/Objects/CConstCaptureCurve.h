#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TOwnershipWithClone.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// A read-only observable curve: a function of one variable as its value,
// a curve info, a value-changed event and a capture state. The curve never
// holds a null function. Only derived classes (the writable curve, formula
// curves) replace the value, through ReplaceValue.
class CConstCaptureCurve : public virtual TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>
{
public:
  // Holds function, deleting it later when owned == 1; a null function
  // becomes an owned clone of the identity. The info has empty texts.
  // Nothing fires.
  explicit CConstCaptureCurve(const Math::IFunction* function = nullptr, int owned = 1);
  CConstCaptureCurve(const CConstCaptureCurve&) = delete;
  CConstCaptureCurve& operator=(const CConstCaptureCurve&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // Valid until the value is replaced or the curve destroyed: holders that
  // keep it clone it.
  const Math::IFunction& GetValue() const override { return *m_function.GetObject(); }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  // The concrete info, so that the curve's creator can configure it.
  CCurveInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

protected:
  // Holds function in place of the current value (deleting that when owned)
  // and fires the value-changed event, on every call. A null function
  // becomes an owned clone of the identity; handing in the function already
  // held only takes the new owned flag.
  void ReplaceValue(const Math::IFunction* function, int owned);

private:
  CCurveInfo m_info{"", ""};
  Core::TOwnershipWithClone<const Math::IFunction> m_function;

protected:
  Core::CEventProvider m_valueChangedEvent;
  Core::CCapture m_capture;
};

} // namespace Tessel::DataModel::Objects
