/*
 * Reads a curve at the value of an x parameter and relays the events of both sources as its own.
 * SetCurve and SetXParam take the relays off the old source before putting them on the new one,
 * and destruction runs through them with null sources. Each source has its own captured flag; the
 * two together make up the capture state.
 */
#include "datamodel/Objects/CCaptureCurveValueParam.h"

namespace Tessel::DataModel::Objects {

CCaptureCurveValueParam::CCaptureCurveValueParam(Curve* curve, Param* xParam)
{
  SetCurve(curve);
  SetXParam(xParam);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam() { Disconnect(); }

void CCaptureCurveValueParam::SetCurve(Curve* curve)
{
  if (m_curve != nullptr)
  {
    m_curve->GetValueChangedEvent().RemoveListener(&m_valueRelay);
    m_curve->GetCaptureBeginEvent().RemoveListener(&m_curveCaptureBegin);
    m_curve->GetCaptureEndEvent().RemoveListener(&m_curveCaptureEnd);
    m_curve->GetInfo().GetChangeEvent().RemoveListener(&m_infoRelay);
  }
  m_curve = curve;
  if (m_curve == nullptr)
    return;
  // Copied here because the relay only reports later changes of the curve's info.
  m_info.CopyFrom(m_curve->GetInfo().GetYInfo());
  m_curve->GetValueChangedEvent().AddListener(m_valueRelay);
  m_curve->GetCaptureBeginEvent().AddListener(m_curveCaptureBegin);
  m_curve->GetCaptureEndEvent().AddListener(m_curveCaptureEnd);
  m_curve->GetInfo().GetChangeEvent().AddListener(m_infoRelay);
}

void CCaptureCurveValueParam::SetXParam(Param* xParam)
{
  if (m_xParam != nullptr)
  {
    m_xParam->GetValueChangedEvent().RemoveListener(&m_valueRelay);
    m_xParam->GetCaptureBeginEvent().RemoveListener(&m_xCaptureBegin);
    m_xParam->GetCaptureEndEvent().RemoveListener(&m_xCaptureEnd);
  }
  m_xParam = xParam;
  if (m_xParam == nullptr)
    return;
  m_xParam->GetValueChangedEvent().AddListener(m_valueRelay);
  m_xParam->GetCaptureBeginEvent().AddListener(m_xCaptureBegin);
  m_xParam->GetCaptureEndEvent().AddListener(m_xCaptureEnd);
}

void CCaptureCurveValueParam::Disconnect()
{
  SetCurve(nullptr);
  SetXParam(nullptr);
}

float CCaptureCurveValueParam::GetValue() const
{
  if (m_curve == nullptr || m_xParam == nullptr)
    return m_info.GetDefault();
  return m_curve->GetValue().Evaluate(m_xParam->GetValue());
}

void CCaptureCurveValueParam::OnCurveInfoChanged()
{
  if (m_curve != nullptr)
    m_info.CopyFrom(m_curve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::BeginSourceCapture(bool& captured)
{
  // Read before the flag is set: when x is already captured, a capture of the curve finds true and
  // fires no second begin.
  const bool was = IsCaptured();
  captured = true;
  if (!was)
    m_captureBeginEvent.Notify();
}

void CCaptureCurveValueParam::EndSourceCapture(bool& captured)
{
  const bool was = IsCaptured();
  captured = false;
  // With both sources captured, the first end still leaves one flag set and stays silent; the
  // second fires. An end without a begin finds was false and fires nothing.
  if (was && !IsCaptured())
    m_captureEndEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
