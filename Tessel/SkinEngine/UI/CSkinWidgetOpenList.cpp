/*
 * Holds the commands that open a skin's widgets until the build is ready to run them, each paired
 * with the object it belongs to so that it can be withdrawn.
 */
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"

#include <algorithm>

namespace Tessel::SkinEngine {

void CSkinWidgetOpenList::QueueOpen(GUI::IChildCreate* object, Core::ICommand* command)
{
  // Owned before the vector grows, so the command is freed if the insertion throws.
  std::unique_ptr<Core::ICommand> owned(command);
  m_entries.emplace_back(object, std::move(owned));
}

void CSkinWidgetOpenList::RemoveOpen(GUI::IChildCreate* object)
{
  // Removes only the first entry of the object and drops its command unrun; an unknown object
  // changes nothing.
  const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                  [object](const CEntry& entry) { return entry.first == object; });
  if (found != m_entries.end())
    m_entries.erase(found);
}

void CSkinWidgetOpenList::OpenAll()
{
  std::vector<CEntry> entries;
  // The member list is already empty while the commands run.
  entries.swap(m_entries);
  for (CEntry& entry : entries) {
    if (entry.second)
      entry.second->Execute();
    entry.second.reset();
  }
}

} // namespace Tessel::SkinEngine
