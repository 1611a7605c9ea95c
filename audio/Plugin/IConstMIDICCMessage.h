#pragma once

#include "foundation/Core/IEventProvider.h"

namespace Tessel::Audio::Plugin {

// A MIDI control-change message seen read-only: channel 1..16 (0 before any
// message), controller number 0..127 and controller value 0..127.
class IConstMIDICCMessage
{
public:
  virtual int GetChannel() const = 0;
  virtual int GetNumber() const = 0;
  virtual int GetValue() const = 0;
  // Fired after the message changed, on the thread that changed it.
  virtual Core::IEventProvider& GetChangedEvent() = 0;
  virtual ~IConstMIDICCMessage() = default;
};

} // namespace Tessel::Audio::Plugin
