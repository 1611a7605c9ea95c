#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::System {

// Runs commands on a thread of its own. With owned = true the invoker takes
// the command over and deletes it once it has run or been discarded, or at
// once when it refuses it (answers false).
class IThreadInvoker
{
public:
  // Runs the command on the invoker's thread and returns once it has run.
  virtual bool InvokeAndWait(Core::ICommand* command, bool owned) = 0;
  // Queues the command for the invoker's thread and returns at once.
  virtual bool InvokeAsync(Core::ICommand* command, bool owned) = 0;
  virtual ~IThreadInvoker() = default;
};

} // namespace Tessel::System
