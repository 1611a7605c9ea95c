#pragma once

#include <atomic>

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::DataModel::Objects {

// Shows a float parameter whose events fire on another thread (the audio
// thread) as one whose events fire on the thread of a timer provider. The
// source's listeners only set flags, without a lock, a post or an
// allocation; each tick turns the flags into the proxy's own capture-begin,
// value-changed and capture-end events, in that order, so that a gesture's
// first value arrives after its begin and its last value before its end.
// Any number of changes between two ticks give one value-changed event; a
// gesture that begins and ends between two ticks gives no capture event.
//
// The value is read from the source at each read: it must be readable from
// the reading thread (a single float). A source that fires on another
// thread than the proxy's owner needs thread-safe event providers, since the
// proxy adds and removes its listeners on the owner thread.
//
// The source and the timer provider are borrowed and must outlive the proxy.
class CConstCaptureParamTimerProxy
  : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
  static constexpr int kDefaultRefreshTime = 50;

  // Shows the source's capture state at once, without an event.
  CConstCaptureParamTimerProxy(TIConstCaptureObject<float, IConstParamInfo>* source,
                               System::ITimerProvider* timerProvider);
  ~CConstCaptureParamTimerProxy() override;
  CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
  CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // The source's value, read now.
  float GetValue() const override;
  // The source's info.
  IConstObjectInfo& GetObjectInfo() override;
  IConstParamInfo& GetInfo() override;
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

  // Registers the tick anew with the new period (milliseconds).
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  // Fires the value-changed event when the source changed since it last
  // fired; listeners read the value from the source.
  void UpdateValue() override;
  // The tick.
  virtual void OnTimer();

  // While paused the ticks do nothing; what the source did meanwhile is
  // published by the first tick after the pause ends.
  void SetPaused(bool paused) { m_enabled = !paused; }
  bool IsPaused() const { return !m_enabled; }

  // The source's listeners; they run on the source's notifying thread.
  void OnSourceValueChanged() { m_valueChanged = true; }
  void OnSourceCaptureBegin() { m_sourceCaptured = true; }
  void OnSourceCaptureEnd() { m_sourceCaptured = false; }

protected:
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  // Owner thread.
  std::atomic<bool> m_captured{false};
  // Written on the source's thread, read by the tick.
  std::atomic<bool> m_sourceCaptured{false};
  std::atomic<bool> m_valueChanged{false};

private:
  void StartTimer(int milliseconds);

  TIConstCaptureObject<float, IConstParamInfo>* const m_source;
  System::ITimerProvider* const m_timerProvider;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_timerCommand = nullptr;
  Core::ICommand* m_captureBeginListener = nullptr;
  Core::ICommand* m_captureEndListener = nullptr;
  std::atomic<bool> m_enabled{true};
  int m_refreshTime = kDefaultRefreshTime;
};

} // namespace Tessel::DataModel::Objects
