#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"

#include "foundation/Core/TCommand.h"
#include "foundation/System/CPollClock.h"
#include "foundation/System/TSkippableTickCommand.h"

namespace Tessel::Audio::Plugin {

using CProxyCommand = Core::TCommand<CConstMIDICCMessageTimerProxy>;

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage* source,
                                                             System::ITimerProvider* timerProvider)
  : m_source(source), m_timerProvider(timerProvider)
{
  if (m_source != nullptr)
  {
    m_sourceListener = new CProxyCommand(this, &CConstMIDICCMessageTimerProxy::MarkDirty);
    m_source->GetChangedEvent().AddListener(m_sourceListener);
  }
  StartTimer();
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
  if (m_source != nullptr)
    m_source->GetChangedEvent().RemoveListener(m_sourceListener, true);
  StopTimer();
}

int CConstMIDICCMessageTimerProxy::GetChannel() const
{
  return m_source != nullptr ? m_source->GetChannel() : 0;
}

int CConstMIDICCMessageTimerProxy::GetNumber() const
{
  return m_source != nullptr ? m_source->GetNumber() : 0;
}

int CConstMIDICCMessageTimerProxy::GetValue() const
{
  return m_source != nullptr ? m_source->GetValue() : 0;
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds)
{
  m_refreshTime = milliseconds;
  StopTimer();
  StartTimer();
}

void CConstMIDICCMessageTimerProxy::Refresh()
{
  // Cleared before notifying: listeners read the source afresh, and a change
  // landing after the clear is reported again at the next tick.
  if (m_dirty.exchange(false, std::memory_order_acq_rel))
    m_changedEvent.Notify();
}

bool CConstMIDICCMessageTimerProxy::IsClean() const
{
  return !m_dirty.load(std::memory_order_acquire);
}

void CConstMIDICCMessageTimerProxy::MarkDirty()
{
  // A clock asleep because its commands were idle would not ask again: the
  // first change since the last tick wakes it (an atomic add, or a futex
  // wake without a lock when a clock sleeps).
  if (!m_dirty.exchange(true, std::memory_order_acq_rel))
    System::CPollClock::Wake();
}

void CConstMIDICCMessageTimerProxy::StartTimer()
{
  if (m_timerProvider == nullptr)
    return;
  m_timerCommand = new System::TSkippableTickCommand<CConstMIDICCMessageTimerProxy>(
    this, &CConstMIDICCMessageTimerProxy::Refresh, &CConstMIDICCMessageTimerProxy::IsClean);
  m_timerProvider->AddTimer(m_refreshTime, m_timerCommand);
}

void CConstMIDICCMessageTimerProxy::StopTimer()
{
  if (m_timerProvider != nullptr && m_timerCommand != nullptr)
    m_timerProvider->RemoveTimer(m_timerCommand, true);
}

} // namespace Tessel::Audio::Plugin
