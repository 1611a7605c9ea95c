#include "foundation/System/CPollClock.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>

namespace Tessel::System {

using Core::ICommand;

namespace {

// An event count shared by every clock: Wake advances the epoch, and a clock
// sleeps only while the epoch still holds the value it read before asking
// its commands whether they are idle, so a change made after that question
// is never slept through. Constant-initialised: Wake may come from any
// thread at any time, also before the first clock or after the last.
std::atomic<std::uint32_t> g_epoch{0};
std::atomic<int> g_sleepers{0};

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                std::atomic<std::uint32_t>::is_always_lock_free,
              "the futex word is the atomic's own storage");

std::uint32_t* FutexWord()
{
  return reinterpret_cast<std::uint32_t*>(&g_epoch);
}

// Returns at once when the epoch is no longer the one given.
void SleepWhileEpochIs(std::uint32_t epoch)
{
  syscall(SYS_futex, FutexWord(), FUTEX_WAIT_PRIVATE, epoch, nullptr, nullptr, 0);
}

} // namespace

// One change of the clock's commands, run on its thread.
class CPollClock::CRegistration : public virtual ICommand
{
public:
  CRegistration(CPollClock* clock, ICommand* command, int period, bool add)
    : m_clock(clock), m_command(command), m_period(period), m_add(add)
  {
  }

  void Execute() override
  {
    if (m_add)
      m_clock->Register(m_period, m_command);
    else
      m_clock->Unregister(m_command);
  }

private:
  CPollClock* m_clock;
  ICommand* m_command;
  int m_period;
  bool m_add;
};

// Takes the serializer's one timer onto the loop; its run is the idle sleep,
// when every command is idle, and the tick.
class CPollClock::CIdleGate : public virtual ITimerProvider, public virtual ICommand
{
public:
  explicit CIdleGate(CPollClock* clock) : m_clock(clock) {}

  // Called by the serializer, on the clock's thread.
  void AddTimer(int periodMilliseconds, ICommand*) override
  {
    m_period = periodMilliseconds;
    m_clock->m_loop.AddTimer(periodMilliseconds, this);
  }

  void RemoveTimer(ICommand*&, bool) override
  {
    m_period = -1;
    ICommand* self = this;
    m_clock->m_loop.RemoveTimer(self, false);
  }

  // Asked before the tick, not after it: a clock that slept right after a
  // tick that handed work over could tick again at once when woken, and
  // show a value twice within a period.
  void Execute() override
  {
    ICommand& tick = m_clock->m_serializer;
    const double slept = m_clock->SleepWhileIdle();
    if (slept >= 0)
    {
      // Every client's time went on while the clock slept.
      m_clock->m_serializer.CountSkippedTicks(static_cast<int>(slept / m_period));
      // Woken for a registration or the stop: they come first, and the
      // tick, overdue, right after them.
      if (m_clock->m_pending.load() != 0)
        return;
      // The tick runs now, the next one a full period later.
      m_clock->m_loop.AddTimer(m_period, this);
    }
    tick.Execute();
  }

private:
  CPollClock* const m_clock;
  // Clock's thread: the serializer's base period, -1 while unregistered.
  int m_period = -1;
};

CPollClock::CPollClock() : m_gate(std::make_unique<CIdleGate>(this)), m_serializer(m_gate.get())
{
  // A thread that cannot be created is logged by Start.
  m_loop.Start();
}

CPollClock::~CPollClock()
{
  // Never asleep again: the loop must see its stop.
  m_pending.fetch_add(1);
  Wake();
  m_loop.Stop();
  // Stopped: the serializer's timer is dropped on this thread.
  m_serializer.SetEnabled(false);
}

void CPollClock::Wake()
{
  g_epoch.fetch_add(1);
  if (g_sleepers.load() > 0)
    syscall(SYS_futex, FutexWord(), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void CPollClock::AddTimer(int periodMilliseconds, ICommand* command)
{
  if (command == nullptr || !m_loop.IsRunning())
    return;
  CRegistration registration(this, command, periodMilliseconds, true);
  RunOnClock(registration);
}

void CPollClock::RemoveTimer(ICommand*& command, bool deleteCommand)
{
  if (command != nullptr && m_loop.IsRunning())
  {
    CRegistration registration(this, command, 0, false);
    RunOnClock(registration);
  }
  if (deleteCommand)
  {
    delete command;
    command = nullptr;
  }
}

void CPollClock::RunOnClock(CRegistration& registration)
{
  // Counted before the wake, so that a clock about to sleep sees either the
  // count or the wake.
  m_pending.fetch_add(1);
  Wake();
  m_loop.InvokeAndWait(&registration, false);
  m_pending.fetch_sub(1);
}

bool CPollClock::IsIdle()
{
  return static_cast<ISkippableTick&>(m_serializer).IsIdle();
}

double CPollClock::SleepWhileIdle()
{
  g_sleepers.fetch_add(1);
  const std::uint32_t epoch = g_epoch.load();
  double slept = -1;
  if (m_pending.load() == 0 && IsIdle())
  {
    const auto start = std::chrono::steady_clock::now();
    m_asleep = true;
    SleepWhileEpochIs(epoch);
    m_asleep = false;
    slept = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  g_sleepers.fetch_sub(1);
  return slept;
}

void CPollClock::Register(int periodMilliseconds, ICommand* command)
{
  // The serializer counts a command added twice as two clients.
  Unregister(command);
  m_serializer.AddTimer(periodMilliseconds, command);
}

void CPollClock::Unregister(ICommand* command)
{
  ICommand* registered = command;
  m_serializer.RemoveTimer(registered, false);
}

} // namespace Tessel::System
