/*
 * Sets up a MIDI port and detaches it from its process on destruction.
 */
#include "platform/HostLibrary/CMIDINode.h"

#include "platform/HostLibrary/CEffectProcessMIDI.h"
#include "platform/HostLibrary/SMIDIEvent.h"

namespace Tessel::Platform::HostLibrary {

// m_capacity is computed from m_bufferBytes, which must therefore stay declared before it; 100
// bytes give 6 whole events of 16 bytes.
CMIDINode::CMIDINode(const char* name, int32_t bufferBytes)
  : m_name(name != nullptr ? name : ""), m_bufferBytes(bufferBytes > 0 ? bufferBytes : 0),
    m_capacity(m_bufferBytes / static_cast<int32_t>(sizeof(SMIDIEvent)))
{
}

CMIDINode::~CMIDINode()
{
  if (m_process != nullptr)
    m_process->ForgetNode(this);
}

} // namespace Tessel::Platform::HostLibrary
