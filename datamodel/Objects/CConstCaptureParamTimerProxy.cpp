#include "datamodel/Objects/CConstCaptureParamTimerProxy.h"

#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Objects {

using CProxyCommand = Core::TCommand<CConstCaptureParamTimerProxy>;

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(TIConstCaptureObject<float, IConstParamInfo>* source,
                                                           System::ITimerProvider* timerProvider)
  : m_source(source), m_timerProvider(timerProvider)
{
  m_captureBeginListener = new CProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceCaptureBegin);
  m_source->GetCaptureBeginEvent().AddListener(m_captureBeginListener);
  m_captureEndListener = new CProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceCaptureEnd);
  m_source->GetCaptureEndEvent().AddListener(m_captureEndListener);
  m_valueListener = new CProxyCommand(this, &CConstCaptureParamTimerProxy::OnSourceValueChanged);
  m_source->GetValueChangedEvent().AddListener(m_valueListener);
  StartTimer(kDefaultRefreshTime);
  const bool captured = m_source->IsCaptured();
  m_captured = captured;
  m_sourceCaptured = captured;
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
  m_source->GetCaptureBeginEvent().RemoveListener(m_captureBeginListener, true);
  m_source->GetCaptureEndEvent().RemoveListener(m_captureEndListener, true);
  m_source->GetValueChangedEvent().RemoveListener(m_valueListener, true);
  m_timerProvider->RemoveTimer(m_timerCommand, true);
}

float CConstCaptureParamTimerProxy::GetValue() const { return m_source->GetValue(); }

IConstObjectInfo& CConstCaptureParamTimerProxy::GetObjectInfo() { return m_source->GetInfo(); }

IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo() { return m_source->GetInfo(); }

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds)
{
  m_timerProvider->RemoveTimer(m_timerCommand, true);
  StartTimer(milliseconds);
  m_refreshTime = milliseconds;
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
  if (m_valueChanged.exchange(false))
    m_valueChangedEvent.Notify();
}

void CConstCaptureParamTimerProxy::OnTimer()
{
  if (!m_enabled)
    return;
  const bool was = m_captured;
  m_captured = m_sourceCaptured.load();
  const bool changed = was != m_captured;
  if (changed && m_captured)
    m_captureBeginEvent.Notify();
  UpdateValue();
  // Read again: a listener may have changed the state.
  if (changed && !m_captured)
    m_captureEndEvent.Notify();
}

void CConstCaptureParamTimerProxy::StartTimer(int milliseconds)
{
  m_timerCommand = new CProxyCommand(this, &CConstCaptureParamTimerProxy::OnTimer);
  m_timerProvider->AddTimer(milliseconds, m_timerCommand);
}

} // namespace Tessel::DataModel::Objects
