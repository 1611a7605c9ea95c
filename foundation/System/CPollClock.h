#pragma once

#include <atomic>
#include <memory>

#include "foundation/Core/ICommand.h"
#include "foundation/Core/TSingletonInstance.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CTimerSerializer.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::System {

// The process's clock for periodic polls: one thread that runs every
// registered command off one timer (a CTimerSerializer, whose rounding of
// periods to multiples of 10 ms applies), so that polls of equal periods
// wake the process once per period, together, whichever thread they serve.
// Its commands run on the clock's thread and are meant to be short: the
// adapters of a CTimerWithThreadSynchronization, which ask a skippable
// command whether a tick has work and wake the command's own thread only
// then. Without a registered command the thread sleeps until one comes.
//
// While every command is idle (ISkippableTick::IsIdle, asked when a tick is
// due) the thread sleeps without a time-out, and a change wakes it (Wake);
// the tick then runs at once and the next one a full period later, so that
// a poll never runs twice within its period. A plain
// command, or a tick still waiting on its thread, keeps the clock ticking.
//
// Threads: AddTimer and RemoveTimer may be called from any thread; they run
// on the clock's thread (at once when called there, e.g. from a command)
// and return once done, so that after RemoveTimer no run of the command is
// in progress. A clock whose thread could not be created (IsRunning false)
// registers nothing.
class CPollClock : public virtual ITimerProvider
{
public:
  // A claim on the process's one clock (see Core::TSingletonInstance): the
  // first claim starts it, the last one given back stops it.
  using CClaim = Core::TSingletonInstance<CPollClock, CCriticalSection>;

  CPollClock();
  // Its owner removes its commands first; the thread stops here.
  ~CPollClock() override;
  CPollClock(const CPollClock&) = delete;
  CPollClock& operator=(const CPollClock&) = delete;

  // A command already registered keeps one timer, at the new period, its
  // next run a full period away. A null command is ignored.
  void AddTimer(int periodMilliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

  bool IsRunning() const { return m_loop.IsRunning(); }

  // Wakes every clock that sleeps because its commands were idle; called by
  // whatever gives a command work, after giving it. Any thread, the audio
  // thread included: without a sleeping clock it costs an atomic add, with
  // one a non-blocking futex wake; it never locks or allocates. Callers
  // wake on a change from idle to busy only, not on every change.
  static void Wake();

  // The question the clock asks before it sleeps: no command has work now.
  // Any thread (the commands answer on any); for benchmarks and tests.
  bool IsIdle();
  // Asleep because every command was idle (tests and diagnostics).
  bool IsAsleep() const { return m_asleep; }

private:
  class CRegistration;
  class CIdleGate;

  // On the clock's thread.
  void Register(int periodMilliseconds, Core::ICommand* command);
  void Unregister(Core::ICommand* command);
  // Runs a change of the commands on the clock's thread, waking it first.
  void RunOnClock(CRegistration& registration);
  // Sleeps while every command is idle and nothing waits for the clock's
  // thread; the milliseconds slept, or -1 when it did not sleep.
  double SleepWhileIdle();

  CMessageLoop m_loop;
  // The serializer's provider: ticks it on the loop and sleeps between.
  std::unique_ptr<CIdleGate> m_gate;
  // Clock's thread only, once the loop runs.
  CTimerSerializer m_serializer;
  // Callers about to reach the clock's thread (and the destructor), which
  // the clock must not sleep through.
  std::atomic<int> m_pending{0};
  std::atomic<bool> m_asleep{false};
};

} // namespace Tessel::System
