#pragma once

#include <list>
#include <memory>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Serialization/CIncrementalMemDataObject.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::Serialization {

// The undo history of one serialisable target (not owned), kept as a chain of
// snapshots that share unchanged values. Each snapshot holds the whole state:
// the first one recorded is the state undo finally returns to. A recording
// that changes nothing adds no step. Without a target only the queries and
// Clear act. Not locked: the history, its target and the listeners of its
// events are used on one thread at a time, and listeners run inside the
// operation that notifies them.
class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
  explicit CIncrementalHistoryManager(ISerializable* target);
  // Clears the history first, with its notifications.
  ~CIncrementalHistoryManager() override;

  CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
  CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

  // The most snapshots kept (-1, the default, for no limit; other negative
  // counts are taken as -1). The oldest ones are dropped at the next
  // recording, not at once.
  void SetMaxStatesCount(int count);
  int GetStatesCount() const;

  bool CanRedo() const override;
  bool CanUndo() const override;
  void Redo() override;
  void Undo() override;
  void RecordState() override;
  void UpdateCurrentState() override;
  void Clear() override;
  Core::IEventProvider& GetCanRedoChangedEvent() override { return m_canRedoChangedEvent; }
  Core::IEventProvider& GetCanUndoChangedEvent() override { return m_canUndoChangedEvent; }

private:
  using CSnapshots = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

  void DropOldest();
  void NotifyUndo(bool couldUndo) const;
  void NotifyRedo(bool couldRedo) const;

  CSnapshots m_snapshots;
  // The snapshot matching the target's present state; the end when empty.
  CSnapshots::iterator m_current;
  ISerializable* m_target;
  Core::CEventProvider m_canUndoChangedEvent;
  Core::CEventProvider m_canRedoChangedEvent;
  int m_maxCount = -1;
};

} // namespace Tessel::Serialization
