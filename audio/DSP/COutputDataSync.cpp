#include "audio/DSP/COutputDataSync.h"

#include <limits>

namespace Tessel::Audio::DSP {

void COutputDataSync::SetRefreshRate(double rate)
{
  m_refreshRate = rate;
  UpdatePeriod();
}

void COutputDataSync::SetSampleRate(double rate)
{
  m_sampleRate = rate;
  UpdatePeriod();
  m_sampleCount = m_period;
}

void COutputDataSync::Advance(int frames)
{
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (frames > 0 && m_sampleCount > kMax - frames)
    m_sampleCount = kMax;
  else if (frames < 0 && m_sampleCount < kMin - frames)
    m_sampleCount = kMin;
  else
    m_sampleCount += frames;
}

// A quotient outside the int range (a tiny refresh rate) is held at its
// limit, and a NaN one gives 0, rather than overflowing the conversion.
void COutputDataSync::UpdatePeriod()
{
  if (m_refreshRate == 0.0)
  {
    m_period = 0;
    return;
  }
  const double period = m_sampleRate / m_refreshRate;
  if (period != period)
    m_period = 0;
  else if (period >= static_cast<double>(std::numeric_limits<int>::max()))
    m_period = std::numeric_limits<int>::max();
  else if (period <= static_cast<double>(std::numeric_limits<int>::min()))
    m_period = std::numeric_limits<int>::min();
  else
    m_period = static_cast<int>(period);
}

} // namespace Tessel::Audio::DSP
