#pragma once

#include <atomic>

#include "audio/Plugin/IConstMIDICCMessage.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::Audio::Plugin {

// A read-only view of a MIDI control-change message for the thread of a
// timer provider. Reads go to the source at the time of the call. The
// source's change notifications (on the audio thread) only raise a dirty
// flag, and the first one since a tick wakes a poll clock asleep over idle
// commands (System::CPollClock::Wake, which neither locks nor allocates);
// the proxy's timer, every refresh period (50 ms to begin with),
// clears the flag and fires the proxy's own changed event on the timer
// thread, so several changes within one period give one notification.
//
// Neither the source nor the timer provider is owned; both must outlive the
// proxy. With a null source the values read 0 and the event never fires.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
  static constexpr int kDefaultRefreshTime = 50;

  CConstMIDICCMessageTimerProxy(IConstMIDICCMessage* source, System::ITimerProvider* timerProvider);
  CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
  CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;
  ~CConstMIDICCMessageTimerProxy() override;

  int GetChannel() const override;
  int GetNumber() const override;
  int GetValue() const override;
  Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

  // Re-registers the timer with the new period (milliseconds).
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  // The timer's tick: fires the changed event when the source changed since
  // the last tick. A clock on another thread skips the ticks while nothing
  // changed (IsClean).
  virtual void Refresh();
  // No change waits to be reported; safe on any thread.
  bool IsClean() const;

private:
  void MarkDirty();
  void StartTimer();
  void StopTimer();

  Core::CEventProvider m_changedEvent;
  std::atomic<bool> m_dirty{false};
  IConstMIDICCMessage* const m_source;
  System::ITimerProvider* const m_timerProvider;
  Core::ICommand* m_sourceListener = nullptr;
  Core::ICommand* m_timerCommand = nullptr;
  int m_refreshTime = kDefaultRefreshTime;
};

} // namespace Tessel::Audio::Plugin
