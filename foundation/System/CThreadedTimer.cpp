#include "foundation/System/CThreadedTimer.h"

namespace Tessel::System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* target, bool enabled)
  : m_synchronizer(&m_loop, target)
{
  if (enabled)
    m_enabled = m_loop.Start();
}

// The synchronizer, destroyed before the loop, unregisters the timers from
// the running loop, waiting for a tick in progress; the loop then stops.
CThreadedTimer::~CThreadedTimer() = default;

void CThreadedTimer::AddTimer(int periodMilliseconds, Core::ICommand* command)
{
  m_synchronizer.AddTimer(periodMilliseconds, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool deleteCommand)
{
  m_synchronizer.RemoveTimer(command, deleteCommand);
}

void CThreadedTimer::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  if (enabled)
  {
    if (!m_loop.IsRunning() && !m_loop.Start())
      return;
  }
  else
    m_loop.Stop();
  m_enabled = enabled;
  m_enabledChangedEvent.Notify();
}

} // namespace Tessel::System
