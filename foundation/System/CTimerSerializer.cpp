/*
 * Shares one provider timer among many periodic commands. Adding or removing a client updates the
 * base period, and a change of it registers the serializer anew. Execute advances every client by
 * the base period and runs those that are due, while SkipTick, on the clock's thread, only counts
 * the tick for the next Execute to add. The client list is changed under its lock because the
 * clock's thread walks it too.
 */
#include "foundation/System/CTimerSerializer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>

#include "foundation/Core/CAutoLock.h"
#include "foundation/System/CPollClock.h"

namespace Tessel::System {

using Core::CAutoLock;
using Core::ICommand;

namespace {

constexpr int kPeriodStep = 10;
// The largest multiple of the step that an int holds.
constexpr int kLargestPeriod = INT_MAX / kPeriodStep * kPeriodStep;

} // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* provider) : m_provider(provider)
{
}

CTimerSerializer::~CTimerSerializer()
{
  if (m_destroyed != nullptr)
    *m_destroyed = true;
}

int CTimerSerializer::RoundPeriod(int milliseconds)
{
  if (milliseconds < kPeriodStep)
    return kPeriodStep;
  if (milliseconds > kLargestPeriod)
    return kLargestPeriod;
  // Adding 9 before the integer division rounds up: 11 becomes 20 / 10 * 10 = 20, and 20 becomes
  // 29 / 10 * 10 = 20.
  return (milliseconds + kPeriodStep - 1) / kPeriodStep * kPeriodStep;
}

void CTimerSerializer::AddTimer(int periodMilliseconds, ICommand* command)
{
  if (command == nullptr)
    return;
  const int period = RoundPeriod(periodMilliseconds);
  {
    CAutoLock lock(&m_clientsLock);
    m_clients.push_back(CClient{command, dynamic_cast<ISkippableTick*>(command), 0, period, false});
  }
  // Clients of 20 and 30 ms give a base of 10; -1 means there was no client yet.
  SetBasePeriod(m_basePeriod == -1 ? period : std::gcd(m_basePeriod, period));
  // The new client may have work where the others had none.
  CPollClock::Wake();
}

void CTimerSerializer::RemoveTimer(ICommand*& command, bool deleteCommand)
{
  const std::vector<CClient>::iterator found =
    std::find_if(m_clients.begin(), m_clients.end(),
                 [command](const CClient& client) { return !client.removed && client.command == command; });
  if (found != m_clients.end())
  {
    CAutoLock lock(&m_clientsLock);
    // During a tick the walk still holds its place in the list.
    if (m_tickDepth > 0)
      found->removed = true;
    else
      m_clients.erase(found);
  }
  if (deleteCommand)
  {
    // The delete follows the erase or the mark, so the clock's thread can no longer reach the
    // command through this client.
    delete command;
    command = nullptr;
  }
  const int basePeriod = ComputeBasePeriod();
  if (basePeriod == -1)
  {
    Unregister();
    m_basePeriod = -1;
  }
  else
    SetBasePeriod(basePeriod);
}

void CTimerSerializer::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  // Without clients there is no period to register at; SetBasePeriod registers once the first one
  // arrives.
  if (m_enabled && m_basePeriod != -1)
    Register();
  else
    Unregister();
  m_enabledChangedEvent.Notify();
}

void CTimerSerializer::ResetCounters()
{
  for (CClient& client : m_clients)
    client.elapsed = 0;
  // Pending skipped ticks would otherwise be added to the fresh counters at the next run.
  m_skippedTicks = 0;
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
  // Disabling comes first so that the old provider, still in m_provider, is the one unregistered
  // from.
  SetEnabled(false);
  m_provider = provider;
  SetEnabled(true);
}

void CTimerSerializer::CountSkippedTicks(int ticks)
{
  if (ticks > 0)
    m_skippedTicks.fetch_add(ticks);
}

void CTimerSerializer::Execute()
{
  bool destroyed = false;
  bool* const outer = m_destroyed;
  m_destroyed = &destroyed;
  ++m_tickDepth;
  // The skipped ticks' time passed for every client alike.
  const std::int64_t passed = std::int64_t{m_basePeriod} * (1 + m_skippedTicks.exchange(0));
  // Clients added by a client during the tick wait for the next one. The
  // list may grow meanwhile: clients are reached by index, never by
  // reference across a run.
  const std::size_t count = m_clients.size();
  for (std::size_t i = 0; i < count; ++i)
  {
    CClient& client = m_clients[i];
    if (client.removed)
      continue;
    // Computed in 64 bits, as many skipped ticks may add up to more than an int. With a base of 10
    // and two skipped ticks, 30 ms have passed, so a client of period 30 runs now.
    const std::int64_t elapsed = std::int64_t{client.elapsed} + passed;
    if (elapsed < client.period)
    {
      client.elapsed = static_cast<int>(elapsed);
      continue;
    }
    // Reset before the run, because the command may grow the list or destroy the serializer and
    // leave this reference dangling. Excess time is dropped: 50 ms passed at a period of 20 gives
    // one run, not two.
    client.elapsed = 0;
    client.command->Execute();
    if (destroyed)
    {
      // Only the innermost tick's flag was set, so each tick passes the news to the one enclosing
      // it.
      if (outer != nullptr)
        *outer = true;
      return;
    }
  }
  m_destroyed = outer;
  if (--m_tickDepth == 0)
  {
    CAutoLock lock(&m_clientsLock);
    m_clients.erase(
      std::remove_if(m_clients.begin(), m_clients.end(), [](const CClient& client) { return client.removed; }),
      m_clients.end());
  }
}

bool CTimerSerializer::SkipTick()
{
  // All clients are asked before any is told to skip, so that none counts a skipped tick that
  // another client's work then causes to run.
  if (!IsIdle())
    return false;
  // Clients that count their own skipped ticks count this one too.
  {
    CAutoLock lock(&m_clientsLock);
    for (const CClient& client : m_clients)
      if (!client.removed && client.skippable != nullptr)
        client.skippable->SkipTick();
  }
  m_skippedTicks.fetch_add(1);
  return true;
}

bool CTimerSerializer::IsIdle()
{
  CAutoLock lock(&m_clientsLock);
  for (const CClient& client : m_clients)
    if (!client.removed && (client.skippable == nullptr || !client.skippable->IsIdle()))
      return false;
  return true;
}

// Computed afresh, since one period cannot be taken back out of a divisor: dropping 30 from 20, 30
// and 40 raises the base from 10 to 20.
int CTimerSerializer::ComputeBasePeriod() const
{
  int basePeriod = -1;
  for (const CClient& client : m_clients)
    if (!client.removed)
      basePeriod = basePeriod == -1 ? client.period : std::gcd(basePeriod, client.period);
  return basePeriod == -1 ? -1 : std::max(basePeriod, kPeriodStep);
}

void CTimerSerializer::SetBasePeriod(int basePeriod)
{
  if (basePeriod == m_basePeriod)
    return;
  m_basePeriod = basePeriod;
  // The off and on switch notifies the enabled-changed event twice; while disabled, the new period
  // is just stored.
  if (m_enabled)
  {
    // Registered anew at the new period.
    SetEnabled(false);
    SetEnabled(true);
  }
}

void CTimerSerializer::Register()
{
  if (m_provider != nullptr)
    m_provider->AddTimer(m_basePeriod, this);
}

void CTimerSerializer::Unregister()
{
  if (m_provider == nullptr)
    return;
  // RemoveTimer needs a pointer variable to bind to, and false keeps the provider from deleting
  // the serializer.
  ICommand* self = this;
  m_provider->RemoveTimer(self, false);
}

} // namespace Tessel::System
