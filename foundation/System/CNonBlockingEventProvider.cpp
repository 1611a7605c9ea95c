#include "foundation/System/CNonBlockingEventProvider.h"

namespace Tessel::System {

using Core::ICommand;

// Holds the list for a change from an ordinary thread; on the delivering
// thread (a listener changing the list) it holds nothing, as the list is
// already held.
class CNonBlockingEventProvider::CListGuard
{
public:
  explicit CListGuard(const CNonBlockingEventProvider& provider)
    : m_provider(provider), m_nested(provider.IsHeldByThisThread())
  {
    if (!m_nested)
      m_provider.Acquire();
  }
  CListGuard(const CListGuard&) = delete;
  CListGuard& operator=(const CListGuard&) = delete;
  ~CListGuard()
  {
    if (m_nested)
      return;
    m_provider.Release();
    m_provider.DeliverPending();
  }

private:
  const CNonBlockingEventProvider& m_provider;
  const bool m_nested;
};

CNonBlockingEventProvider::~CNonBlockingEventProvider() = default;

void CNonBlockingEventProvider::AddListener(ICommand* command)
{
  CListGuard guard(*this);
  CEventProvider::AddListener(command);
}

void CNonBlockingEventProvider::AddListener(ICommand& command)
{
  AddListener(&command);
}

void CNonBlockingEventProvider::RemoveListener(ICommand*& command, bool deleteCommand)
{
  if (command == nullptr)
    return;
  {
    CListGuard guard(*this);
    CEventProvider::RemoveListener(command);
  }
  // Only now can no other thread be running it.
  if (deleteCommand)
  {
    delete command;
    command = nullptr;
  }
}

void CNonBlockingEventProvider::RemoveListener(ICommand* command)
{
  CListGuard guard(*this);
  CEventProvider::RemoveListener(command);
}

void CNonBlockingEventProvider::Notify() const
{
  if (IsHeldByThisThread())
  {
    // A listener notifying again: the plain provider's nested walk, which
    // skips the listeners still running.
    CEventProvider::Notify();
    return;
  }
  m_pending.store(true);
  DeliverPending();
}

bool CNonBlockingEventProvider::IsHeldByThisThread() const
{
  return m_holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

bool CNonBlockingEventProvider::TryAcquire() const
{
  bool expected = false;
  if (!m_busy.compare_exchange_strong(expected, true))
    return false;
  m_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
  return true;
}

void CNonBlockingEventProvider::Acquire() const
{
  // Held only for a list change or one delivery: short.
  while (!TryAcquire())
    std::this_thread::yield();
}

void CNonBlockingEventProvider::Release() const
{
  m_holder.store(std::thread::id(), std::memory_order_relaxed);
  m_busy.store(false);
}

void CNonBlockingEventProvider::DeliverPending() const
{
  while (m_pending.load() && TryAcquire())
  {
    if (m_pending.exchange(false))
      CEventProvider::Notify();
    Release();
  }
}

} // namespace Tessel::System
