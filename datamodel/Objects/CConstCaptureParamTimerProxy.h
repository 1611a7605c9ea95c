#pragma once

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/TConstCaptureTimerProxyBase.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::DataModel::Objects {

// Shows a float parameter whose events fire on another thread (the audio
// thread) as one whose events fire on the thread of a timer provider, tick
// by tick as TConstCaptureTimerProxyBase describes. Any number of changes
// between two ticks give one value-changed event.
//
// The value is read from the source at each read: it must be readable from
// the reading thread (a single float).
class CConstCaptureParamTimerProxy
  : public TConstCaptureTimerProxyBase<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
  // Shows the source's capture state at once, without an event.
  CConstCaptureParamTimerProxy(TIConstCaptureObject<float, IConstParamInfo>* source,
                               System::ITimerProvider* timerProvider);

  // The source's value, read now.
  float GetValue() const override;
  // The source's info.
  IConstObjectInfo& GetObjectInfo() override;
  IConstParamInfo& GetInfo() override;

  // Fires the value-changed event when the source changed since it last
  // fired; listeners read the value from the source.
  void UpdateValue() override;

private:
  TIConstCaptureObject<float, IConstParamInfo>* const m_source;
};

} // namespace Tessel::DataModel::Objects
