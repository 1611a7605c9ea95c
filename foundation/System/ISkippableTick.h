#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::System {

// A periodic command that a clock on another thread may ask, before handing
// a tick over to the command's own thread, whether the tick has anything to
// do: an idle command then costs its thread no wake-up.
class ISkippableTick : public virtual Core::ICommand
{
public:
  // Called on the clock's thread, while the command's own thread may run
  // it: true when a run now would do nothing. The tick is then dropped, and
  // the command is not run for it.
  virtual bool SkipTick() = 0;
};

} // namespace Tessel::System
