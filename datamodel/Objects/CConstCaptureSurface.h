#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/Objects/CSurfaceInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/TOwnershipWithClone.h"
#include "math/IBinaryFunction.h"

namespace Tessel::DataModel::Objects {

// A read-only observable surface: a function of two variables as its value,
// a surface info, a value-changed event and a capture state. The surface
// never holds a null function. Only derived classes (the writable surface,
// formula surfaces) replace the value, through ReplaceValue.
class CConstCaptureSurface : public virtual TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>
{
public:
  // Holds function, deleting it later when owned == 1; a null function
  // becomes an owned clone of the average of x and y. The info has empty
  // texts. Nothing fires.
  explicit CConstCaptureSurface(const Math::IBinaryFunction* function = nullptr, int owned = 1);
  CConstCaptureSurface(const CConstCaptureSurface&) = delete;
  CConstCaptureSurface& operator=(const CConstCaptureSurface&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // Valid until the value is replaced or the surface destroyed: holders that
  // keep it clone it.
  const Math::IBinaryFunction& GetValue() const override { return *m_function.GetObject(); }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  // The concrete info, so that the surface's creator can configure it.
  CSurfaceInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

protected:
  // Holds function in place of the current value (deleting that when owned)
  // and fires the value-changed event, on every call. A null function
  // becomes an owned clone of the average of x and y; handing in the
  // function already held only takes the new owned flag.
  void ReplaceValue(const Math::IBinaryFunction* function, int owned);

private:
  CSurfaceInfo m_info{"", ""};
  Core::TOwnershipWithClone<const Math::IBinaryFunction> m_function;

protected:
  Core::CEventProvider m_valueChangedEvent;
  Core::CCapture m_capture;
};

} // namespace Tessel::DataModel::Objects
