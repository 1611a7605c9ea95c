#pragma once

#include "datamodel/Controls/ISurfaceViewer.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IUpdate.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConstCommand.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The viewer of a surface, held by the 2D colour map and the 3D colour
// surface. Its three axis configurations follow the axis infos of the
// surface's info, and it gathers the events a view redraws on: the
// surface's value changes (view changed), axis mapping changes (view
// configuration changed, then view changed), axis zoom changes (zoom
// changed), and the surface's gestures.
//
// The surface is not owned; it and its info must outlive the viewer, or the
// viewer be connected elsewhere first. GUI thread only.
class CSurfaceViewer
  : public virtual ISurfaceViewer,
    public virtual Core::IUpdate,
    public virtual Core::TIConnect<TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>>
{
public:
  using Surface = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

  explicit CSurfaceViewer(Surface& surface);
  CSurfaceViewer(const CSurfaceViewer&) = delete;
  CSurfaceViewer& operator=(const CSurfaceViewer&) = delete;
  ~CSurfaceViewer() override;

  void Connect(Surface& surface) override { SetSurface(surface); }
  // Fires the view-changed event.
  void Update() override { m_viewChangedEvent.Notify(); }
  // Follows another surface and its axes; the view-changed event fires
  // through the axes' configuration changes.
  virtual void SetSurface(Surface& surface);

  const CParamViewerConfig& GetXConfig() const override { return m_xConfig; }
  CParamViewerConfig& GetXConfigMutable() override { return m_xConfig; }
  const CParamViewerConfig& GetYConfig() const override { return m_yConfig; }
  CParamViewerConfig& GetYConfigMutable() override { return m_yConfig; }
  const CParamViewerConfig& GetZConfig() const override { return m_zConfig; }
  CParamViewerConfig& GetZConfigMutable() override { return m_zConfig; }
  float SurfacePositionAt(float xPosition, float yPosition, bool clamp) const override;
  void ResetPositionsCounts() override;
  Surface& GetSurface() override { return *m_surface; }

  Core::IEventProvider& GetViewChangedEvent() override { return m_viewChangedEvent; }
  Core::IEventProvider& GetViewConfigChangedEvent() override { return m_viewConfigChangedEvent; }
  Core::IEventProvider& GetZoomChangedEvent() override { return m_zoomChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_surface->IsCaptured(); }

private:
  using Command = Core::TCommand<CSurfaceViewer>;
  using Relay = Core::TConstCommand<Core::CEventProvider>;

  void OnConfigChanged();
  void AddRelays();
  void RemoveRelays();
  void ListenToConfigs(bool listen);

  Surface* m_surface;
  CParamViewerConfig m_xConfig;
  CParamViewerConfig m_yConfig;
  CParamViewerConfig m_zConfig;
  Core::CEventProvider m_viewChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Core::CEventProvider m_viewConfigChangedEvent;
  Core::CEventProvider m_zoomChangedEvent;
  Core::TCommand<Core::IUpdate> m_valueListener{this, &Core::IUpdate::Update};
  Relay m_captureBeginRelay{&m_captureBeginEvent, &Core::CEventProvider::Notify};
  Relay m_captureEndRelay{&m_captureEndEvent, &Core::CEventProvider::Notify};
  Command m_configListeners[3] = {{this, &CSurfaceViewer::OnConfigChanged},
                                  {this, &CSurfaceViewer::OnConfigChanged},
                                  {this, &CSurfaceViewer::OnConfigChanged}};
  Relay m_zoomListeners[3] = {{&m_zoomChangedEvent, &Core::CEventProvider::Notify},
                              {&m_zoomChangedEvent, &Core::CEventProvider::Notify},
                              {&m_zoomChangedEvent, &Core::CEventProvider::Notify}};
};

} // namespace Tessel::DataModel::Controls
