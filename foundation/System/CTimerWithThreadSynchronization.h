#pragma once

#include <atomic>
#include <memory>
#include <unordered_map>

#include "foundation/Core/ICommand.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::System {

// A timer provider clocked by another provider (typically a timer thread)
// whose commands run on a target thread: each tick is posted to the target
// invoker. While a posted tick of a timer waits to run, that timer's further
// ticks are dropped, at most 16 in a row (the 17th posts again, in case the
// target discarded the waiting one), so a lagging target never piles ticks
// up. A command that is an ISkippableTick is asked on the clock thread
// before each post, and its idle ticks are dropped there.
//
// AddTimer, RemoveTimer and destruction happen on the target thread. A tick
// still waiting when its timer is removed, or the synchronizer destroyed,
// runs nothing. Destruction unregisters every timer from the underlying
// provider, which must still exist then.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
  CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target);
  ~CTimerWithThreadSynchronization() override;
  CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
  CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

  // A command already registered keeps one timer, at the new period. A null
  // command is ignored.
  void AddTimer(int periodMilliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

private:
  // What a timer's ticks share between the clock thread and the target
  // thread; the ticks posted to the target keep it alive.
  struct CClientState
  {
    explicit CClientState(Core::ICommand* command) : command(command) {}

    Core::ICommand* const command;
    CCriticalSection lock;
    // Under the lock: no tick of this timer waits on the target thread.
    bool ready = true;
    // Under the lock: ticks dropped in a row.
    int skipped = 0;
    // Cleared when the timer is removed.
    std::atomic<bool> live{true};
  };

  class CThreadSyncCommandAdapter;
  class CPostedTick;

  // Drops the timer from the underlying provider, which deletes its adapter.
  void Unregister(CThreadSyncCommandAdapter* adapter);

  ITimerProvider* m_provider;
  IThreadInvoker* m_target;
  std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_adapters;
};

} // namespace Tessel::System
