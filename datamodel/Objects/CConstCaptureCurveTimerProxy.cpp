#include "datamodel/Objects/CConstCaptureCurveTimerProxy.h"

#include "foundation/Core/TCommand.h"
#include "math/TFunction.h"

namespace Tessel::DataModel::Objects {

using CProxyCommand = Core::TCommand<CConstCaptureCurveTimerProxy>;

namespace {

// A factory that has not been given a curve yet has nothing to copy: the
// proxy then shows the identity, like a curve built without a function.
Math::IFunction* CopyOf(const IConstCurveFactory& factory)
{
  Math::IFunction* copy = factory.CreateCurve();
  return copy != nullptr ? copy : Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance().Clone();
}

} // namespace

CConstCaptureCurveTimerProxy::CConstCaptureCurveTimerProxy(IConstCaptureCurveFactory* source,
                                                           System::ITimerProvider* timerProvider)
  : m_source(source), m_timerProvider(timerProvider)
{
  m_captureBeginListener = new CProxyCommand(this, &CConstCaptureCurveTimerProxy::OnSourceCaptureBegin);
  m_source->GetCaptureBeginEvent().AddListener(m_captureBeginListener);
  m_captureEndListener = new CProxyCommand(this, &CConstCaptureCurveTimerProxy::OnSourceCaptureEnd);
  m_source->GetCaptureEndEvent().AddListener(m_captureEndListener);
  m_valueListener = new CProxyCommand(this, &CConstCaptureCurveTimerProxy::OnSourceValueChanged);
  m_source->GetCurveChangedEvent().AddListener(m_valueListener);
  StartTimer(kDefaultRefreshTime);
  m_curve = CopyOf(*m_source);
  const bool captured = m_source->IsCaptured();
  m_captured = captured;
  m_sourceCaptured = captured;
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy()
{
  m_source->GetCaptureBeginEvent().RemoveListener(m_captureBeginListener, true);
  m_source->GetCaptureEndEvent().RemoveListener(m_captureEndListener, true);
  m_source->GetCurveChangedEvent().RemoveListener(m_valueListener, true);
  m_timerProvider->RemoveTimer(m_timerCommand, true);
  delete m_curve;
}

IConstObjectInfo& CConstCaptureCurveTimerProxy::GetObjectInfo() { return m_source->GetInfo(); }

IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo() { return m_source->GetInfo(); }

void CConstCaptureCurveTimerProxy::SetRefreshTime(int milliseconds)
{
  m_timerProvider->RemoveTimer(m_timerCommand, true);
  StartTimer(milliseconds);
  m_refreshTime = milliseconds;
}

void CConstCaptureCurveTimerProxy::UpdateValue()
{
  if (!m_valueChanged.exchange(false))
    return;
  delete m_curve;
  m_curve = CopyOf(*m_source);
  m_valueChangedEvent.Notify();
}

void CConstCaptureCurveTimerProxy::OnTimer()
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

void CConstCaptureCurveTimerProxy::StartTimer(int milliseconds)
{
  m_timerCommand = new CProxyCommand(this, &CConstCaptureCurveTimerProxy::OnTimer);
  m_timerProvider->AddTimer(milliseconds, m_timerCommand);
}

} // namespace Tessel::DataModel::Objects
