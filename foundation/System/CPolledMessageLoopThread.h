#pragma once

#include <memory>

#include "foundation/System/CMessageLoopThread.h"
#include "foundation/System/CPollClock.h"
#include "foundation/System/CTimerWithThreadSynchronization.h"

namespace Tessel::System {

// A message loop thread whose timer serializer (GetTimerSerializer) ticks
// from the process's poll clock instead of a timer of its own loop: the
// clock asks the serializer on its thread whether a tick has work (every
// client a skippable tick that skips it) and wakes this loop only then, so
// the loop's polls share the clock's one wake-up per period with every
// other poll of the process. Without a poll clock the serializer stays on
// this loop. The loop's own timers are unchanged.
class CPolledMessageLoopThread : public CMessageLoopThread
{
public:
  CPolledMessageLoopThread();
  // The serializer goes back to this loop before the clock is given back.
  ~CPolledMessageLoopThread() override;

private:
  // Moves the serializer onto the provider, on the loop's thread.
  void MoveSerializer(ITimerProvider* provider);

  CPollClock::CClaim m_clock;
  // Null while the serializer ticks from this loop.
  std::unique_ptr<CTimerWithThreadSynchronization> m_ticks;
};

} // namespace Tessel::System
