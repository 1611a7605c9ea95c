#pragma once

namespace Tessel::System {

// Something that wants a turn when its host has nothing else to do (a
// plug-in editor, which the host may offer idle time).
//
// Threads: the host's thread that offers the idle time.
class IIdleListener
{
public:
  virtual void OnIdle() = 0;
  virtual ~IIdleListener() = default;
};

} // namespace Tessel::System
