#pragma once

#include <cstdint>
#include <string>

namespace Tessel::Platform::HostLibrary {

class CEffectProcessMIDI;

// A MIDI port of a process, registered with it after MIDI started
// (CEffectProcessMIDI). The plug-in owns its nodes; a node deleted while
// registered unregisters itself.
class CMIDINode
{
public:
  virtual ~CMIDINode();
  CMIDINode(const CMIDINode&) = delete;
  CMIDINode& operator=(const CMIDINode&) = delete;

  const std::string& GetName() const { return m_name; }
  int32_t GetBufferBytes() const { return m_bufferBytes; }
  // The number of 16-byte events the node holds per block.
  int32_t GetCapacity() const { return m_capacity; }
  bool IsRegistered() const { return m_process != nullptr; }
  // Bit c - 1 stands for channel c; given at registration.
  uint16_t GetChannelMask() const { return m_channelMask; }
  int32_t GetFlags() const { return m_flags; }

protected:
  CMIDINode(const char* name, int32_t bufferBytes);

private:
  friend class CEffectProcessMIDI;

  std::string m_name;
  int32_t m_bufferBytes;
  int32_t m_capacity;
  CEffectProcessMIDI* m_process = nullptr;
  uint16_t m_channelMask = 0;
  int32_t m_flags = 0;
};

} // namespace Tessel::Platform::HostLibrary
