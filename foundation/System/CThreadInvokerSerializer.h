#pragma once

#include <atomic>
#include <deque>

#include "foundation/Core/ICommand.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TOwnership.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/ISkippableTick.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::System {

// A thread invoker whose posted commands wait in a queue until the next tick
// of a timer provider, which runs them all on the provider's thread. Used so
// that other threads hand work to the GUI thread, drained every refresh time.
//
// InvokeAsync may be called from any thread; Start, Stop and SetRefreshTime
// by the owner, on the provider's thread. Destruction does not unregister
// from the provider (the owner calls Stop first), and must not happen from
// within one of the serializer's own commands. A tick with an empty queue
// may be skipped by a clock on another thread (ISkippableTick).
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual ISkippableTick,
                                 public virtual Core::IRefreshTime
{
public:
  // Inactive: posted commands wait for Start.
  CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timerProvider, int refreshTimeMilliseconds);
  // Discards the queue (owned commands are deleted unrun).
  ~CThreadInvokerSerializer() override;
  CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
  CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

  // Handed straight to the target invoker, ahead of the queue; false, with
  // an owned command deleted, when there is no target.
  bool InvokeAndWait(Core::ICommand* command, bool owned) override;
  // Runs at the next tick. False for a null command, and while refusing
  // (an owned command is then deleted unrun).
  bool InvokeAsync(Core::ICommand* command, bool owned) override;
  // Accepting (the start) or refusing posts from now on: once the call
  // returns, no post that was refused can still join the queue.
  void SetAccepting(bool accepting);

  // While active, registers anew at the new period.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  // Registers with the timer provider; nothing when already active.
  void Start();
  // Unregisters; a Stop from a running command ends the tick after it.
  void Stop();
  // Discards what is queued, owned commands deleted unrun; waits for a tick
  // in progress on another thread.
  void Clear();

private:
  // The tick: runs the queue, including what its commands post meanwhile.
  void Execute() override;
  bool SkipTick() override;

  std::deque<Core::TOwnership<Core::ICommand>> m_queue;
  ITimerProvider* m_timerProvider;
  IThreadInvoker* m_target;
  CCriticalSection m_queueLock;
  // Held while the queue is run or cleared.
  CCriticalSection m_runLock;
  int m_refreshTime;
  std::atomic<bool> m_active{false};
  // Under m_queueLock.
  bool m_accepting = true;
};

} // namespace Tessel::System
