#pragma once

#include <atomic>

#include "audio/Plugin/IConstMIDICCMessage.h"
#include "foundation/Core/TCommand.h"
#include "foundation/System/CNonBlockingEventProvider.h"

namespace Tessel::Audio::Plugin {

// The instance's last control-change message as the editor has heard it:
// nothing (channel, number and value 0, as before any message) until a
// message arrives after this object was made, then the source's values. The
// editor makes one as its views open, so that Learn in the settings dialog
// takes a message sent since then, never one left from before.
//
// Threads: the source's changed event fires on the thread that writes the
// message (the audio thread): the listener only raises the heard flag and
// notifies this object's own event, without waiting or allocating, so its
// listeners must only take note (as CConstMIDICCMessageTimerProxy does).
// The values may be read on any thread. Made and destroyed on the GUI
// thread; the source must outlive it.
class CHeardMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
  explicit CHeardMIDICCMessage(IConstMIDICCMessage& source);
  ~CHeardMIDICCMessage() override;
  CHeardMIDICCMessage(const CHeardMIDICCMessage&) = delete;
  CHeardMIDICCMessage& operator=(const CHeardMIDICCMessage&) = delete;

  int GetChannel() const override;
  int GetNumber() const override;
  int GetValue() const override;
  // Fired for every message the source takes, on its thread.
  Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

  bool IsHeard() const { return m_heard.load(std::memory_order_acquire); }

private:
  void OnSourceChanged();

  static_assert(std::atomic<bool>::is_always_lock_free, "the audio thread raises the flag");
  IConstMIDICCMessage& m_source;
  std::atomic<bool> m_heard{false};
  System::CNonBlockingEventProvider m_changedEvent;
  Core::TCommand<CHeardMIDICCMessage> m_sourceListener{this, &CHeardMIDICCMessage::OnSourceChanged};
};

} // namespace Tessel::Audio::Plugin
