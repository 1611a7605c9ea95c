/*
 * Guards a command behind an enabled flag and announces changes of that flag.
 */
#include "datamodel/Objects/CAction.h"

namespace Tessel::DataModel::Objects {

CAction::CAction(Core::ICommand* command, int owned) : m_command(command, owned) {}

void CAction::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  // Stored before the event fires, so a listener that reads IsEnabled sees the new state.
  m_enabled = enabled;
  m_enabledChangedEvent.Notify();
}

void CAction::Execute()
{
  Core::ICommand* command = m_command.GetObject();
  if (m_enabled && command != nullptr)
    command->Execute();
}

} // namespace Tessel::DataModel::Objects
