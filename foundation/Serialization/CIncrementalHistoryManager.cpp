/*
 * Keeps a list of snapshots and an iterator to the current one. RecordState has the target write a
 * new snapshot against the current one and appends it; Undo and Redo move the iterator and have
 * the target read the snapshot it reaches. The two abilities are noted before an operation, and
 * listeners are told after it if they differ.
 */
#include "foundation/Serialization/CIncrementalHistoryManager.h"

#include <cstdio>
#include <iterator>

namespace Tessel::Serialization {

// m_snapshots is declared before m_current, so the list exists when its end is taken.
CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* target)
  : m_current(m_snapshots.end()), m_target(target)
{
}

CIncrementalHistoryManager::~CIncrementalHistoryManager()
{
  Clear();
}

void CIncrementalHistoryManager::SetMaxStatesCount(int count)
{
  if (count < -1)
  {
    std::fprintf(stderr, "Undo history: a limit of %d snapshots is taken as no limit\n", count);
    count = -1;
  }
  m_maxCount = count;
}

int CIncrementalHistoryManager::GetStatesCount() const
{
  return static_cast<int>(m_snapshots.size());
}

bool CIncrementalHistoryManager::CanRedo() const
{
  // The empty test has to come first: m_current is then the end, which must not be advanced.
  return !m_snapshots.empty() && std::next(m_current) != m_snapshots.end();
}

bool CIncrementalHistoryManager::CanUndo() const
{
  return !m_snapshots.empty() && m_current != m_snapshots.begin();
}

void CIncrementalHistoryManager::NotifyUndo(bool couldUndo) const
{
  if (CanUndo() != couldUndo)
    m_canUndoChangedEvent.Notify();
}

void CIncrementalHistoryManager::NotifyRedo(bool couldRedo) const
{
  if (CanRedo() != couldRedo)
    m_canRedoChangedEvent.Notify();
}

void CIncrementalHistoryManager::Redo()
{
  if (m_target == nullptr || !CanRedo())
    return;
  const bool couldUndo = CanUndo();
  ++m_current;
  m_target->DeSerialize(**m_current);
  NotifyRedo(true);
  NotifyUndo(couldUndo);
}

void CIncrementalHistoryManager::Undo()
{
  if (m_target == nullptr || !CanUndo())
    return;
  const bool couldRedo = CanRedo();
  --m_current;
  m_target->DeSerialize(**m_current);
  NotifyUndo(true);
  NotifyRedo(couldRedo);
}

void CIncrementalHistoryManager::DropOldest()
{
  // The current snapshot is the newest: it goes only when the limit is 0.
  m_snapshots.pop_front();
  if (m_snapshots.empty())
    m_current = m_snapshots.end();
}

void CIncrementalHistoryManager::RecordState()
{
  const bool couldUndo = CanUndo();
  const bool couldRedo = CanRedo();
  if (m_target == nullptr)
    return;

  const CIncrementalMemDataObject* previous = m_snapshots.empty() ? nullptr : m_current->get();
  std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(previous));
  m_target->Serialize(*snapshot);
  // Leaving here keeps the redo steps, which are cut only once a change is certain. A first
  // snapshot has no previous one and so counts as changed.
  if (snapshot->IsUnchanged())
    return;

  if (!m_snapshots.empty())
    m_snapshots.erase(std::next(m_current), m_snapshots.end());
  m_snapshots.push_back(std::move(snapshot));
  m_current = std::prev(m_snapshots.end());

  // With a limit of 3 and 3 held, the push makes 4 and one goes; if the limit was lowered, several
  // go at once. The snapshot now in front still points to a dropped one, so that link is cut.
  if (m_maxCount >= 0 && GetStatesCount() > m_maxCount)
  {
    while (GetStatesCount() > m_maxCount)
      DropOldest();
    if (!m_snapshots.empty())
      m_snapshots.front()->SetPrevious(nullptr);
  }

  NotifyUndo(couldUndo);
  NotifyRedo(couldRedo);
}

void CIncrementalHistoryManager::UpdateCurrentState()
{
  if (m_target == nullptr)
    return;
  if (m_snapshots.empty())
  {
    RecordState();
    return;
  }
  CIncrementalMemDataObject& current = **m_current;
  // Clear leaves the snapshot marked as changed, so ResetUnchanged must follow before the target
  // writes again. Later snapshots stay available for redo.
  current.Clear();
  current.ResetUnchanged();
  m_target->Serialize(current);
}

void CIncrementalHistoryManager::Clear()
{
  const bool couldUndo = CanUndo();
  const bool couldRedo = CanRedo();
  // This invalidates m_current, which is therefore reset before the notifications query it.
  m_snapshots.clear();
  m_current = m_snapshots.end();
  NotifyRedo(couldRedo);
  NotifyUndo(couldUndo);
}

} // namespace Tessel::Serialization
