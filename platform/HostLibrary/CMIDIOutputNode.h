#pragma once

#include <cstdint>
#include <vector>

#include "platform/HostLibrary/CMIDINode.h"
#include "platform/HostLibrary/SMIDIEvent.h"

namespace Tessel::Platform::HostLibrary {

// A MIDI output: the plug-in sends events during the render call, and the
// host takes them after it.
class CMIDIOutputNode : public CMIDINode
{
public:
  // Holds bufferBytes / 16 events per block.
  CMIDIOutputNode(const char* name, int32_t bufferBytes);
  ~CMIDIOutputNode() override;

  // Sends the length bytes (1 to 8) at frame offset of the current block.
  // kErrMIDIUnavailable when not registered, kErrMIDIBufferFull when the
  // block's events fill the node. Allocates nothing.
  int32_t SendEvent(int32_t offset, const uint8_t* bytes, int32_t length);

private:
  friend class CHostedProcess;

  std::vector<SMIDIEvent> m_sent;
};

} // namespace Tessel::Platform::HostLibrary
