#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::System {

// Runs commands periodically on the provider's thread. The provider never
// owns the commands.
class ITimerProvider
{
public:
  // From now on runs the command every period (milliseconds).
  virtual void AddTimer(int periodMilliseconds, Core::ICommand* command) = 0;
  // Unregisters the command; with deleteCommand it is also deleted and the
  // caller's pointer nulled, whether it was registered or not.
  virtual void RemoveTimer(Core::ICommand*& command, bool deleteCommand) = 0;
  virtual ~ITimerProvider() = default;
};

} // namespace Tessel::System
