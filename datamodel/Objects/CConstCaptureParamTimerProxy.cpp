/*
 * Forwards reads straight to the source, while change events wait for UpdateValue.
 */
#include "datamodel/Objects/CConstCaptureParamTimerProxy.h"

namespace Tessel::DataModel::Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(TIConstCaptureObject<float, IConstParamInfo>* source,
                                                           System::ITimerProvider* timerProvider)
  : TConstCaptureTimerProxyBase(source, source->GetValueChangedEvent(), timerProvider), m_source(source)
{
  AdoptSourceCaptureState();
}

float CConstCaptureParamTimerProxy::GetValue() const { return m_source->GetValue(); }

IConstObjectInfo& CConstCaptureParamTimerProxy::GetObjectInfo() { return m_source->GetInfo(); }

IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo() { return m_source->GetInfo(); }

void CConstCaptureParamTimerProxy::UpdateValue()
{
  // Testing and clearing in one exchange, before notifying, means a change that arrives while
  // listeners run sets the flag again and is reported by a later call.
  if (m_valueChanged.exchange(false))
    m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
