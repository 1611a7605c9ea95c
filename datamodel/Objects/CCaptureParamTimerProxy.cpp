/*
 * Forwards writes and gestures to the source at once and fires the proxy's own events on the same
 * call.
 */
#include "datamodel/Objects/CCaptureParamTimerProxy.h"

#include <cmath>

namespace Tessel::DataModel::Objects {

CCaptureParamTimerProxy::CCaptureParamTimerProxy(TICaptureObject<float, IConstParamInfo>* source,
                                                 System::ITimerProvider* timerProvider)
  : CConstCaptureParamTimerProxy(source, timerProvider), m_mutableSource(source)
{
}

void CCaptureParamTimerProxy::BeginCapture()
{
  // The exchange returns the old state as it sets the new one, so repeated calls notify once.
  const bool was = m_captured.exchange(true);
  m_mutableSource->BeginCapture();
  if (!was)
    m_captureBeginEvent.Notify();
}

void CCaptureParamTimerProxy::EndCapture()
{
  const bool was = m_captured.exchange(false);
  m_mutableSource->EndCapture();
  if (was)
    m_captureEndEvent.Notify();
}

void CCaptureParamTimerProxy::SetValue(float value)
{
  const float old = m_mutableSource->GetValue();
  // Read before the write and cleared after it, because the write's echo may set the flag. If the
  // source moved from 1 to 2 unpublished, SetValue(2) finds no difference but still notifies.
  const bool pending = m_valueChanged;
  m_mutableSource->SetValue(value);
  m_valueChanged = false;
  const bool differs = !std::isnan(old) && !std::isnan(value) && old != value;
  if (differs || pending)
    m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
