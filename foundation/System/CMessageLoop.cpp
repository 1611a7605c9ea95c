#include "foundation/System/CMessageLoop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "foundation/Core/CAutoLock.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::System {

using Core::CAutoLock;
using Core::ICommand;

CMessageLoop::CMessageLoop()
  : m_thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), true, false), m_timerSerializer(this)
{
}

CMessageLoop::~CMessageLoop()
{
  if (IsLoopThread())
  {
    // Nobody can join the thread any more: it releases itself when it ends.
    m_run = false;
    *m_destroyed = true;
    pthread_detach(CThread::GetCurrentThreadHandle());
  }
  else
    Stop();
  Clear();
}

bool CMessageLoop::InvokeAndWait(ICommand* command, bool owned)
{
  if (command == nullptr)
    return false;
  if (IsLoopThread())
  {
    Core::TOwnership<ICommand> held(command, owned ? 1 : 0);
    command->Execute();
    return true;
  }
  CInvokeWaiter waiter;
  Post(command, owned, &waiter);
  // Nothing of the loop is touched from here on: a loop destroyed meanwhile
  // releases the wait with the command discarded.
  waiter.done.Wait(-1);
  return waiter.ran;
}

bool CMessageLoop::InvokeAsync(ICommand* command, bool owned)
{
  if (command == nullptr)
    return false;
  Post(command, owned, nullptr);
  return true;
}

void CMessageLoop::Post(ICommand* command, bool owned, CInvokeWaiter* waiter)
{
  CAutoLock lock(&m_queueLock);
  m_queue.emplace_back(command, owned, waiter);
  // Woken before the lock is released: once it is, the loop may run the
  // command, which may destroy the loop (its destructor takes this lock, so
  // it waits for the wake to be done).
  m_wake.Set();
}

int CMessageLoop::GetQueuedCount() const
{
  CAutoLock lock(&m_queueLock);
  return static_cast<int>(m_queue.size());
}

void CMessageLoop::AddTimer(int periodMilliseconds, ICommand* command)
{
  if (command == nullptr)
    return;
  const std::uint64_t period = CPreciseCPUWatch::MillisecondsToTicks(periodMilliseconds);
  std::shared_ptr<CTimerEntry> existing;
  {
    CAutoLock lock(&m_timerLock);
    std::shared_ptr<CTimerEntry>& entry = m_timers[command];
    if (entry == nullptr)
      entry = std::make_shared<CTimerEntry>(period, command);
    else
    {
      existing = entry;
      entry->period = period;
      RemoveFromDueList(*entry);
    }
    entry->watch.Start();
    // Under the lock, for the reason Post gives: the timer's command may
    // destroy the loop as soon as the lock is released.
    m_wake.Set();
  }
  if (existing != nullptr)
    WaitForRun(*existing);
}

void CMessageLoop::RemoveTimer(ICommand*& command, bool deleteCommand)
{
  std::shared_ptr<CTimerEntry> entry;
  {
    CAutoLock lock(&m_timerLock);
    const TimerTable::iterator found = m_timers.find(command);
    if (found != m_timers.end())
    {
      entry = std::move(found->second);
      m_timers.erase(found);
      RemoveFromDueList(*entry);
      entry->removed = true;
    }
  }
  // Waited for without the timer lock, which the running command may need.
  if (entry != nullptr)
    WaitForRun(*entry);
  if (deleteCommand)
  {
    delete command;
    command = nullptr;
  }
}

bool CMessageLoop::Start()
{
  if (IsLoopThread())
  {
    m_run = true;
    return true;
  }
  if (m_running && m_run)
    return true;
  // A loop that stopped itself has left, or is leaving: reclaim its thread.
  if (m_joinPending)
  {
    m_thread.Wait(-1);
    m_joinPending = false;
  }
  m_run = true;
  // Cleared here rather than when the loop leaves: a loop that stops itself
  // at once may have come and gone before this thread waits.
  m_started.Reset();
  const int created = m_thread.Start();
  if (created != 0)
  {
    m_run = false;
    std::fprintf(stderr, "Message loop: cannot create its thread (error %d)\n", created);
    return false;
  }
  m_joinPending = true;
  m_started.Wait(-1);
  return true;
}

void CMessageLoop::Stop()
{
  if (m_running)
  {
    m_run = false;
    m_wake.Set();
  }
  if (IsLoopThread())
    return;
  if (m_joinPending)
  {
    m_thread.Wait(-1);
    m_joinPending = false;
  }
}

void CMessageLoop::Run()
{
  bool destroyed = false;
  m_destroyed = &destroyed;
  m_loopThread = CThread::GetCurrentThreadHandle();
  m_running = true;
  m_started.Set();
  // Starts with a work pass, not a sleep: a restarted loop may find commands
  // and timers that wait since before its Stop.
  while (m_run)
  {
    for (;;)
    {
      const bool ranCommand = RunNextCommand();
      if (destroyed)
        return;
      if (!m_run)
        break;
      const bool ranTimer = RunNextTimer();
      if (destroyed)
        return;
      if (!m_run || (!ranCommand && !ranTimer))
        break;
    }
    if (!m_run)
      break;
    Schedule();
    // A timer found due runs at once: a wait of 0 would cost a system call
    // and a pass of its own for every tick.
    if (m_waitTime != 0)
      m_wake.Wait(m_waitTime);
  }
  m_destroyed = nullptr;
  m_loopThread = pthread_t{};
  m_running = false;
}

bool CMessageLoop::RunNextCommand()
{
  CQueuedCommand next;
  {
    CAutoLock lock(&m_queueLock);
    if (m_queue.empty())
      return false;
    next = std::move(m_queue.front());
    m_queue.pop_front();
  }
  next.command.GetObject()->Execute();
  // An owned command is gone before its waiter returns.
  next.command.Set(nullptr, 0);
  if (next.waiter != nullptr)
  {
    next.waiter->ran = true;
    next.waiter->done.Set();
  }
  return true;
}

bool CMessageLoop::RunNextTimer()
{
  std::shared_ptr<CTimerEntry> entry;
  {
    CAutoLock lock(&m_timerLock);
    if (m_due.empty())
      return false;
    entry = std::move(m_due.front());
    m_due.pop_front();
    entry->due = false;
    entry->watch.Start();
  }
  CAutoLock run(&entry->runLock);
  if (!entry->removed)
    entry->command->Execute();
  return true;
}

void CMessageLoop::Schedule()
{
  constexpr std::uint64_t kNone = ~std::uint64_t{0};
  CPreciseCPUWatch pass;
  pass.Start();
  std::uint64_t earliest = kNone;
  {
    CAutoLock lock(&m_timerLock);
    for (TimerTable::value_type& item : m_timers)
    {
      CTimerEntry& entry = *item.second;
      std::int64_t remaining =
        static_cast<std::int64_t>(entry.period) - static_cast<std::int64_t>(entry.watch.GetElapsedTicks());
      if (remaining <= 0)
      {
        // Stopped at zero elapsed while it waits, so it is queued once.
        entry.watch.Reset();
        if (!entry.due)
        {
          entry.due = true;
          m_due.push_back(item.second);
        }
        remaining = 0;
      }
      earliest = std::min(earliest, static_cast<std::uint64_t>(remaining) + pass.GetElapsedTicks());
    }
    if (!m_due.empty())
      earliest = 0;
  }
  if (earliest == kNone)
  {
    m_waitTime = -1;
    return;
  }
  const std::uint64_t elapsed = pass.GetElapsedTicks();
  // Rounded up: a wait cut to whole milliseconds below the time left wakes
  // early, finds nothing due and waits 0 ms again, spinning for up to a
  // millisecond before every timer.
  const double milliseconds =
    std::ceil(CPreciseCPUWatch::TicksToMilliseconds(earliest > elapsed ? earliest - elapsed : 0));
  m_waitTime = milliseconds >= INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

void CMessageLoop::RemoveFromDueList(CTimerEntry& entry)
{
  if (!entry.due)
    return;
  entry.due = false;
  m_due.erase(std::find_if(m_due.begin(), m_due.end(),
                           [&entry](const std::shared_ptr<CTimerEntry>& due) { return due.get() == &entry; }));
}

void CMessageLoop::WaitForRun(CTimerEntry& entry)
{
  CAutoLock run(&entry.runLock);
}

bool CMessageLoop::IsLoopThread() const
{
  return CThread::IsSameThread(m_loopThread, CThread::GetCurrentThreadHandle());
}

void CMessageLoop::Clear()
{
  std::deque<CQueuedCommand> queued;
  {
    CAutoLock lock(&m_queueLock);
    queued.swap(m_queue);
  }
  for (CQueuedCommand& record : queued)
  {
    record.command.Set(nullptr, 0);
    if (record.waiter != nullptr)
      record.waiter->done.Set();
  }
  TimerTable timers;
  {
    CAutoLock lock(&m_timerLock);
    timers.swap(m_timers);
    m_due.clear();
    for (TimerTable::value_type& item : timers)
      item.second->removed = true;
  }
  for (TimerTable::value_type& item : timers)
    WaitForRun(*item.second);
}

} // namespace Tessel::System
