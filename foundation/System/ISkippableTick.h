#pragma once

#include "foundation/Core/ICommand.h"

namespace Tessel::System {

// A periodic command that a clock on another thread may ask, before handing
// a tick over to the command's own thread, whether the tick has anything to
// do: an idle command then costs its thread no wake-up.
//
// Whatever gives an idle command work calls CPollClock::Wake afterwards, so
// that a clock asleep because every command was idle ticks again.
class ISkippableTick : public virtual Core::ICommand
{
public:
  // Called on the clock's thread, while the command's own thread may run
  // it: true when a run now would do nothing. The tick is then dropped, and
  // the command is not run for it.
  virtual bool SkipTick() = 0;
  // The same question without dropping a tick: the clock asks it before it
  // sleeps. Only a command that counts its skipped ticks needs its own.
  virtual bool IsIdle() { return SkipTick(); }
};

} // namespace Tessel::System
