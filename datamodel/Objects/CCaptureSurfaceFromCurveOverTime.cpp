/*
 * Fills m_history with timed clones of a source curve and hands that history out as the surface
 * value. Control comes from the timer provider through OnTimer; Connect supplies the source and
 * axis descriptions, while the duration and the refresh period together decide how many curves are
 * kept. Both setters therefore end up in ResizeHistory, and a change to either one starts the
 * history afresh.
 */
#include "datamodel/Objects/CCaptureSurfaceFromCurveOverTime.h"

#include <cmath>
#include <cstdio>

#include "foundation/Core/TCommand.h"
#include "math/CConstantFunction.h"
#include "math/CSweptValues.h"

namespace Tessel::DataModel::Objects {

namespace {

constexpr int kDefaultRefreshTime = 100;
constexpr int kDefaultDuration = 10000;

// Samples of period milliseconds over durationSeconds, bounded before they
// size the ring: the duration comes from skins and model files.
int GetSamplesCount(float durationSeconds, float period)
{
  // Rounds down to whole periods: 10 s at 300 ms gives 33.33, so 33 samples.
  const double count = std::floor(static_cast<double>(durationSeconds) * 1000.0 / period);
  // Written as a negated test so that a NaN count also yields 0.
  if (!(count > 0.0))
    return 0;
  // The cap is compared in double, before the cast, because converting an out-of-range double to
  // int is undefined.
  return count < Math::CSweptValues::kMaxRingSize ? static_cast<int>(count) : Math::CSweptValues::kMaxRingSize;
}

} // namespace

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(Curve* source,
                                                                   System::ITimerProvider* timerProvider)
  : m_timerProvider(timerProvider)
{
  if (source != nullptr)
    Connect(*source);
  if (m_timerProvider == nullptr)
    std::fprintf(stderr, "Surface over time created without a timer provider: it never samples\n");
  // The period is set first, so the SetDuration below sizes the ring from both defaults: 10 s /
  // 100 ms asks for 100 samples.
  SetRefreshTime(kDefaultRefreshTime);
  SetDuration(kDefaultDuration);
  // Sample times count from here.
  m_clock.Restart();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
  Disconnect();
  // The command calls back into this object, so it must leave the provider before the object is
  // gone.
  if (m_timerProvider != nullptr && m_timerCommand != nullptr)
    m_timerProvider->RemoveTimer(m_timerCommand, true);
}

void CCaptureSurfaceFromCurveOverTime::Connect(Curve& source)
{
  // Listeners notified from here still find no source and a default of 0; the new source is stored
  // only afterwards.
  Disconnect();
  m_source = &source;
  IConstCurveInfo& info = source.GetInfo();
  m_history.SetDefaultCurve(Math::CConstantFunction(info.GetYInfo().GetDefault()));
  m_info.SetYInfo(info.GetXInfo());
  m_info.SetZInfo(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
  m_source = nullptr;
  m_history.SetDefaultCurve(Math::CConstantFunction(0.0f));
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds)
{
  if (milliseconds < 0)
  {
    std::fprintf(stderr, "Surface over time: duration %d ms is negative; 0 is used\n", milliseconds);
    milliseconds = 0;
  }
  const float seconds = static_cast<float>(milliseconds) * 0.001f;
  m_history.SetDuration(seconds);
  ResizeHistory();
  m_info.SetXInfo(CParamInfo(2, -seconds, 0.0f, 0.0f, "time", "s"));
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int milliseconds)
{
  // A period of at least 1 also keeps the division in GetSamplesCount away from zero.
  if (milliseconds < 1)
    milliseconds = 1;
  m_refreshPeriod = static_cast<float>(milliseconds);
  if (m_timerProvider != nullptr)
  {
    // The old command must go before its pointer is overwritten, or two timers would sample at
    // once.
    if (m_timerCommand != nullptr)
      m_timerProvider->RemoveTimer(m_timerCommand, true);
    m_timerCommand =
      new Core::TCommand<CCaptureSurfaceFromCurveOverTime>(this, &CCaptureSurfaceFromCurveOverTime::OnTimer);
    m_timerProvider->AddTimer(milliseconds, m_timerCommand);
  }
  ResizeHistory();
}

void CCaptureSurfaceFromCurveOverTime::OnTimer()
{
  if (!m_running || m_source == nullptr)
    return;
  const float now = static_cast<float>(m_clock.GetElapsedMilliseconds() * 0.001);
  // A sample no later than the newest is dropped by the history, which
  // otherwise keeps a clone of the curve.
  m_history.AddCurve(now, m_source->GetValue());
  m_valueChangedEvent.Notify();
}

void CCaptureSurfaceFromCurveOverTime::ResizeHistory()
{
  m_history.SetCurveCount(GetSamplesCount(m_history.GetDuration(), m_refreshPeriod));
}

} // namespace Tessel::DataModel::Objects
