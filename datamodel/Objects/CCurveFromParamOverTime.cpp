/*
 * Keeps a rolling history of one float parameter and presents it as a curve. The provider's timer
 * calls OnTimer, which stamps the source's current value with the elapsed seconds, adds it to the
 * history and fires the value-changed event. Duration and refresh period together fix the number
 * of samples, so both setters end up in ResizeHistory, which reads the duration back from the
 * history.
 */
#include "datamodel/Objects/CCurveFromParamOverTime.h"

#include <cmath>
#include <cstdio>

#include "foundation/Core/TCommand.h"

namespace Tessel::DataModel::Objects {

namespace {

constexpr int kDefaultRefreshTime = 50;
constexpr int kDefaultDuration = 10000;

// Samples of period milliseconds over durationSeconds, bounded before they
// size the ring: the duration comes from skins and model files.
int GetSamplesCount(float durationSeconds, float period)
{
  // The defaults give 10 s * 1000 / 50 ms = 200 samples; 40 ms at that period gives 0.8, floored
  // to 0.
  const double count = std::floor(static_cast<double>(durationSeconds) * 1000.0 / period);
  // Written as a negation so that NaN also gives 0.
  if (!(count > 0.0))
    return 0;
  // Compared as a double, so a huge count never reaches the int conversion.
  return count < Math::CSweptValues::kMaxRingSize ? static_cast<int>(count) : Math::CSweptValues::kMaxRingSize;
}

} // namespace

CCurveFromParamOverTime::CCurveFromParamOverTime(Param* source, System::ITimerProvider* timerProvider)
  : m_timerProvider(timerProvider)
{
  if (source != nullptr)
    Connect(*source);
  if (m_timerProvider == nullptr)
    std::fprintf(stderr, "Curve over time created without a timer provider: it never samples\n");
  SetRefreshTime(kDefaultRefreshTime);
  SetDuration(kDefaultDuration);
  // Sample times count from here.
  m_clock.Restart();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
  Disconnect();
  // The command holds a pointer to this object, so no tick may reach it after destruction.
  if (m_timerProvider != nullptr && m_timerCommand != nullptr)
    m_timerProvider->RemoveTimer(m_timerCommand, true);
}

void CCurveFromParamOverTime::Connect(Param& source)
{
  m_source = nullptr;
  m_history.SetDefaultValue(0.0f);
  m_source = &source;
  m_history.SetDefaultValue(source.GetInfo().GetDefault());
  m_info.SetYInfo(source.GetInfo());
}

void CCurveFromParamOverTime::Disconnect()
{
  m_source = nullptr;
  m_history.SetDefaultValue(0.0f);
}

void CCurveFromParamOverTime::SetDuration(int milliseconds)
{
  if (milliseconds < 0)
  {
    std::fprintf(stderr, "Curve over time: duration %d ms is negative; 0 is used\n", milliseconds);
    milliseconds = 0;
  }
  const float seconds = static_cast<float>(milliseconds) * 0.001f;
  m_history.SetDuration(seconds);
  ResizeHistory();
  m_info.SetXInfo(CParamInfo(2, -seconds, 0.0f, 0.0f, "time", "s"));
}

void CCurveFromParamOverTime::SetRefreshTime(int milliseconds)
{
  // Also keeps the division by the period in GetSamplesCount away from zero.
  if (milliseconds < 1)
    milliseconds = 1;
  m_refreshPeriod = static_cast<float>(milliseconds);
  if (m_timerProvider != nullptr)
  {
    if (m_timerCommand != nullptr)
      m_timerProvider->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new Core::TCommand<CCurveFromParamOverTime>(this, &CCurveFromParamOverTime::OnTimer);
    m_timerProvider->AddTimer(milliseconds, m_timerCommand);
  }
  ResizeHistory();
}

void CCurveFromParamOverTime::OnTimer()
{
  // The timer keeps ticking while paused or disconnected; such ticks add no sample and fire
  // nothing.
  if (!m_running || m_source == nullptr)
    return;
  const float now = static_cast<float>(m_clock.GetElapsedMilliseconds() * 0.001);
  // A sample no later than the newest is dropped by the history.
  m_history.AddValue(now, m_source->GetValue());
  m_valueChangedEvent.Notify();
}

void CCurveFromParamOverTime::ResizeHistory()
{
  m_history.SetValueCount(GetSamplesCount(m_history.GetDuration(), m_refreshPeriod));
}

} // namespace Tessel::DataModel::Objects
