#include "foundation/System/CThreadInvokerSerializer.h"

#include "foundation/Core/CAutoLock.h"
#include "foundation/System/CPollClock.h"

namespace Tessel::System {

using Core::CAutoLock;
using Core::ICommand;
using Core::TOwnership;

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timerProvider,
                                                   int refreshTimeMilliseconds)
  : m_timerProvider(timerProvider), m_target(target), m_refreshTime(refreshTimeMilliseconds)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
  Clear();
}

bool CThreadInvokerSerializer::InvokeAndWait(ICommand* command, bool owned)
{
  if (m_target == nullptr)
  {
    if (owned)
      delete command;
    return false;
  }
  return m_target->InvokeAndWait(command, owned);
}

bool CThreadInvokerSerializer::InvokeAsync(ICommand* command, bool owned)
{
  if (command == nullptr)
    return false;
  bool queued = false, first = false;
  {
    CAutoLock lock(&m_queueLock);
    if (m_accepting)
    {
      first = m_queue.empty();
      m_queue.emplace_back(command, owned ? 1 : 0);
      queued = true;
    }
  }
  if (queued)
  {
    // Only the first post to an empty queue may find the clock asleep.
    if (first)
      CPollClock::Wake();
    return true;
  }
  // Outside the lock: its destructor may post.
  if (owned)
    delete command;
  return false;
}

void CThreadInvokerSerializer::SetAccepting(bool accepting)
{
  CAutoLock lock(&m_queueLock);
  m_accepting = accepting;
}

void CThreadInvokerSerializer::SetRefreshTime(int milliseconds)
{
  if (milliseconds == m_refreshTime)
    return;
  m_refreshTime = milliseconds;
  if (m_active)
  {
    Stop();
    Start();
  }
}

void CThreadInvokerSerializer::Start()
{
  // A provider that multiplexes would count a second registration as a
  // second client, which Stop would leave behind.
  if (m_active)
    return;
  m_active = true;
  if (m_timerProvider != nullptr)
    m_timerProvider->AddTimer(m_refreshTime, this);
  // Posts that waited for the start.
  CPollClock::Wake();
}

void CThreadInvokerSerializer::Stop()
{
  m_active = false;
  if (m_timerProvider == nullptr)
    return;
  ICommand* self = this;
  m_timerProvider->RemoveTimer(self, false);
}

void CThreadInvokerSerializer::Clear()
{
  std::deque<TOwnership<ICommand>> discarded;
  CAutoLock run(&m_runLock);
  {
    CAutoLock lock(&m_queueLock);
    discarded.swap(m_queue);
  }
  // The owned commands are deleted here, outside the queue lock, so that
  // their destructors may post.
  discarded.clear();
}

void CThreadInvokerSerializer::Execute()
{
  CAutoLock run(&m_runLock);
  while (m_active)
  {
    TOwnership<ICommand> next;
    {
      CAutoLock lock(&m_queueLock);
      if (m_queue.empty())
        return;
      next = std::move(m_queue.front());
      m_queue.pop_front();
    }
    // Run outside the queue lock: commands may post further commands.
    next.GetObject()->Execute();
  }
}

bool CThreadInvokerSerializer::SkipTick()
{
  CAutoLock lock(&m_queueLock);
  return !m_active || m_queue.empty();
}

} // namespace Tessel::System
