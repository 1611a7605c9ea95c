#pragma once

#include "datamodel/Controls/ICurveViewer.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IUpdate.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TConstCommand.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Controls {

// The viewer of a curve, held by curve graphs, grids, rulers and the 3D
// curves. Its axis configurations follow the axis infos of the curve's info,
// and it gathers the events a graph redraws on: the curve's value changes
// (view changed), axis mapping changes (view configuration changed, then
// view changed), axis zoom changes (zoom changed), and the curve's gestures.
//
// The curve is not owned; it and its info must outlive the viewer, or the
// viewer be connected elsewhere first. GUI thread only.
class CCurveViewer
  : public virtual ICurveViewer,
    public virtual Core::IUpdate,
    public virtual Core::TIConnect<TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>>
{
public:
  using Curve = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;

  explicit CCurveViewer(Curve& curve);
  CCurveViewer(const CCurveViewer&) = delete;
  CCurveViewer& operator=(const CCurveViewer&) = delete;
  ~CCurveViewer() override;

  // Follows another curve and its axes, then fires the view-changed event.
  void Connect(Curve& curve) override;
  // Fires the view-changed event.
  void Update() override { m_viewChangedEvent.Notify(); }

  // On a real change fires the view-configuration-changed event, then the
  // view-changed event.
  void SetVertical(bool vertical) override;
  bool IsVertical() const override { return m_vertical; }
  const CParamViewerConfig& GetXConfig() const override { return m_xConfig; }
  CParamViewerConfig& GetXConfigMutable() override { return m_xConfig; }
  const CParamViewerConfig& GetYConfig() const override { return m_yConfig; }
  CParamViewerConfig& GetYConfigMutable() override { return m_yConfig; }
  Curve& GetCurve() override { return *m_curve; }
  float CurvePositionAt(float xPosition, bool clamp) const override;
  void ResetPositionsCounts() override;

  Core::IEventProvider& GetViewChangedEvent() override { return m_viewChangedEvent; }
  Core::IEventProvider& GetViewConfigChangedEvent() override { return m_viewConfigChangedEvent; }
  Core::IEventProvider& GetZoomChangedEvent() override { return m_zoomChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_curve->IsCaptured(); }

private:
  void OnConfigChanged();
  void AddRelays();
  void RemoveRelays();

  Curve* m_curve;
  CParamViewerConfig m_xConfig;
  CParamViewerConfig m_yConfig;
  Core::CEventProvider m_viewChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Core::CEventProvider m_viewConfigChangedEvent;
  Core::CEventProvider m_zoomChangedEvent;
  Core::TCommand<Core::IUpdate> m_valueListener{this, &Core::IUpdate::Update};
  Core::TConstCommand<Core::CEventProvider> m_captureBeginRelay{&m_captureBeginEvent, &Core::CEventProvider::Notify};
  Core::TConstCommand<Core::CEventProvider> m_captureEndRelay{&m_captureEndEvent, &Core::CEventProvider::Notify};
  Core::TCommand<CCurveViewer> m_xConfigListener{this, &CCurveViewer::OnConfigChanged};
  Core::TCommand<CCurveViewer> m_yConfigListener{this, &CCurveViewer::OnConfigChanged};
  Core::TConstCommand<Core::CEventProvider> m_xZoomListener{&m_zoomChangedEvent, &Core::CEventProvider::Notify};
  Core::TConstCommand<Core::CEventProvider> m_yZoomListener{&m_zoomChangedEvent, &Core::CEventProvider::Notify};
  bool m_vertical = false;
};

} // namespace Tessel::DataModel::Controls
