/*
 * Keeps a list of commands and runs them with the argument of each notification. The list holds
 * the address of the caller's command, also when it is added by reference, so a command must stay
 * alive while registered.
 */
#pragma once

#include "foundation/Core/TIArgEventProvider.h"
#include "foundation/Core/TIArgNotify.h"
#include "foundation/Core/TListenerList.h"

namespace Tessel::Core {

// CEventProvider for listeners that take an argument: Notify hands its
// argument to every listener, with the same order and re-entrancy rules.
template <typename A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A>
{
public:
  using Command = TIArgCommand<A>;

  TArgEventProvider() = default;
  TArgEventProvider(const TArgEventProvider&) = delete;
  TArgEventProvider& operator=(const TArgEventProvider&) = delete;

  void AddListener(Command* command) override { m_listeners.Add(command); }
  void AddListener(Command& command) override { AddListener(&command); }

  void RemoveListener(Command*& command, bool deleteCommand) override
  {
    if (command == nullptr)
      return;
    m_listeners.Remove(command);
    if (deleteCommand)
    {
      delete command;
      command = nullptr;
    }
  }

  void RemoveListener(Command* command) override { m_listeners.Remove(command); }

  void Notify(A argument) const override
  {
    // The argument is passed on as a named object and not forwarded: a by-value A is copied for
    // each listener, so none can move it away from the next.
    m_listeners.Walk([&argument](Command& command) { command.Execute(argument); });
  }

private:
  mutable TListenerList<Command> m_listeners;
};

} // namespace Tessel::Core
