#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/UI/ISkinWidgetOpenList.h"

namespace Tessel::SkinEngine {

// The open list of a skin build, in insertion order.
//
// Threads: the GUI thread.
class CSkinWidgetOpenList : public virtual ISkinWidgetOpenList
{
public:
  void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) override;
  void RemoveOpen(GUI::IChildCreate* object) override;

  // Runs every command in queue order, deleting each right after it ran, and
  // empties the list. The commands must not change the list.
  void OpenAll();
  // Deletes every command unrun.
  void Clear() { m_entries.clear(); }
  bool IsEmpty() const { return m_entries.empty(); }

private:
  using CEntry = std::pair<GUI::IChildCreate*, std::unique_ptr<Core::ICommand>>;
  std::vector<CEntry> m_entries;
};

} // namespace Tessel::SkinEngine
