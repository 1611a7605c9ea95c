/*
 * Follows a parameter by turning its value into a clamped position and firing only when that
 * position moves. Value and configuration events both lead to UpdatePosition, while capture events
 * drive the mirrored capture. Connect moves the three parameter listeners; the configuration
 * listener stays for the viewer's lifetime.
 */
#include "datamodel/Controls/CBaseParamViewer.h"

namespace Tessel::DataModel::Controls {

CBaseParamViewer::CBaseParamViewer(Param& param)
  : CParamViewerConfig(param.GetInfo()), m_param(&param),
    m_valueListener(this, &Core::IUpdate::Update),
    m_captureBeginRelay(&m_mirroredCapture, &Core::CCapture::BeginCapture),
    m_captureEndRelay(&m_mirroredCapture, &Core::CCapture::EndCapture),
    m_configListener(this, &CBaseParamViewer::UpdatePosition)
{
  GetConfigChangedEvent().AddListener(m_configListener);
  Connect(param);
}

CBaseParamViewer::~CBaseParamViewer()
{
  m_param->GetValueChangedEvent().RemoveListener(&m_valueListener);
  m_param->GetCaptureBeginEvent().RemoveListener(&m_captureBeginRelay);
  m_param->GetCaptureEndEvent().RemoveListener(&m_captureEndRelay);
  GetConfigChangedEvent().RemoveListener(&m_configListener);
}

void CBaseParamViewer::Connect(Param& param)
{
  // m_param must already point to a live parameter here, which is why the constructor sets it
  // before calling Connect.
  m_param->GetValueChangedEvent().RemoveListener(&m_valueListener);
  m_param->GetCaptureBeginEvent().RemoveListener(&m_captureBeginRelay);
  m_param->GetCaptureEndEvent().RemoveListener(&m_captureEndRelay);
  m_param = &param;
  m_param->GetValueChangedEvent().AddListener(m_valueListener);
  m_param->GetCaptureBeginEvent().AddListener(m_captureBeginRelay);
  m_param->GetCaptureEndEvent().AddListener(m_captureEndRelay);
  // Comes after the switch of m_param, because a configuration event raised here runs
  // UpdatePosition, which reads the value through it.
  SetParamInfo(m_param->GetInfo());
  // Needed even if the configuration stays the same, since the two parameters' values can differ.
  UpdatePosition();
}

void CBaseParamViewer::UpdatePosition()
{
  const float position = ValueToPosition(m_param->GetValue(), true);
  // A NaN position fails both comparisons, so the old position stays and nothing fires.
  if (!(position < m_position || position > m_position))
    return;
  m_position = position;
  m_positionChangedEvent.Notify();
}

} // namespace Tessel::DataModel::Controls
