#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/SMIDISettings.h"

namespace Tessel::Platform::HostLibrary {

class CMIDIInputNode;
class CMIDINode;
class CMIDIOutputNode;

// A process with MIDI inputs and outputs. It starts MIDI (during its control
// set-up), registers the nodes it created, and shuts MIDI down before it
// deletes them. MIDI is available when the host offers it and the process
// group is a CEffectGroupMIDI.
//
// Registration and shut-down happen outside the render call; the settings
// are atomic and may be read on the audio thread.
class CEffectProcessMIDI : public virtual CEffectProcess
{
public:
  CEffectProcessMIDI();
  ~CEffectProcessMIDI() override;

  // kNoError, or kErrMIDIUnavailable when the host offers no MIDI.
  int32_t StartMIDI();
  // Unregisters every node. kErrMIDIUnavailable when MIDI was not started.
  int32_t ShutDownMIDI();
  bool IsMIDIStarted() const { return m_started; }

  // channelMask: bit c - 1 lets channel c through (system messages always
  // pass); flags are kept for the host (1 marks the instance's default
  // input). kErrMIDIUnavailable before StartMIDI; kErrBadArgument for a null
  // node, an empty mask or a node registered already.
  int32_t RegisterMIDIInputNode(CMIDIInputNode* node, uint16_t channelMask, int32_t flags);
  int32_t RegisterMIDIOutputNode(CMIDIOutputNode* node, uint16_t channelMask);

  // The host's current routing of this instance's MIDI input.
  SMIDISettings GetMIDISettings() const { return {m_channel.load(std::memory_order_relaxed)}; }

  int32_t GetMIDIInputNodeCount() const { return static_cast<int32_t>(m_inputs.size()); }
  CMIDIInputNode* GetMIDIInputNode(int32_t index) const;
  int32_t GetMIDIOutputNodeCount() const { return static_cast<int32_t>(m_outputs.size()); }
  CMIDIOutputNode* GetMIDIOutputNode(int32_t index) const;

private:
  friend class CHostedProcess;
  friend class CMIDINode;

  int32_t Register(CMIDINode* node, uint16_t channelMask, int32_t flags);
  void ForgetNode(CMIDINode* node);

  bool m_available = false;
  bool m_started = false;
  std::atomic<int32_t> m_channel{0};
  std::vector<CMIDIInputNode*> m_inputs;
  std::vector<CMIDIOutputNode*> m_outputs;
};

} // namespace Tessel::Platform::HostLibrary
