/*
 * Holds the value to be reached and lets the time link carry it to the connected parameter.
 * Changes run both ways, so two guards, the setting flag and the link's stepping state, keep the
 * link's own writes from coming back as new values.
 */
#include "datamodel/Objects/CCaptureParamAnimation.h"

namespace Tessel::DataModel::Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timerProvider, Param* param)
  : m_timeLink(timerProvider),
    m_targetValueCommand(this, &CCaptureParamAnimation::OnTargetValueChanged),
    m_targetInfoCommand(this, &CCaptureParamAnimation::OnTargetInfoChanged)
{
  m_timeLink.SetEnabled(true);
  if (param != nullptr)
    Connect(*param);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
  Disconnect();
}

void CCaptureParamAnimation::Connect(Param& param)
{
  Disconnect();
  // The range must be in place before SetValue clamps to it: against the initial range 0..0, a
  // value of 0.7 would become 0.
  m_info.CopyFrom(param.GetInfo());
  m_timeLink.SetTarget(&param);
  SetValue(param.GetValue());
  m_timeLink.SetSource(this);
  param.GetValueChangedEvent().AddListener(m_targetValueCommand);
  param.GetObjectInfo().GetChangeEvent().AddListener(m_targetInfoCommand);
}

void CCaptureParamAnimation::Disconnect()
{
  // The link holds the only pointer to the target, so the listeners come off before it is cleared.
  if (Param* target = GetTarget())
  {
    target->GetValueChangedEvent().RemoveListener(&m_targetValueCommand);
    target->GetObjectInfo().GetChangeEvent().RemoveListener(&m_targetInfoCommand);
  }
  m_timeLink.SetTarget(nullptr);
  m_timeLink.SetSource(nullptr);
}

void CCaptureParamAnimation::SetValue(float value)
{
  m_settingValue = true;
  // Compares the request before clamping: at value 1 with maximum 1, a request of 2 still fires
  // the event.
  if (value < m_value || value > m_value)
  {
    if (value > m_info.GetMax())
      value = m_info.GetMax();
    if (!(value >= m_info.GetMin()))
      value = m_info.GetMin();
    m_value = value;
    m_valueChangedEvent.Notify();
  }
  m_settingValue = false;
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  // Only the link gets 0; m_duration keeps the chosen time for the next enabling.
  m_timeLink.SetDuration(enabled ? m_duration : 0);
  m_enabledChangedEvent.Notify();
}

void CCaptureParamAnimation::SetDuration(int milliseconds)
{
  m_duration = milliseconds;
  if (m_enabled)
    m_timeLink.SetDuration(milliseconds);
}

void CCaptureParamAnimation::OnTargetValueChanged()
{
  Param* target = GetTarget();
  // Following a glide step would replace the end value with an intermediate one.
  if (target != nullptr && !m_settingValue && !m_timeLink.IsStepping())
    SetValue(target->GetValue());
}

void CCaptureParamAnimation::OnTargetInfoChanged()
{
  if (Param* target = GetTarget())
    m_info.CopyFrom(target->GetInfo());
}

} // namespace Tessel::DataModel::Objects
