#pragma once

#include "audio/Plugin/IConstMIDICCMessage.h"

namespace Tessel::Audio::Plugin {

// A MIDI control-change message that can be written.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
  // Each stores and notifies only on a real change.
  virtual void SetChannel(int channel) = 0;
  virtual void SetNumber(int number) = 0;
  virtual void SetValue(int value) = 0;
  // Takes the source's three values and notifies once: on any change, or
  // always when force is set.
  virtual void SetMessage(const IConstMIDICCMessage& source, bool force) = 0;
};

} // namespace Tessel::Audio::Plugin
