#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::Serialization {

// Undo and redo of a target's state. Undo and Redo do nothing when the
// matching query says no. The events fire after the answer of the matching
// query has changed; listeners query the history when notified.
class IHistoryManager
{
public:
  virtual bool CanRedo() const = 0;
  virtual bool CanUndo() const = 0;
  virtual void Redo() = 0;
  virtual void Undo() = 0;
  // Records the target's present state as a new step, unless it equals the
  // current one; drops the steps that could be redone.
  virtual void RecordState() = 0;
  // Rewrites the current step from the target's present state without adding
  // a step (records the first one when there is none).
  virtual void UpdateCurrentState() = 0;
  virtual void Clear() = 0;
  virtual Core::IEventProvider& GetCanRedoChangedEvent() = 0;
  virtual Core::IEventProvider& GetCanUndoChangedEvent() = 0;
  virtual ~IHistoryManager() = default;
};

} // namespace Tessel::Serialization
