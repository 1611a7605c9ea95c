#pragma once

namespace Tessel::Audio::DSP {

// Paces the publication of a filter's outputs by processed samples: due once
// per refresh period.
class IOutputDataSync
{
public:
  virtual bool IsDue() const = 0;
  // Starts a new period.
  virtual void ResetDue() = 0;
  virtual void SetRefreshRate(double rate) = 0;
  virtual double GetRefreshRate() const = 0;
  virtual ~IOutputDataSync() = default;
};

} // namespace Tessel::Audio::DSP
