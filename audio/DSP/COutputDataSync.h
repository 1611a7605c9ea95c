#pragma once

#include "audio/DSP/IOutputDataSync.h"

namespace Tessel::Audio::DSP {

// Counts samples and is due when a period (sample rate / refresh rate
// samples, truncated) has passed since the last reset. A refresh rate of 0
// makes the period 0: due after every block.
class COutputDataSync : public virtual IOutputDataSync
{
public:
  COutputDataSync() = default;

  bool IsDue() const override { return m_sampleCount >= m_period; }
  void ResetDue() override { m_sampleCount = 0; }
  // Recomputes the period; the count is kept.
  void SetRefreshRate(double rate) override;
  double GetRefreshRate() const override { return m_refreshRate; }

  // Recomputes the period and makes the sync due at once, so that the first
  // block at a new rate publishes.
  void SetSampleRate(double rate);
  // The count stops at the largest int rather than wrapping.
  void Advance(int frames);

  int GetPeriod() const { return m_period; }
  int GetSampleCount() const { return m_sampleCount; }

private:
  void UpdatePeriod();

  int m_sampleCount = 0;
  int m_period = 0;
  double m_refreshRate = 0.0;
  double m_sampleRate = 0.0;
};

} // namespace Tessel::Audio::DSP
