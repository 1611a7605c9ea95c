#pragma once

#include <atomic>

#include "foundation/System/CNonBlockingEventProvider.h"
#include "audio/Plugin/IMIDICCMessage.h"

namespace Tessel::Audio::Plugin {

// The last MIDI control change that a plug-in instance received: written on
// the audio thread, read from any thread. The values are atomics, so a
// reader sees each one whole but may see two consecutive messages mixed.
// Setting the message neither allocates nor blocks; its listeners run on the
// writing thread (see CNonBlockingEventProvider) and must only take note of
// the change, as CConstMIDICCMessageTimerProxy does.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
  CMIDICCMessage() = default;
  CMIDICCMessage(const CMIDICCMessage&) = delete;
  CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;
  ~CMIDICCMessage() override;

  int GetChannel() const override { return m_channel.load(std::memory_order_relaxed); }
  int GetNumber() const override { return m_number.load(std::memory_order_relaxed); }
  int GetValue() const override { return m_value.load(std::memory_order_relaxed); }
  Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

  void SetChannel(int channel) override;
  void SetNumber(int number) override;
  void SetValue(int value) override;
  void SetMessage(const IConstMIDICCMessage& source, bool force) override;

private:
  std::atomic<int> m_channel{0};
  std::atomic<int> m_number{0};
  std::atomic<int> m_value{0};
  System::CNonBlockingEventProvider m_changedEvent;
};

} // namespace Tessel::Audio::Plugin
