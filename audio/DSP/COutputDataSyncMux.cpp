/*
 * Forwards sync calls to the syncs of two filters, looked up afresh through SyncOf, and merges
 * their answers. It holds no timing state of its own, only the two filter pointers.
 */
#include "audio/DSP/COutputDataSyncMux.h"

#include "audio/DSP/IFilter.h"

namespace Tessel::Audio::DSP {

COutputDataSyncMux::COutputDataSyncMux(IFilter* first, IFilter* second) : m_first(first), m_second(second) {}

IOutputDataSync* COutputDataSyncMux::SyncOf(IFilter* filter) const
{
  return filter != nullptr ? filter->GetOutputDataSync() : nullptr;
}

bool COutputDataSyncMux::IsDue() const
{
  const IOutputDataSync* first = SyncOf(m_first);
  const IOutputDataSync* second = SyncOf(m_second);
  // Both calls are made before the results are combined; written inside the || below, the second
  // would be skipped whenever the first is due.
  const bool firstDue = first != nullptr && first->IsDue();
  const bool secondDue = second != nullptr && second->IsDue();
  return firstDue || secondDue;
}

// Resets both, even one that was not yet due, so the two start their next period together.
void COutputDataSyncMux::ResetDue()
{
  if (IOutputDataSync* sync = SyncOf(m_first))
    sync->ResetDue();
  if (IOutputDataSync* sync = SyncOf(m_second))
    sync->ResetDue();
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
  if (IOutputDataSync* sync = SyncOf(m_first))
    sync->SetRefreshRate(rate);
  if (IOutputDataSync* sync = SyncOf(m_second))
    sync->SetRefreshRate(rate);
}

double COutputDataSyncMux::GetRefreshRate() const
{
  // Starting at 0 hides negative rates: -5 and 30 give 30, -5 alone gives 0.
  double rate = 0.0;
  if (const IOutputDataSync* sync = SyncOf(m_first))
    rate = sync->GetRefreshRate() > rate ? sync->GetRefreshRate() : rate;
  if (const IOutputDataSync* sync = SyncOf(m_second))
    rate = sync->GetRefreshRate() > rate ? sync->GetRefreshRate() : rate;
  return rate;
}

IOutputDataSync* COutputDataSyncMux::GetSync()
{
  return SyncOf(m_first) != nullptr || SyncOf(m_second) != nullptr ? this : nullptr;
}

} // namespace Tessel::Audio::DSP
