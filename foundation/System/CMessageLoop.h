#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "foundation/Core/ICommand.h"
#include "foundation/Core/TOwnership.h"
#include "foundation/System/CCommandThread.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/CEvent.h"
#include "foundation/System/CPreciseCPUWatch.h"
#include "foundation/System/CTimerSerializer.h"
#include "foundation/System/CWaitableEvent.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::System {

// A worker thread with a command queue and periodic timers. Commands posted
// from any thread, and timer commands, all run on the loop's thread, one at
// a time and in posting order, so that the objects living on that thread
// need no locks of their own.
//
// Queued commands and due timers alternate while both wait; timers are
// scheduled only when nothing waits. A timer runs one period after it was
// added and then one period after the start of its previous run; missed
// periods are not made up.
//
// A timer's command may remove or re-add itself or any other timer. Once
// RemoveTimer or AddTimer returns on another thread, no run of that timer
// that had begun is still in progress, so the caller may delete the command.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
  // Not started: commands and timers may be added and wait for Start.
  CMessageLoop();
  // Stops the loop (joining its thread) and discards what is still queued
  // without running it: owned commands are deleted, and callers blocked in
  // InvokeAndWait are released with false. Timer commands are not deleted.
  // It may also be destroyed by one of its own commands; the loop then ends
  // once that command returns.
  ~CMessageLoop() override;
  CMessageLoop(const CMessageLoop&) = delete;
  CMessageLoop& operator=(const CMessageLoop&) = delete;

  // On the loop thread, runs the command at once, ahead of anything queued.
  // Elsewhere, queues it and blocks until the loop has run it, also while the
  // loop is stopped; false when the command was discarded (or is null).
  bool InvokeAndWait(Core::ICommand* command, bool owned) override;
  // False for a null command. Like InvokeAndWait and AddTimer, it touches
  // nothing of the loop once the command may run, so the command may
  // destroy the loop while its poster is still inside the call.
  bool InvokeAsync(Core::ICommand* command, bool owned) override;

  // A command already registered keeps one timer, restarted now with the new
  // period; a run of it that was due is dropped. Negative periods count as
  // 0, which makes the timer due whenever nothing else waits.
  void AddTimer(int periodMilliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

  // Returns once the loop thread runs; false, logged, when the thread cannot
  // be created. Called on a running loop it changes nothing; called on the
  // loop thread after Stop, it keeps the loop running.
  bool Start();
  // The loop ends after the command or timer it is running returns; what is
  // still queued stays queued for a later Start. Joins the loop thread,
  // unless called on it: then it returns at once.
  void Stop();
  bool IsRunning() const { return m_running; }
  // The commands posted and not yet taken by the loop, InvokeAndWait's
  // included: for tests and diagnostics, out of date once other threads post.
  int GetQueuedCount() const;

  // Multiplexes timers onto one timer of this loop; used and configured on
  // the loop thread.
  CTimerSerializer& GetTimerSerializer() { return m_timerSerializer; }

private:
  struct CInvokeWaiter
  {
    CEvent done{false};
    bool ran = false;
  };

  struct CQueuedCommand
  {
    CQueuedCommand() = default;
    CQueuedCommand(Core::ICommand* command, bool owned, CInvokeWaiter* waiter)
      : command(command, owned ? 1 : 0), waiter(waiter)
    {
    }

    Core::TOwnership<Core::ICommand> command;
    CInvokeWaiter* waiter = nullptr; // null when nobody waits
  };

  struct CTimerEntry
  {
    CTimerEntry(std::uint64_t period, Core::ICommand* command) : period(period), command(command) {}

    // Guarded by the timer lock.
    CPreciseCPUWatch watch;
    std::uint64_t period;
    bool due = false;
    // Immutable.
    Core::ICommand* const command;
    // Held by the loop thread while the command runs.
    CCriticalSection runLock;
    // Set under the timer lock when the timer leaves the table; the loop reads
    // it under the run lock, so a removed timer never runs again.
    std::atomic<bool> removed{false};
  };

  using TimerTable = std::unordered_map<Core::ICommand*, std::shared_ptr<CTimerEntry>>;

  // Queues the command and wakes the loop; waiter is null for InvokeAsync.
  void Post(Core::ICommand* command, bool owned, CInvokeWaiter* waiter);
  void Run();
  bool RunNextCommand();
  bool RunNextTimer();
  // Queues the timers that are due and computes the next sleep.
  void Schedule();
  void RemoveFromDueList(CTimerEntry& entry);
  // Returns once a run of that timer in progress on the loop thread has ended.
  static void WaitForRun(CTimerEntry& entry);
  bool IsLoopThread() const;
  void Clear();

  // Mutable: GetQueuedCount is const.
  mutable CCriticalSection m_queueLock;
  std::deque<CQueuedCommand> m_queue;
  TimerTable m_timers;
  // Entries are shared so that one being run or waited for outlives its
  // removal from the table.
  std::deque<std::shared_ptr<CTimerEntry>> m_due;
  CCriticalSection m_timerLock;
  std::atomic<bool> m_run{false};
  std::atomic<bool> m_running{false};
  CWaitableEvent m_wake{false};
  // Set by the loop thread once it runs; cleared by Start.
  CEvent m_started{false};
  CCommandThread m_thread;
  // Loop thread only.
  int m_waitTime = -1;
  CTimerSerializer m_timerSerializer;
  // The running loop's thread; a value-initialised handle names no thread.
  std::atomic<pthread_t> m_loopThread{};
  // The thread was created and not joined yet; touched by the owner only.
  bool m_joinPending = false;
  // Points into Run's frame while it runs, so that a destruction by one of
  // the loop's own commands tells the loop to leave without touching this
  // object.
  bool* m_destroyed = nullptr;
};

} // namespace Tessel::System
