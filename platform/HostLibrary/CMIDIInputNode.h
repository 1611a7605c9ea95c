#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/HostLibrary/CMIDINode.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "platform/HostLibrary/SMIDISettings.h"

namespace Tessel::Platform::HostLibrary {

// A MIDI input: the host queues a block's events on it before the render
// call, and the plug-in collects them into its event area during the render
// call. Events not collected in that block are dropped after it.
class CMIDIInputNode : public CMIDINode
{
public:
  // area receives the collected events and must hold bufferBytes bytes; the
  // node holds bufferBytes / 16 events per block.
  CMIDIInputNode(const char* name, int32_t bufferBytes, SMIDIEvent* area);
  ~CMIDIInputNode() override;

  // The channel the plug-in last acknowledged (see SMIDISettings), shown to
  // the user by the host; 0 at first.
  int32_t GetChannel() const { return m_channel.load(std::memory_order_relaxed); }
  void SetChannel(int32_t channel) { m_channel.store(channel, std::memory_order_relaxed); }

  // Copies the block's queued events that the settings let through and that
  // fall before frame `frames` into the area, in arrival order, and sets
  // count to their number. kErrMIDIUnavailable when the node is not
  // registered. Allocates nothing.
  int32_t CollectEvents(const SMIDISettings& settings, int32_t frames, int32_t* count);

private:
  friend class CHostedProcess;

  // Host side, on the audio thread: false when the block's queue is full.
  bool Queue(const SMIDIEvent& event);
  void ClearQueue() { m_queue.clear(); }

  SMIDIEvent* m_area;
  std::vector<SMIDIEvent> m_queue;
  std::atomic<int32_t> m_channel{0};
};

} // namespace Tessel::Platform::HostLibrary
