#pragma once

#include <cstdint>

#include "datamodel/Objects/CSurfaceInfo.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/System/CElapsedClock.h"
#include "foundation/System/ITimerProvider.h"
#include "math/CSweptCurvesFunction.h"
#include "math/IFunction.h"

namespace Tessel::DataModel::Objects {

// The recent history of a curve as a read-only surface z = f(t, x): the
// value at x of the curve as it was t seconds before the newest sample, for
// t from minus the duration to 0. The x axis is the time ("time", "s"), the
// y axis a copy of the curve's x axis and the z axis one of its y axis.
//
// The curve is sampled (its function cloned) on a timer of the timer
// provider every refresh period (100 ms at first), not on its change events,
// over a duration of 10 s at first; each sample fires the value-changed
// event. Every change of the duration or the period empties the history.
// The gesture events exist for the interface and never fire.
//
// The timer runs on the provider's thread, which must own this object and
// its source; there is no lock. The source is not owned and must stay alive
// while connected.
class CCaptureSurfaceFromCurveOverTime
  : public virtual TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
    public virtual Core::IRefreshTime
{
public:
  using Curve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
  // The clock of the sample times: nanoseconds that never go back.
  using TicksFunction = System::CElapsedClock::TicksFunction;

  // Connects source (a null source leaves the surface disconnected) and
  // registers the timer. Without a timer provider nothing is ever sampled.
  CCaptureSurfaceFromCurveOverTime(Curve* source, System::ITimerProvider* timerProvider);
  CCaptureSurfaceFromCurveOverTime(const CCaptureSurfaceFromCurveOverTime&) = delete;
  CCaptureSurfaceFromCurveOverTime& operator=(const CCaptureSurfaceFromCurveOverTime&) = delete;
  // Disconnects, which fires the value-changed event once more.
  ~CCaptureSurfaceFromCurveOverTime() override;

  // Disconnects (firing the value-changed event), then samples source from
  // the next tick on. The samples already taken stay until they age out;
  // where none applies the surface reads the constant default of the
  // curve's y axis. Takes copies of the curve's axes as its y and z axes.
  void Connect(Curve& source);
  // Stops sampling until the next Connect; the surface then reads 0 where no
  // sample applies. Fires the value-changed event.
  void Disconnect() override;

  // The span of the history and of the time axis, from -ms/1000 to 0 s. A
  // negative duration counts as 0. Fires the info's change event, then the
  // value-changed event.
  void SetDuration(int milliseconds);
  // The sampling period; below 1 ms counts as 1 ms.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return static_cast<int>(m_refreshPeriod); }

  // While paused no sample is taken; the clock runs on, so the surface later
  // bridges the pause by interpolation.
  void SetPaused(bool paused) { m_running = !paused; }
  bool IsPaused() const { return !m_running; }

  // The monotonic clock unless replaced (a host's clock, or one driven by
  // hand); null restores it. The elapsed time carries over to the new clock.
  void SetTicksFunction(TicksFunction ticks) { m_clock.SetTicksFunction(ticks); }

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  // The history itself: valid as long as this object.
  const Math::IBinaryFunction& GetValue() const override { return m_history; }
  IConstObjectInfo& GetObjectInfo() override { return m_info; }
  // The concrete info, so that the model can name and describe the surface.
  CSurfaceInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return false; }

private:
  void OnTimer();
  // Sizes the history for duration / period samples, which empties it.
  void ResizeHistory();

  Curve* m_source = nullptr;
  System::ITimerProvider* m_timerProvider;
  Core::ICommand* m_timerCommand = nullptr;
  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  Math::CSweptCurvesFunction m_history;
  CSurfaceInfo m_info{"", ""};
  float m_refreshPeriod = 100.0f;
  bool m_running = true;
  System::CElapsedClock m_clock;
};

} // namespace Tessel::DataModel::Objects
