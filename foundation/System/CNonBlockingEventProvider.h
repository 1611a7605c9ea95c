#pragma once

#include <atomic>
#include <thread>

#include "foundation/Core/CEventProvider.h"

namespace Tessel::System {

// An event provider for a real-time thread: Notify never waits and never
// allocates, while other threads may add and remove listeners at the same
// time.
//
// The listener list is guarded by a busy flag. Notify raises a pending flag
// and delivers it when it can take the busy flag at once; when another thread
// holds it (adding or removing a listener, or delivering), that thread
// delivers the pending notification before it lets go. So no notification is
// lost, but a listener may occasionally run on the thread that was adding or
// removing a listener, and notifications that meet while one is being
// delivered merge into one. Listeners must be short and must not block.
//
// Once RemoveListener has returned, the removed command runs no more on any
// thread and may be deleted. On the thread that is delivering, listeners may
// add, remove and notify as with a plain CEventProvider.
class CNonBlockingEventProvider : public Core::CEventProvider
{
public:
  CNonBlockingEventProvider() = default;
  ~CNonBlockingEventProvider() override;

  void AddListener(Core::ICommand* command) override;
  void AddListener(Core::ICommand& command) override;
  void RemoveListener(Core::ICommand*& command, bool deleteCommand) override;
  void RemoveListener(Core::ICommand* command) override;
  void Notify() const override;

private:
  class CListGuard;

  bool IsHeldByThisThread() const;
  bool TryAcquire() const;
  void Acquire() const;
  void Release() const;
  // Delivers the pending notification unless another thread holds the list,
  // which then delivers it itself.
  void DeliverPending() const;

  // Sequentially consistent: a notifier that finds the list busy relies on
  // the holder seeing its pending flag once the holder has let go.
  mutable std::atomic<bool> m_busy{false};
  mutable std::atomic<bool> m_pending{false};
  // The holder of m_busy; only the holder writes its own id here.
  mutable std::atomic<std::thread::id> m_holder{};
};

} // namespace Tessel::System
