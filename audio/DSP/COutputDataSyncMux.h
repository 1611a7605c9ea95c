#pragma once

#include "audio/DSP/IOutputDataSync.h"

namespace Tessel::Audio::DSP {

class IFilter;

// The syncs of two filters seen as one (a stereo filter's two mono filters).
// The filters are not owned; each is asked for its sync at every call, and a
// filter without one (or a missing filter) is skipped.
class COutputDataSyncMux : public virtual IOutputDataSync
{
public:
  COutputDataSyncMux(IFilter* first, IFilter* second);

  // Asks both syncs (each may count on being asked) and is due when either is.
  bool IsDue() const override;
  void ResetDue() override;
  void SetRefreshRate(double rate) override;
  // The larger of 0 and the rates of the syncs present.
  double GetRefreshRate() const override;

  // This mux when either filter has a sync, else null: what a stereo filter
  // returns as its own sync.
  IOutputDataSync* GetSync();

private:
  IOutputDataSync* SyncOf(IFilter* filter) const;

  IFilter* m_first;
  IFilter* m_second;
};

} // namespace Tessel::Audio::DSP
