/*
 * Combines a surface with three axis mappings and funnels their events into the few that a view
 * listens to. Surface events are relayed by listeners that move with SetSurface, while the
 * listeners on the axis configurations stay for the viewer's whole life. An axis zoom change
 * arrives as zoom changed, then view configuration changed, then view changed.
 */
#include "datamodel/Controls/CSurfaceViewer.h"

namespace Tessel::DataModel::Controls {

CSurfaceViewer::CSurfaceViewer(Surface& surface)
  : m_surface(&surface),
    m_xConfig(surface.GetInfo().GetXInfo()),
    m_yConfig(surface.GetInfo().GetYInfo()),
    m_zConfig(surface.GetInfo().GetZInfo())
{
  ListenToConfigs(true);
  // Removes relays that were never added, so RemoveListener has to accept an unregistered
  // listener.
  SetSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer()
{
  // The listeners are members, so the surface must let go of them before they are destroyed.
  RemoveRelays();
  ListenToConfigs(false);
}

void CSurfaceViewer::SetSurface(Surface& surface)
{
  RemoveRelays();
  m_surface = &surface;
  AddRelays();
  // Each call fires the view events once, so a switch announces itself three times; during the
  // first, the y and z axes still follow the previous infos.
  m_xConfig.SetParamInfo(m_surface->GetInfo().GetXInfo());
  m_yConfig.SetParamInfo(m_surface->GetInfo().GetYInfo());
  m_zConfig.SetParamInfo(m_surface->GetInfo().GetZInfo());
}

float CSurfaceViewer::SurfacePositionAt(float xPosition, float yPosition, bool clamp) const
{
  const float x = m_xConfig.PositionToValue(xPosition);
  const float y = m_yConfig.PositionToValue(yPosition);
  // The z axis alone decides the clamping; x and y positions are converted unlimited.
  return m_zConfig.ValueToPosition(m_surface->GetValue().Evaluate(x, y), clamp);
}

void CSurfaceViewer::ResetPositionsCounts()
{
  m_xConfig.ResetPositionsCount();
  m_yConfig.ResetPositionsCount();
  m_zConfig.ResetPositionsCount();
}

void CSurfaceViewer::OnConfigChanged()
{
  m_viewConfigChangedEvent.Notify();
  m_viewChangedEvent.Notify();
}

void CSurfaceViewer::AddRelays()
{
  m_surface->GetValueChangedEvent().AddListener(m_valueListener);
  m_surface->GetCaptureBeginEvent().AddListener(m_captureBeginRelay);
  m_surface->GetCaptureEndEvent().AddListener(m_captureEndRelay);
}

void CSurfaceViewer::RemoveRelays()
{
  m_surface->GetValueChangedEvent().RemoveListener(&m_valueListener);
  m_surface->GetCaptureBeginEvent().RemoveListener(&m_captureBeginRelay);
  m_surface->GetCaptureEndEvent().RemoveListener(&m_captureEndRelay);
}

void CSurfaceViewer::ListenToConfigs(bool listen)
{
  CParamViewerConfig* configs[3] = {&m_xConfig, &m_yConfig, &m_zConfig};
  for (int i = 0; i < 3; ++i)
  {
    if (listen)
    {
      // Listener i belongs to configuration i, and removal relies on the same pairing.
      configs[i]->GetConfigChangedEvent().AddListener(m_configListeners[i]);
      configs[i]->GetZoomChangedEvent().AddListener(m_zoomListeners[i]);
    }
    else
    {
      configs[i]->GetConfigChangedEvent().RemoveListener(&m_configListeners[i]);
      configs[i]->GetZoomChangedEvent().RemoveListener(&m_zoomListeners[i]);
    }
  }
}

} // namespace Tessel::DataModel::Controls
