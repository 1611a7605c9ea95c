#pragma once

#include "foundation/Core/CCapture.h"
#include "datamodel/IDisconnectAndPause.h"
#include "datamodel/Objects/CCaptureParamTimeLink.h"
#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConnect.h"

namespace Tessel::DataModel::Objects {

// A parameter in front of another (the connected parameter): setting its
// value glides the connected parameter there over the duration (250 ms
// unless set), through an embedded time link; a gesture on it is a gesture
// on the connected parameter, held until the glide ends. When the connected
// parameter changes by other means, the animation's value follows it at
// once. Its info is a copy of the connected parameter's, kept up to date, so
// it clamps like it.
//
// Disabled, it applies changes at once. The timer provider clocks the glide
// and decides its thread, which must own both parameters.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<float, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
  using Param = TICaptureObject<float, IConstParamInfo>;

  // Enabled, not connected (value 0, info of type 2 with an empty range);
  // connected to param when one is given.
  explicit CCaptureParamAnimation(System::ITimerProvider* timerProvider, Param* param = nullptr);
  CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
  CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;
  ~CCaptureParamAnimation() override;

  // Disconnects, then takes the parameter's info and value and follows it.
  void Connect(Param& param) override;
  // Lets go of the connected parameter, ending the gesture held on it.
  void Disconnect() override;

  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  IConstParamInfo& GetInfo() override { return m_info; }
  float GetValue() const override { return m_value; }
  // A request equal to the value, or not a number, is ignored; otherwise it
  // is stored clamped to the info's range and announced.
  void SetValue(float value) override;

  void BeginCapture() override { m_capture.BeginCapture(); }
  void EndCapture() override { m_capture.EndCapture(); }
  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_capture.GetCaptureBeginEvent(); }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_capture.GetCaptureEndEvent(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }

  // Animation on (the duration applies) or off (changes apply at once).
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }

  void SetDuration(int milliseconds);
  void SetRefreshTime(int milliseconds) override { m_timeLink.SetRefreshTime(milliseconds); }
  int GetRefreshTime() const override { return m_timeLink.GetRefreshTime(); }
  void SetPaused(bool paused) override { m_timeLink.SetPaused(paused); }
  // The clock of the glide (see TCaptureObjectTimeLink::SetTicksFunction).
  void SetTicksFunction(CCaptureParamTimeLink::TicksFunction ticks) { m_timeLink.SetTicksFunction(ticks); }

private:
  void OnTargetValueChanged();
  void OnTargetInfoChanged();
  Param* GetTarget() const { return m_timeLink.GetTarget(); }

  float m_value = 0.0f;
  Core::CCapture m_capture;
  bool m_enabled = true;
  int m_duration = 250;
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_enabledChangedEvent;
  CCaptureParamTimeLink m_timeLink;
  CParamInfo m_info;
  Core::TCommand<CCaptureParamAnimation> m_targetValueCommand;
  Core::TCommand<CCaptureParamAnimation> m_targetInfoCommand;
  bool m_settingValue = false;
};

} // namespace Tessel::DataModel::Objects
