#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// One MIDI message of a block: 16 bytes.
struct SMIDIEvent
{
  int32_t offset; // frame within the block
  int32_t length; // bytes used in data, 1 to 8
  uint8_t data[8];
};

static_assert(sizeof(SMIDIEvent) == 16, "event areas are measured in 16-byte events");

constexpr int32_t kMIDIEventMaxLength = 8;

// The MIDI channel (1 to 16) of a channel message; 0 for a system message or
// an empty event.
inline int32_t MIDIChannelOf(const SMIDIEvent& event)
{
  if (event.length < 1 || event.data[0] < 0x80 || event.data[0] >= 0xF0)
    return 0;
  return (event.data[0] & 0x0F) + 1;
}

} // namespace Tessel::Platform::HostLibrary
