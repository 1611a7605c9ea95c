#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// The host's current MIDI routing of an instance's input.
struct SMIDISettings
{
  // 0: messages of every channel reach the input; 1 to 16: of that channel
  // only (system messages always do).
  int32_t channel;
};

} // namespace Tessel::Platform::HostLibrary
