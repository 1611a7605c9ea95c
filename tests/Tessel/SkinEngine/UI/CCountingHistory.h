/*
 * Stands in for a history manager where a test needs only the number of recorded states.
 */
#pragma once

#include "foundation/Core/CEventProvider.h"
#include "foundation/Serialization/IHistoryManager.h"

namespace Tessel::SkinEngine::Testing {

// Counts the steps the skin window records; nothing can be undone.
class CCountingHistory : public Serialization::IHistoryManager
{
public:
  bool CanRedo() const override { return false; }
  // True from the first RecordState until Clear; Undo leaves the count as it is.
  bool CanUndo() const override { return records > 0; }
  void Redo() override {}
  void Undo() override {}
  void RecordState() override { ++records; }
  void UpdateCurrentState() override {}
  void Clear() override { records = 0; }
  // Listeners can be added, but nothing in this class notifies either event.
  Core::IEventProvider& GetCanRedoChangedEvent() override { return m_canRedoChanged; }
  Core::IEventProvider& GetCanUndoChangedEvent() override { return m_canUndoChanged; }

  int records = 0;

private:
  Core::CEventProvider m_canRedoChanged;
  Core::CEventProvider m_canUndoChanged;
};

} // namespace Tessel::SkinEngine::Testing
