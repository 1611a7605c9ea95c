/*
 * Buffers a block's incoming MIDI events and filters them into the plug-in's area. Queue refuses
 * events beyond the node's capacity, which also bounds how many CollectEvents can copy into the
 * area.
 */
#include "platform/HostLibrary/CMIDIInputNode.h"

#include <cstdio>

#include "platform/HostLibrary/HostLibraryStatus.h"

namespace Tessel::Platform::HostLibrary {

// Without an area the capacity becomes 0, so Queue accepts nothing and m_area is never written
// through.
CMIDIInputNode::CMIDIInputNode(const char* name, int32_t bufferBytes, SMIDIEvent* area)
  : CMIDINode(name, area != nullptr ? bufferBytes : 0), m_area(area)
{
  if (area == nullptr)
    std::fprintf(stderr, "Host library: MIDI input \"%s\" has no event area and receives nothing\n",
                 GetName().c_str());
  m_queue.reserve(static_cast<std::size_t>(GetCapacity()));
}

CMIDIInputNode::~CMIDIInputNode() = default;

int32_t CMIDIInputNode::CollectEvents(const SMIDISettings& settings, int32_t frames, int32_t* count)
{
  if (count == nullptr)
    return kErrBadArgument;
  *count = 0;
  if (!IsRegistered())
    return kErrMIDIUnavailable;
  int32_t collected = 0;
  for (const SMIDIEvent& event : m_queue)
  {
    // With 64 frames, an event at offset 63 is copied and one at 64 is skipped.
    if (event.offset >= frames)
      continue;
    const int32_t channel = MIDIChannelOf(event);
    // A 0 on either side passes. With the setting at 3, an event on channel 5 is skipped.
    if (settings.channel != 0 && channel != 0 && channel != settings.channel)
      continue;
    m_area[collected++] = event;
  }
  // Skipped events go too, so a second call in the same block finds nothing.
  m_queue.clear();
  *count = collected;
  return kNoError;
}

bool CMIDIInputNode::Queue(const SMIDIEvent& event)
{
  if (static_cast<int32_t>(m_queue.size()) >= GetCapacity())
    return false;
  m_queue.push_back(event);
  return true;
}

} // namespace Tessel::Platform::HostLibrary
