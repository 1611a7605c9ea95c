/*
 * Builds one factory per curve info at construction and later passes changed curves on to them.
 * Factories, curves and dirty flags are matched by index, so all three lists must keep the same
 * order. The lock given to each factory is the one HandOverCurves holds while it replaces curves
 * and fires events.
 */
#include "audio/Plugin/CConstMTCaptureCurveFactories.h"

#include <algorithm>
#include <cstdio>

namespace Tessel::Audio::Plugin {

CConstMTCaptureCurveFactories::CConstMTCaptureCurveFactories(CurveInfos& curveInfos, const Curves& curves,
                                                             Core::ILock* lock)
  : m_lock(lock)
{
  const int count = curveInfos.GetCount();
  if (count <= 0)
    return;
  const int curveCount = curves.GetCount();
  if (curveCount < count)
    std::fprintf(stderr,
                 "Curve factories: %d curves for %d curve infos; the factories from %d on hold no curve\n",
                 curveCount, count, curveCount);

  GetVector().SetSize(count, false);
  for (int i = 0; i < count; ++i)
  {
    CMTCaptureCurveFactory& factory = GetFactory(i);
    factory.SetCurveInfo(&curveInfos.GetAt(i));
    if (i < curveCount)
      factory.SetCurve(curves.GetValue(i));
    factory.SetLock(lock);
  }
}

void CConstMTCaptureCurveFactories::HandOverCurves(const Curves& curves, DirtyFlags& dirtyFlags)
{
  const int count = std::min({GetCount(), curves.GetCount(), dirtyFlags.GetCount()});
  // The flags belong to the calling thread: reading them needs no lock, and
  // a round without a change keeps off the lock the GUI may be holding.
  int first = 0;
  // With flags clean, clean, dirty, first ends at 2 and both loops below start there.
  while (first < count && !dirtyFlags.GetAt(first).IsDirty())
    ++first;
  if (first == count)
    return;

  if (m_lock != nullptr)
    m_lock->Lock();
  // Replacing every changed curve before the first event lets a listener find the other curves
  // already up to date.
  for (int i = first; i < count; ++i)
  {
    if (dirtyFlags.GetAt(i).IsDirty())
      GetFactory(i).ReplaceCurve(curves.GetValue(i));
  }
  for (int i = first; i < count; ++i)
  {
    Core::IDirty& dirty = dirtyFlags.GetAt(i);
    if (dirty.IsDirty())
    {
      // Cleared before the event, so a flag raised again by a listener survives for the next call.
      dirty.ClearDirty();
      GetFactory(i).NotifyCurveChanged();
    }
  }
  if (m_lock != nullptr)
    m_lock->Unlock();
}

} // namespace Tessel::Audio::Plugin
