#include "editor/CHeardMIDICCMessage.h"

namespace Tessel::Audio::Plugin {

CHeardMIDICCMessage::CHeardMIDICCMessage(IConstMIDICCMessage& source) : m_source(source)
{
  m_source.GetChangedEvent().AddListener(m_sourceListener);
}

CHeardMIDICCMessage::~CHeardMIDICCMessage()
{
  // Once removed, the listener runs on no thread.
  m_source.GetChangedEvent().RemoveListener(&m_sourceListener);
}

int CHeardMIDICCMessage::GetChannel() const
{
  return IsHeard() ? m_source.GetChannel() : 0;
}

int CHeardMIDICCMessage::GetNumber() const
{
  return IsHeard() ? m_source.GetNumber() : 0;
}

int CHeardMIDICCMessage::GetValue() const
{
  return IsHeard() ? m_source.GetValue() : 0;
}

void CHeardMIDICCMessage::OnSourceChanged()
{
  // Raised before the notification: a listener that reads at once sees the
  // values.
  m_heard.store(true, std::memory_order_release);
  m_changedEvent.Notify();
}

} // namespace Tessel::Audio::Plugin
