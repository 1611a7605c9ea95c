#include "editor/Settings/CLearnLinkGate.h"

namespace Tessel::Audio::Plugin {

CLearnLinkGate::CLearnLinkGate(Core::IEnable& link, IConstMIDICCMessage& message) : m_link(link), m_message(message)
{
  m_message.GetChangedEvent().AddListener(m_messageListener);
}

CLearnLinkGate::~CLearnLinkGate()
{
  m_message.GetChangedEvent().RemoveListener(&m_messageListener);
}

void CLearnLinkGate::SetEnabled(bool enabled)
{
  const bool changed = enabled != m_wanted;
  m_wanted = enabled;
  // On: at once when a message was heard, else with the first one. Off:
  // at once, the row keeping what it learned.
  m_link.SetEnabled(enabled && IsHeard());
  if (changed)
    m_enabledChanged.Notify();
}

void CLearnLinkGate::OnMessage()
{
  if (m_wanted && !m_link.IsEnabled() && IsHeard())
    m_link.SetEnabled(true);
}

} // namespace Tessel::Audio::Plugin
