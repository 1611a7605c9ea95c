#pragma once

#include <cstdint>
#include <cstdio>

#include "datamodel/TBaseCaptureObjectLink.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/CPreciseCPUWatch.h"
#include "foundation/System/ITimerProvider.h"

namespace Tessel::DataModel {

// A link that moves its target towards the source's value over a duration
// instead of at once. Each change of the source (while enabled and not
// paused) starts an animation from wherever the target is (Start); a tick of
// the timer provider, every refresh period, writes the step for the fraction
// of the duration elapsed so far (Step), and the tick at or after the
// duration writes the end. A duration of 0 or less applies the change in the
// same call. Disabling or pausing the link leaves a running animation to
// finish.
//
// Gestures: the source's gesture begins on the target at once; its end is
// held back while an animation runs and lands when the animation finishes,
// so the target's gesture covers the whole glide. When no animation runs the
// end passes at once. A target replaced, cleared or destroyed with it has
// its gesture ended first.
//
// The tick stays registered with the timer provider for the link's whole
// life; it runs on the provider's thread, which must own the link and both
// ends. A tick while nothing runs returns at once; steps allocate nothing.
template <typename S, typename T>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<S, T>, public virtual Core::IRefreshTime
{
public:
  // The clock animations are measured with: nanoseconds that never go back.
  using TicksFunction = std::uint64_t (*)();

  // Registers the tick every 50 ms; duration 250 ms. Without a timer
  // provider nothing ticks, so every change applies at once.
  TCaptureObjectTimeLink(System::ITimerProvider* timerProvider, S* source, T* target);
  ~TCaptureObjectTimeLink() override;

  // Re-registers the tick with the new period; nothing when unchanged.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }
  // Applies to the animations started from now on.
  void SetDuration(int milliseconds);

  // The monotonic clock of CPreciseCPUWatch unless replaced (a host's clock,
  // or a clock driven by hand); null restores it.
  void SetTicksFunction(TicksFunction ticks) { m_ticks = ticks != nullptr ? ticks : &System::CPreciseCPUWatch::GetTicks; }

  // An animation is in progress.
  bool IsRunning() const { return m_running; }
  // A step is writing the target: what the target announces now is the
  // link's own doing.
  bool IsStepping() const { return m_stepping; }

protected:
  // Prepares an animation from the target's current value to the source's;
  // false when there is nothing to animate.
  virtual bool Start() = 0;
  // Writes the target for the fraction (0 to 1) of the animation; false
  // stops the animation.
  virtual bool Step(double fraction) = 0;

  // Starts an animation.
  void Update() override;
  void OnSourceCaptureBegin() override;
  void OnSourceCaptureEnd() override;
  void ReleaseTargetCapture() override { EndTargetCaptureWhenIdle(); }

private:
  void Tick();
  // Ends the target's gesture now, or when the running animation finishes.
  void EndTargetCaptureWhenIdle();
  bool Ticks() const { return m_timerProvider != nullptr; }

  TicksFunction m_ticks = &System::CPreciseCPUWatch::GetTicks;
  std::uint64_t m_startTicks = 0;
  bool m_running = false;
  bool m_stepping = false;
  bool m_endCapturePending = false;
  System::ITimerProvider* m_timerProvider;
  double m_duration = 250.0;
  int m_refreshTime = 50;
  Core::TCommand<TCaptureObjectTimeLink> m_tickCommand;
};

template <typename S, typename T>
TCaptureObjectTimeLink<S, T>::TCaptureObjectTimeLink(System::ITimerProvider* timerProvider, S* source, T* target)
  : TBaseCaptureObjectLink<S, T>(source, target),
    m_timerProvider(timerProvider),
    m_tickCommand(this, &TCaptureObjectTimeLink::Tick)
{
  if (m_timerProvider == nullptr)
  {
    std::fprintf(stderr, "Time link created without a timer provider: its changes apply at once\n");
    return;
  }
  Core::ICommand* tick = &m_tickCommand;
  m_timerProvider->RemoveTimer(tick, false);
  m_timerProvider->AddTimer(m_refreshTime, tick);
}

template <typename S, typename T>
TCaptureObjectTimeLink<S, T>::~TCaptureObjectTimeLink()
{
  if (Ticks())
  {
    Core::ICommand* tick = &m_tickCommand;
    m_timerProvider->RemoveTimer(tick, false);
  }
  // No animation will finish to end a held-back gesture.
  this->EndTargetCapture();
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::SetRefreshTime(int milliseconds)
{
  if (milliseconds == m_refreshTime)
    return;
  m_refreshTime = milliseconds;
  if (!Ticks())
    return;
  Core::ICommand* tick = &m_tickCommand;
  m_timerProvider->RemoveTimer(tick, false);
  m_timerProvider->AddTimer(m_refreshTime, tick);
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::SetDuration(int milliseconds)
{
  if (m_duration != milliseconds)
    m_duration = milliseconds;
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::Update()
{
  m_startTicks = m_ticks();
  m_running = Start();
  if (m_duration <= 0.0 || !Ticks())
    Tick();
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::OnSourceCaptureBegin()
{
  TBaseCaptureObjectLink<S, T>::OnSourceCaptureBegin();
  m_endCapturePending = false;
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::OnSourceCaptureEnd()
{
  // Also while disabled or paused: a gesture the link began must end.
  EndTargetCaptureWhenIdle();
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::EndTargetCaptureWhenIdle()
{
  if (m_running)
    m_endCapturePending = true;
  else
    this->EndTargetCapture();
}

template <typename S, typename T>
void TCaptureObjectTimeLink<S, T>::Tick()
{
  if (!m_running)
    return;
  double fraction = 1.0;
  if (m_duration > 0.0 && Ticks())
  {
    const std::uint64_t now = m_ticks();
    const std::uint64_t elapsed = now > m_startTicks ? now - m_startTicks : 0u;
    fraction = System::CPreciseCPUWatch::TicksToMilliseconds(elapsed) / m_duration;
    if (fraction >= 1.0)
      fraction = 1.0;
  }
  if (fraction <= 0.0)
    fraction = 0.0;
  m_stepping = true;
  const bool goOn = Step(fraction);
  m_stepping = false;
  if (fraction != 1.0 && goOn)
    return;
  m_running = false;
  if (m_endCapturePending)
  {
    m_endCapturePending = false;
    this->EndTargetCapture();
  }
}

} // namespace Tessel::DataModel
