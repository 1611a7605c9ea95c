/*
 * Gathers the events a plug-in sends during a block, up to the node's fixed capacity.
 */
#include "platform/HostLibrary/CMIDIOutputNode.h"

#include <cstring>

#include "platform/HostLibrary/HostLibraryStatus.h"

namespace Tessel::Platform::HostLibrary {

CMIDIOutputNode::CMIDIOutputNode(const char* name, int32_t bufferBytes) : CMIDINode(name, bufferBytes)
{
  m_sent.reserve(static_cast<std::size_t>(GetCapacity()));
}

CMIDIOutputNode::~CMIDIOutputNode() = default;

int32_t CMIDIOutputNode::SendEvent(int32_t offset, const uint8_t* bytes, int32_t length)
{
  // Arguments are checked first, so a bad one gives kErrBadArgument even on an unregistered node.
  if (bytes == nullptr || length < 1 || length > kMIDIEventMaxLength || offset < 0)
    return kErrBadArgument;
  if (!IsRegistered())
    return kErrMIDIUnavailable;
  // A full node refuses the new event and keeps the earlier ones.
  if (static_cast<int32_t>(m_sent.size()) >= GetCapacity())
    return kErrMIDIBufferFull;
  // The empty braces zero the data, so bytes past length are 0.
  SMIDIEvent event{offset, length, {}};
  std::memcpy(event.data, bytes, static_cast<std::size_t>(length));
  m_sent.push_back(event);
  return kNoError;
}

} // namespace Tessel::Platform::HostLibrary
