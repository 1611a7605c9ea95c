#pragma once

#include <atomic>
#include <vector>

#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IEnable.h"
#include "foundation/System/CCriticalSection.h"
#include "foundation/System/ISkippableTick.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::System {

// Many periodic commands on one timer of another provider. Periods are
// rounded up to multiples of 10 ms (at least 10); the serializer registers
// itself at the greatest common divisor of its clients' periods and counts
// every tick as one such base period, so a late tick delays its clients
// instead of being made up. A command added twice is two clients. It never
// owns its clients' commands.
//
// It is used and configured on the thread its provider ticks on. A client
// may add or remove clients, itself included, or destroy the serializer
// from within its run. Destruction does not unregister from the provider:
// the owner disables the serializer, or removes its last client, first.
//
// A clock on another thread may ask SkipTick (ISkippableTick): a tick is
// skipped when every client is an ISkippableTick that skips it. The list of
// clients is locked for that question alone; a skipped tick counts as a
// base period at the next run, so that skipping never delays a client. A new
// client wakes a sleeping clock (CPollClock::Wake).
class CTimerSerializer : public virtual ISkippableTick, public virtual ITimerProvider, public virtual Core::IEnable
{
public:
  explicit CTimerSerializer(ITimerProvider* provider);
  ~CTimerSerializer() override;
  CTimerSerializer(const CTimerSerializer&) = delete;
  CTimerSerializer& operator=(const CTimerSerializer&) = delete;

  // A null command is ignored.
  void AddTimer(int periodMilliseconds, Core::ICommand* command) override;
  // Removes the first client running the command.
  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

  // Registered with the provider while enabled and with a client; a new
  // serializer is enabled. Fires the event on every change.
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }

  // Each client's next run is a full period away.
  void ResetCounters();
  // Counts that many ticks as skipped: a clock slept through them.
  void CountSkippedTicks(int ticks);
  // Moves the serializer to another provider; it is enabled afterwards.
  void SetTimerProvider(ITimerProvider* provider);

private:
  struct CClient
  {
    Core::ICommand* command;
    // The command as a skippable tick, or null.
    ISkippableTick* skippable;
    int elapsed;
    int period;
    // Removed during a tick; dropped from the list once the tick ends.
    bool removed;
  };

  // The tick.
  void Execute() override;
  // On the clock's thread.
  bool SkipTick() override;
  bool IsIdle() override;

  static int RoundPeriod(int milliseconds);
  // The greatest common divisor of the clients' periods, -1 without clients.
  int ComputeBasePeriod() const;
  // Follows a change of the base period.
  void SetBasePeriod(int basePeriod);
  void Register();
  void Unregister();

  // Changed under m_clientsLock; read without it on the owner's thread.
  std::vector<CClient> m_clients;
  CCriticalSection m_clientsLock;
  // Ticks skipped since the last run.
  std::atomic<int> m_skippedTicks{0};
  int m_basePeriod = -1;
  ITimerProvider* m_provider;
  bool m_enabled = true;
  Core::CEventProvider m_enabledChangedEvent;
  // Nesting of ticks in progress; the list is compacted when it drops to 0.
  int m_tickDepth = 0;
  // Points into the innermost tick's frame, so that a destruction by a
  // client ends the tick without touching this object.
  bool* m_destroyed = nullptr;
};

} // namespace Tessel::System
