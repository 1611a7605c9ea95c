#include "datamodel/Objects/CConstCaptureCurveTimerProxy.h"

#include "math/TFunction.h"

namespace Tessel::DataModel::Objects {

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
  : TConstCaptureTimerProxyBase(source, source->GetCurveChangedEvent(), timerProvider), m_source(source)
{
  m_curve = CopyOf(*m_source);
  AdoptSourceCaptureState();
}

CConstCaptureCurveTimerProxy::~CConstCaptureCurveTimerProxy() { delete m_curve; }

IConstObjectInfo& CConstCaptureCurveTimerProxy::GetObjectInfo() { return m_source->GetInfo(); }

IConstCurveInfo& CConstCaptureCurveTimerProxy::GetInfo() { return m_source->GetInfo(); }

void CConstCaptureCurveTimerProxy::UpdateValue()
{
  if (!m_valueChanged.exchange(false))
    return;
  delete m_curve;
  m_curve = CopyOf(*m_source);
  m_valueChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
