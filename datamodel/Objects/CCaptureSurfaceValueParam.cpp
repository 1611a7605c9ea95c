/*
 * Evaluates a surface at the current values of two parameters and merges the events of all three
 * sources into one parameter's events. Reconnect moves the three listeners every source has; the
 * surface has a fourth, on its info, which SetSurface handles itself. The capture flags of the
 * sources are combined by BeginSourceCapture and EndSourceCapture.
 */
#include "datamodel/Objects/CCaptureSurfaceValueParam.h"

namespace Tessel::DataModel::Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(Surface* surface, Param* xParam, Param* yParam)
{
  SetSurface(surface);
  SetXParam(xParam);
  SetYParam(yParam);
}

// The sources hold pointers to listeners that are members here, so they must be unhooked first.
CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam() { Disconnect(); }

template <typename S>
void CCaptureSurfaceValueParam::Reconnect(S*& old, S* source, SSource& listeners)
{
  // Removing before adding keeps a repeated call with the same source from registering its
  // listeners twice.
  if (old != nullptr)
  {
    old->GetValueChangedEvent().RemoveListener(&listeners.valueRelay);
    old->GetCaptureBeginEvent().RemoveListener(&listeners.captureBegin);
    old->GetCaptureEndEvent().RemoveListener(&listeners.captureEnd);
  }
  old = source;
  if (source == nullptr)
    return;
  source->GetValueChangedEvent().AddListener(listeners.valueRelay);
  source->GetCaptureBeginEvent().AddListener(listeners.captureBegin);
  source->GetCaptureEndEvent().AddListener(listeners.captureEnd);
}

void CCaptureSurfaceValueParam::SetSurface(Surface* surface)
{
  // Must run before Reconnect, which overwrites m_surface.
  if (m_surface != nullptr)
    m_surface->GetInfo().GetChangeEvent().RemoveListener(&m_infoRelay);
  Reconnect(m_surface, surface, m_surfaceListeners);
  if (m_surface == nullptr)
    return;
  m_info.CopyFrom(m_surface->GetInfo().GetZInfo());
  m_surface->GetInfo().GetChangeEvent().AddListener(m_infoRelay);
}

void CCaptureSurfaceValueParam::SetXParam(Param* xParam) { Reconnect(m_xParam, xParam, m_xListeners); }

void CCaptureSurfaceValueParam::SetYParam(Param* yParam) { Reconnect(m_yParam, yParam, m_yListeners); }

void CCaptureSurfaceValueParam::Disconnect()
{
  SetSurface(nullptr);
  SetXParam(nullptr);
  SetYParam(nullptr);
}

float CCaptureSurfaceValueParam::GetValue() const
{
  if (m_surface == nullptr || m_xParam == nullptr || m_yParam == nullptr)
    return m_info.GetDefault();
  return m_surface->GetValue().Evaluate(m_xParam->GetValue(), m_yParam->GetValue());
}

void CCaptureSurfaceValueParam::OnSurfaceInfoChanged()
{
  if (m_surface != nullptr)
    m_info.CopyFrom(m_surface->GetInfo().GetZInfo());
}

void CCaptureSurfaceValueParam::BeginSourceCapture(bool& captured)
{
  // Taken before the flag changes: if x begins, y begins, x ends, y ends, only the first and last
  // steps notify.
  const bool was = IsCaptured();
  captured = true;
  if (!was)
    m_captureBeginEvent.Notify();
}

void CCaptureSurfaceValueParam::EndSourceCapture(bool& captured)
{
  const bool was = IsCaptured();
  captured = false;
  // An end without a matching begin leaves the state unchanged and fires nothing.
  if (was && !IsCaptured())
    m_captureEndEvent.Notify();
}

} // namespace Tessel::DataModel::Objects
