#pragma once

#include "audio/Plugin/IConstMIDICCMessage.h"
#include "tests/support/CCountingEventProvider.h"

namespace Tessel::Audio::Plugin::Testing {

// A last MIDI message whose changed event counts its listeners, to show
// that the MIDI pages leave none behind.
class CCountedMessage : public IConstMIDICCMessage
{
public:
  int GetChannel() const override { return 1; }
  int GetNumber() const override { return 7; }
  int GetValue() const override { return 0; }
  Core::IEventProvider& GetChangedEvent() override { return event; }
  Tessel::Testing::CCountingEventProvider event;
};

} // namespace Tessel::Audio::Plugin::Testing
