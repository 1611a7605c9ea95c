#pragma once

#include <cstdint>

#include "datamodel/Objects/CCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/System/CElapsedClock.h"
#include "foundation/System/ITimerProvider.h"
#include "math/CSweptValues.h"

namespace Tessel::DataModel::Objects {

// The recent history of a float parameter as a read-only curve y = f(t):
// f(t) is the value the parameter had t seconds before the newest sample,
// for t from minus the duration to 0. The x axis is the time ("time", "s"),
// the y axis a copy of the parameter's info.
//
// The parameter is sampled on a timer of the timer provider every refresh
// period (50 ms at first), not on its change events, over a duration of
// 10 s at first; each sample fires the value-changed event. Every change of
// the duration or the period empties the history. The gesture events exist
// for the interface and never fire.
//
// The timer runs on the provider's thread, which must own this object and
// its source; there is no lock. The source is not owned and must stay alive
// while connected.
class CCurveFromParamOverTime : public virtual TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
                                public virtual Core::IRefreshTime
{
public:
  using Param = TIConstCaptureObject<float, IConstParamInfo>;
  // The clock of the sample times: nanoseconds that never go back.
  using TicksFunction = System::CElapsedClock::TicksFunction;

  // Connects source (a null source leaves the curve disconnected) and
  // registers the timer. Without a timer provider nothing is ever sampled.
  CCurveFromParamOverTime(Param* source, System::ITimerProvider* timerProvider);
  CCurveFromParamOverTime(const CCurveFromParamOverTime&) = delete;
  CCurveFromParamOverTime& operator=(const CCurveFromParamOverTime&) = delete;
  ~CCurveFromParamOverTime() override;

  // Samples source from the next tick on. The samples already taken stay
  // until they age out; where none applies the curve reads the new source's
  // default. Takes a copy of its info as the y axis; fires no value change.
  void Connect(Param& source);
  // Stops sampling until the next Connect; the curve then reads 0 where no
  // sample applies. Fires nothing.
  void Disconnect() override;

  // The span of the history and of the time axis, from -ms/1000 to 0 s. A
  // negative duration counts as 0. Fires the info's change event.
  void SetDuration(int milliseconds);
  // The sampling period; below 1 ms counts as 1 ms.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return static_cast<int>(m_refreshPeriod); }

  // While paused no sample is taken; the clock runs on, so the curve later
  // bridges the pause by interpolation.
  void SetPaused(bool paused) { m_running = !paused; }
  bool IsPaused() const { return !m_running; }

  // The monotonic clock unless replaced (a host's clock, or one driven by
  // hand); null restores it. The elapsed time carries over to the new clock.
  void SetTicksFunction(TicksFunction ticks) { m_clock.SetTicksFunction(ticks); }

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // The history itself: valid as long as this object.
  const Math::IFunction& GetValue() const override { return m_history; }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  // The concrete info, so that the model can name and describe the curve.
  CCurveInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return false; }

private:
  void OnTimer();
  // Sizes the history for duration / period samples, which empties it.
  void ResizeHistory();

  Param* m_source = nullptr;
  System::ITimerProvider* m_timerProvider;
  Core::ICommand* m_timerCommand = nullptr;
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Math::CSweptValues m_history;
  CCurveInfo m_info{"", ""};
  float m_refreshPeriod = 50.0f;
  bool m_running = true;
  System::CElapsedClock m_clock;
};

} // namespace Tessel::DataModel::Objects
