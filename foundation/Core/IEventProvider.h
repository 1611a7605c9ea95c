#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::Core {

// Registration of listener commands with an event. The provider never owns
// its listeners.
class IEventProvider
{
public:
  // Appends the command (not null) to the listeners; a command added twice
  // runs twice per notification.
  virtual void AddListener(ICommand* command) = 0;
  // The same for a command given by reference; goes through the first form.
  virtual void AddListener(ICommand& command) = 0;
  // Removes every registration of the command; when deleteCommand is set,
  // also deletes the command and nulls the caller's pointer. A null command
  // does nothing.
  virtual void RemoveListener(ICommand*& command, bool deleteCommand) = 0;
  // Removes every registration of the command and leaves it alive.
  virtual void RemoveListener(ICommand* command) = 0;
  virtual ~IEventProvider() = default;
};

} // namespace Tessel::Core
