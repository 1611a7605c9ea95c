/*
 * Switches the enabled flag and notifies; a listener setting the same value again causes no
 * further notification.
 */
#include "foundation/Core/CEnable.h"

namespace Tessel::Core {

void CEnable::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  m_enabledChangedEvent.Notify();
}

} // namespace Tessel::Core
