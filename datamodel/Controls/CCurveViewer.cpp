/*
 * Gathers the events of a curve and its two axis configurations into the few that a graph listens
 * to. The configurations belong to the viewer, so their listeners are attached once for its
 * lifetime, while the curve's relays move with each Connect. Changes of axis mapping and of
 * orientation share OnConfigChanged.
 */
#include "datamodel/Controls/CCurveViewer.h"

namespace Tessel::DataModel::Controls {

CCurveViewer::CCurveViewer(Curve& curve)
  : m_curve(&curve), m_xConfig(curve.GetInfo().GetXInfo()), m_yConfig(curve.GetInfo().GetYInfo())
{
  m_xConfig.GetConfigChangedEvent().AddListener(m_xConfigListener);
  m_yConfig.GetConfigChangedEvent().AddListener(m_yConfigListener);
  m_xConfig.GetZoomChangedEvent().AddListener(m_xZoomListener);
  m_yConfig.GetZoomChangedEvent().AddListener(m_yZoomListener);
  Connect(curve);
}

CCurveViewer::~CCurveViewer()
{
  RemoveRelays();
  m_xConfig.GetConfigChangedEvent().RemoveListener(&m_xConfigListener);
  m_yConfig.GetConfigChangedEvent().RemoveListener(&m_yConfigListener);
  m_xConfig.GetZoomChangedEvent().RemoveListener(&m_xZoomListener);
  m_yConfig.GetZoomChangedEvent().RemoveListener(&m_yZoomListener);
}

void CCurveViewer::Connect(Curve& curve)
{
  RemoveRelays();
  m_curve = &curve;
  AddRelays();
  // An event raised here reaches listeners while the curve is already the new one but the y axis
  // still follows the old info.
  m_xConfig.SetParamInfo(m_curve->GetInfo().GetXInfo());
  m_yConfig.SetParamInfo(m_curve->GetInfo().GetYInfo());
  // Fires even when both axis mappings stay the same, because the curve drawn is a different one.
  m_viewChangedEvent.Notify();
}

void CCurveViewer::SetVertical(bool vertical)
{
  if (vertical == m_vertical)
    return;
  m_vertical = vertical;
  OnConfigChanged();
}

float CCurveViewer::CurvePositionAt(float xPosition, bool clamp) const
{
  // If xPosition 0.5 maps to 10 and the curve gives 3 there, the result is the position of 3 on
  // the y axis. The clamp flag applies to that result only, not to xPosition.
  const float x = m_xConfig.PositionToValue(xPosition);
  return m_yConfig.ValueToPosition(m_curve->GetValue().Evaluate(x), clamp);
}

void CCurveViewer::ResetPositionsCounts()
{
  m_xConfig.ResetPositionsCount();
  m_yConfig.ResetPositionsCount();
}

void CCurveViewer::OnConfigChanged()
{
  m_viewConfigChangedEvent.Notify();
  m_viewChangedEvent.Notify();
}

void CCurveViewer::AddRelays()
{
  m_curve->GetValueChangedEvent().AddListener(m_valueListener);
  m_curve->GetCaptureBeginEvent().AddListener(m_captureBeginRelay);
  m_curve->GetCaptureEndEvent().AddListener(m_captureEndRelay);
}

void CCurveViewer::RemoveRelays()
{
  m_curve->GetValueChangedEvent().RemoveListener(&m_valueListener);
  m_curve->GetCaptureBeginEvent().RemoveListener(&m_captureBeginRelay);
  m_curve->GetCaptureEndEvent().RemoveListener(&m_captureEndRelay);
}

} // namespace Tessel::DataModel::Controls
