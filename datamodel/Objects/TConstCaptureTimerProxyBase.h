#pragma once

#include <atomic>

#include "datamodel/TIConstCaptureObjectTimerProxy.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IConstCapture.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/CPollClock.h"
#include "foundation/System/ITimerProvider.h"
#include "foundation/System/TSkippableTickCommand.h"

namespace Tessel::DataModel::Objects {

// What the timer proxies share, whatever value they show: the source's
// listeners only set flags, without a lock, a post or an allocation; each
// tick turns the flags into the proxy's own capture-begin, value-changed
// (through UpdateValue) and capture-end events, in that order, so that a
// gesture's first value arrives after its begin and its last value before
// its end. A gesture that begins and ends between two ticks gives no
// capture event.
//
// A proxy takes what it shows of the source in its constructor, then calls
// AdoptSourceCaptureState. A clock on another thread may skip a tick that
// would publish nothing (System::ISkippableTick), so that an idle proxy costs
// its owner thread nothing; the first change after a tick wakes a clock that
// sleeps (System::CPollClock::Wake), later ones until the tick cost nothing.
// The source's events must be thread-safe providers when the source fires on
// another thread than the proxy's owner, since the proxy adds and removes its
// listeners on the owner thread. The source and the timer provider are
// borrowed and must outlive the proxy.
template <typename TConstObject>
class TConstCaptureTimerProxyBase : public virtual TIConstCaptureObjectTimerProxy<TConstObject>
{
  using Self = TConstCaptureTimerProxyBase;
  using CSelfCommand = Core::TCommand<Self>;

public:
  static constexpr int kDefaultRefreshTime = 50;

  ~TConstCaptureTimerProxyBase() override
  {
    m_source->GetCaptureBeginEvent().RemoveListener(m_captureBeginListener, true);
    m_source->GetCaptureEndEvent().RemoveListener(m_captureEndListener, true);
    m_sourceValueChangedEvent.RemoveListener(m_valueListener, true);
    m_timerProvider->RemoveTimer(m_timerCommand, true);
  }

  TConstCaptureTimerProxyBase(const TConstCaptureTimerProxyBase&) = delete;
  TConstCaptureTimerProxyBase& operator=(const TConstCaptureTimerProxyBase&) = delete;

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }
  bool IsCaptured() const override { return m_captured; }

  // Registers the tick anew with the new period (milliseconds).
  void SetRefreshTime(int milliseconds) override
  {
    m_timerProvider->RemoveTimer(m_timerCommand, true);
    StartTimer(milliseconds);
    m_refreshTime = milliseconds;
  }

  int GetRefreshTime() const override { return m_refreshTime; }

  // The tick.
  virtual void OnTimer()
  {
    if (!m_enabled)
      return;
    const bool was = m_captured;
    m_captured = m_sourceCaptured.load();
    const bool changed = was != m_captured;
    if (changed && m_captured)
      m_captureBeginEvent.Notify();
    this->UpdateValue();
    // Read again: a listener may have changed the state.
    if (changed && !m_captured)
      m_captureEndEvent.Notify();
  }

  // True when a tick now would publish nothing; safe on any thread. Not
  // virtual: the clock may ask while a derived part is still being built
  // or already gone.
  bool HasNothingToPublish() const
  {
    return !m_enabled || (!m_valueChanged.load() && m_sourceCaptured.load() == m_captured.load());
  }

  // While paused the ticks do nothing; what the source did meanwhile is
  // published by the first tick after the pause ends.
  void SetPaused(bool paused)
  {
    if (m_enabled.exchange(!paused) != !paused && !paused)
      System::CPollClock::Wake();
  }
  bool IsPaused() const { return !m_enabled; }

  // The source's listeners; they run on the source's notifying thread.
  void OnSourceValueChanged()
  {
    if (!m_valueChanged.exchange(true))
      System::CPollClock::Wake();
  }
  void OnSourceCaptureBegin() { SetSourceCaptured(true); }
  void OnSourceCaptureEnd() { SetSourceCaptured(false); }

protected:
  // Listens to the source's capture events and to its value event (which
  // the source names as it likes), then starts the tick.
  TConstCaptureTimerProxyBase(Core::IConstCapture* source, Core::IEventProvider& sourceValueChangedEvent,
                              System::ITimerProvider* timerProvider)
    : m_source(source), m_sourceValueChangedEvent(sourceValueChangedEvent), m_timerProvider(timerProvider)
  {
    m_captureBeginListener = new CSelfCommand(this, &Self::OnSourceCaptureBegin);
    m_source->GetCaptureBeginEvent().AddListener(m_captureBeginListener);
    m_captureEndListener = new CSelfCommand(this, &Self::OnSourceCaptureEnd);
    m_source->GetCaptureEndEvent().AddListener(m_captureEndListener);
    m_valueListener = new CSelfCommand(this, &Self::OnSourceValueChanged);
    m_sourceValueChangedEvent.AddListener(m_valueListener);
    StartTimer(kDefaultRefreshTime);
  }

  // Shows the source's capture state at once, without an event.
  void AdoptSourceCaptureState()
  {
    const bool captured = m_source->IsCaptured();
    m_captured = captured;
    m_sourceCaptured = captured;
  }

  Core::CEventProvider m_valueChangedEvent;
  Core::CEventProvider m_captureBeginEvent;
  Core::CEventProvider m_captureEndEvent;
  // Owner thread.
  std::atomic<bool> m_captured{false};
  // Written on the source's thread, read by the tick.
  std::atomic<bool> m_sourceCaptured{false};
  std::atomic<bool> m_valueChanged{false};

private:
  void SetSourceCaptured(bool captured)
  {
    if (m_sourceCaptured.exchange(captured) != captured)
      System::CPollClock::Wake();
  }

  void StartTimer(int milliseconds)
  {
    m_timerCommand = new System::TSkippableTickCommand<Self>(this, &Self::OnTimer, &Self::HasNothingToPublish);
    m_timerProvider->AddTimer(milliseconds, m_timerCommand);
  }

  Core::IConstCapture* const m_source;
  Core::IEventProvider& m_sourceValueChangedEvent;
  System::ITimerProvider* const m_timerProvider;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_timerCommand = nullptr;
  Core::ICommand* m_captureBeginListener = nullptr;
  Core::ICommand* m_captureEndListener = nullptr;
  std::atomic<bool> m_enabled{true};
  int m_refreshTime = kDefaultRefreshTime;
};

} // namespace Tessel::DataModel::Objects
