#pragma once

#include "foundation/Core/ICommand.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/ILayoutCell.h"

namespace Tessel::Layout {

// One child of a group or of a table row: the cell, the holder's own copy of
// its options and whether the holder deletes it.
class CLayoutEntry
{
public:
  CLayoutEntry(ILayoutCell* child, const CLayoutOptions& options, int owned)
    : m_child(child), m_options(options), m_owned(owned)
  {
  }
  CLayoutEntry(const CLayoutEntry&) = delete;
  CLayoutEntry& operator=(const CLayoutEntry&) = delete;

  ILayoutCell* GetChild() const { return m_child; }
  CLayoutOptions& GetOptions() { return m_options; }
  const CLayoutOptions& GetOptions() const { return m_options; }

  // Ends the holder's hold on the child: unsubscribes the holder's
  // invalidate command, then deletes the child when it is owned and
  // deleting is asked for; a child left alive loses its link to the holder,
  // which may not outlive it.
  void Release(Core::ICommand& invalidate, bool deleteIfOwned)
  {
    m_options.GetChangedEvent().RemoveListener(&invalidate);
    if (m_owned == 1 && deleteIfOwned)
      delete m_child;
    else
      m_child->SetParent(nullptr);
    m_child = nullptr;
  }

private:
  ILayoutCell* m_child;
  CLayoutOptions m_options;
  int m_owned;
};

} // namespace Tessel::Layout
