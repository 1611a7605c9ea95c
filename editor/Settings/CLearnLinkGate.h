#pragma once

#include "audio/Plugin/IConstMIDICCMessage.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/IEnable.h"
#include "foundation/Core/TCommand.h"

namespace Tessel::Audio::Plugin {

// Switches a learn link (the link that copies the last message's channel or
// controller number into a row of the MIDI page) for the row's "Learn"
// toggle, but only once a message has been heard: the message reads channel
// 0 until then. Switched on before that, the gate waits, and the link goes
// on with the first message, taking its values then; so Learn pressed before
// any message arrived changes nothing until one does. Its enabled state is
// the toggle's wish.
//
// Neither the link nor the message is owned: both must outlive the gate.
// GUI thread only: the message is the dialog's proxy, whose changed event
// fires there.
class CLearnLinkGate : public virtual Core::IEnable
{
public:
  CLearnLinkGate(Core::IEnable& link, IConstMIDICCMessage& message);
  ~CLearnLinkGate() override;
  CLearnLinkGate(const CLearnLinkGate&) = delete;
  CLearnLinkGate& operator=(const CLearnLinkGate&) = delete;

  bool IsEnabled() const override { return m_wanted; }
  Core::IEventProvider& GetEnabledChangedEvent() override { return m_enabledChanged; }
  void SetEnabled(bool enabled) override;

private:
  bool IsHeard() const { return m_message.GetChannel() != 0; }
  // The first message switches a waiting link on.
  void OnMessage();

  Core::IEnable& m_link;
  IConstMIDICCMessage& m_message;
  bool m_wanted = false;
  Core::CEventProvider m_enabledChanged;
  Core::TCommand<CLearnLinkGate> m_messageListener{this, &CLearnLinkGate::OnMessage};
};

} // namespace Tessel::Audio::Plugin
