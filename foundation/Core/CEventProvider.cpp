/*
 * Passes registration and notification on to the listener list, and deletes a command only when
 * RemoveListener is asked to.
 */
#include "foundation/Core/CEventProvider.h"

namespace Tessel::Core {

CEventProvider::~CEventProvider() = default;

void CEventProvider::AddListener(ICommand* command)
{
  m_listeners.Add(command);
}

void CEventProvider::AddListener(ICommand& command)
{
  AddListener(&command);
}

void CEventProvider::RemoveListener(ICommand*& command, bool deleteCommand)
{
  if (command == nullptr)
    return;
  // Removed before the delete, so the list is not left with a pointer to a destroyed command.
  m_listeners.Remove(command);
  if (deleteCommand)
  {
    delete command;
    command = nullptr;
  }
}

void CEventProvider::RemoveListener(ICommand* command)
{
  m_listeners.Remove(command);
}

void CEventProvider::Notify() const
{
  m_listeners.Walk([](ICommand& command) { command.Execute(); });
}

} // namespace Tessel::Core
