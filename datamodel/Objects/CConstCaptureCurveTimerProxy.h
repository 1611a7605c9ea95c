#pragma once

#include <atomic>

#include "datamodel/Objects/IConstCaptureCurveFactory.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureObjectTimerProxy.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/System/ITimerProvider.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// Shows the curve of a curve factory that is fed on another thread (the
// audio thread) as a curve whose events fire on the thread of a timer
// provider. The proxy holds a copy of its own, taken from the factory when
// a tick publishes a change; the factory makes its copies under its own
// lock. Otherwise it works as CConstCaptureParamTimerProxy: the factory's
// listeners only set flags, and each tick fires capture-begin, value-changed
// and capture-end, in that order.
//
// The factory's events must be thread-safe providers, since the proxy adds
// and removes its listeners on the owner thread. The factory and the timer
// provider are borrowed and must outlive the proxy.
class CConstCaptureCurveTimerProxy
  : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
  static constexpr int kDefaultRefreshTime = 50;

  // Takes a first copy of the curve and shows the factory's capture state
  // at once, without an event.
  CConstCaptureCurveTimerProxy(IConstCaptureCurveFactory* source, System::ITimerProvider* timerProvider);
  ~CConstCaptureCurveTimerProxy() override;
  CConstCaptureCurveTimerProxy(const CConstCaptureCurveTimerProxy&) = delete;
  CConstCaptureCurveTimerProxy& operator=(const CConstCaptureCurveTimerProxy&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // The proxy's copy: valid until the next tick that publishes a change.
  const Math::IFunction& GetValue() const override { return *m_curve; }
  // The factory's curve info.
  IConstObjectInfo& GetObjectInfo() override;
  IConstCurveInfo& GetInfo() override;
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }

  // Registers the tick anew with the new period (milliseconds).
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsCaptured() const override { return m_captured; }

  // When the curve changed since the last copy: takes a new copy and fires
  // the value-changed event. The flag is cleared before the copy is taken,
  // so a change that lands meanwhile is published again.
  void UpdateValue() override;
  // The tick.
  virtual void OnTimer();

  // While paused the ticks do nothing; what the factory did meanwhile is
  // published by the first tick after the pause ends.
  void SetPaused(bool paused) { m_enabled = !paused; }
  bool IsPaused() const { return !m_enabled; }

  // The factory's listeners; they run on the factory's notifying thread.
  void OnSourceValueChanged() { m_valueChanged = true; }
  void OnSourceCaptureBegin() { m_sourceCaptured = true; }
  void OnSourceCaptureEnd() { m_sourceCaptured = false; }

private:
  void StartTimer(int milliseconds);

  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  // Written on the factory's thread, read by the tick.
  std::atomic<bool> m_valueChanged{false};
  // Owner thread.
  std::atomic<bool> m_captured{false};
  std::atomic<bool> m_sourceCaptured{false};
  // Owned; made by the factory (the identity while the factory has no
  // curve). Never null.
  Math::IFunction* m_curve = nullptr;
  IConstCaptureCurveFactory* const m_source;
  System::ITimerProvider* const m_timerProvider;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_timerCommand = nullptr;
  Core::ICommand* m_captureBeginListener = nullptr;
  Core::ICommand* m_captureEndListener = nullptr;
  std::atomic<bool> m_enabled{true};
  int m_refreshTime = kDefaultRefreshTime;
};

} // namespace Tessel::DataModel::Objects
