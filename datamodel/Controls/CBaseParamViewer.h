#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/Controls/CParamViewerConfig.h"
#include "datamodel/Controls/IParamViewer.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IUpdate.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Controls {

// The common part of the parameter viewer and control: it is the
// configuration of the parameter it follows, keeps the parameter's value as
// a clamped position, refreshed on every value and configuration change, and
// mirrors the parameter's capture state. The parameter is not owned; it and
// its info must outlive the connection.
class CBaseParamViewer : public CParamViewerConfig, public virtual IParamViewer, public virtual Core::IUpdate
{
public:
  using Param = TIConstCaptureObject<float, Objects::IConstParamInfo>;

  explicit CBaseParamViewer(Param& param);
  ~CBaseParamViewer() override;

  Core::IEventProvider& GetPositionChangedEvent() override { return m_positionChangedEvent; }
  Param& GetParam() override { return *m_param; }
  float GetPosition() const override { return m_position; }
  Core::IConstCapture& GetParamCapture() override { return m_mirroredCapture; }
  void Update() override { UpdatePosition(); }

  // The viewer's own gesture; the control drives it.
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

  // Maps the parameter's value and fires the position-changed event when the
  // position moved.
  virtual void UpdatePosition();

protected:
  // Follows another parameter and its info. The mirrored capture keeps its
  // state until the new parameter's next capture event.
  void Connect(Param& param);

  bool m_captured = false;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Core::CCapture m_mirroredCapture;

private:
  float m_position = 0.0f;
  Param* m_param;
  Core::CEventProvider m_positionChangedEvent;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<Core::CCapture> m_captureBeginRelay;
  Core::TCommand<Core::CCapture> m_captureEndRelay;
  Core::TCommand<CBaseParamViewer> m_configListener;
};

} // namespace Tessel::DataModel::Controls
