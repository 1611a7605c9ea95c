#pragma once

#include <atomic>

#include "foundation/Core/IEnable.h"
#include "foundation/System/CMTEventProvider.h"
#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CTimerWithThreadSynchronization.h"
#include "foundation/System/IThreadInvoker.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::System {

// A timer provider clocked by a thread of its own whose commands run on a
// target thread (see CTimerWithThreadSynchronization), switched on and off as
// a whole. While disabled its timers stay registered and do not tick; once
// enabled again, each timer whose period has passed runs once.
//
// Timers are added, removed and the timer switched by its owner, on the
// target thread.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
  CThreadedTimer(IThreadInvoker* target, bool enabled);
  // Its timers are unregistered before its thread stops: no tick runs once
  // destruction has begun.
  ~CThreadedTimer() override;
  CThreadedTimer(const CThreadedTimer&) = delete;
  CThreadedTimer& operator=(const CThreadedTimer&) = delete;

  void AddTimer(int periodMilliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override;

  // Starts or stops (joining) the clock thread; fires the event on a change.
  // The timer stays disabled when its thread cannot be created.
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChangedEvent; }

private:
  CMessageLoop m_loop;
  CTimerWithThreadSynchronization m_synchronizer;
  std::atomic<bool> m_enabled{false};
  CMTEventProvider m_enabledChangedEvent;
};

} // namespace Tessel::System
