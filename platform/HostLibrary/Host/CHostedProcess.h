#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HostLibrary/IProcessHost.h"
#include "platform/HostLibrary/SHostCommand.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "platform/HostLibrary/SViewRect.h"
#include "platform/HostLibrary/TLockFreeQueue.h"

namespace Tessel::Platform::HostLibrary {

class CEffectProcess;
class CEffectProcessMIDI;
class CEffectProcessRTAS;
class CEffectType;
class CPluginControl;

// One effect instance as a host program drives it: made by
// CPluginHost::CreateInstance, with its controls set up already. See
// CPluginHost.h for the order of calls a host follows.
//
// It is also the instance's host (IProcessHost): automation posts are
// recorded and echoed back into the process's SetControlValue, as real hosts
// do; touches, releases, host commands and view sizes are recorded. Records
// are kept in preallocated logs (an overflow drops the record and counts
// it); posts, touches and releases, which a plug-in may make on its audio
// thread, go into a lock-free queue, so that they neither allocate nor wait.
//
// Threads: Render runs on one audio thread at a time. Control reads and
// writes and the Take... calls may come from any thread; the others from the
// thread that drives the instance. The plug-in's answers that write into
// buffers are checked against the buffer given: a plug-in writing past it,
// or leaving its text unterminated, is reported and its answer dropped.
class CHostedProcess final : private IProcessHost
{
public:
  enum class EAutomationKind : int32_t
  {
    kPost,
    kTouch,
    kRelease,
  };

  struct SAutomationEvent
  {
    EAutomationKind kind;
    int32_t control;
    int32_t value; // posted value; 0 for a touch or a release
  };

  static constexpr int32_t kAutomationLogCapacity = 4096;
  static constexpr int32_t kSentMIDICapacity = 4096;
  static constexpr int32_t kHostCommandCapacity = 256;
  // The largest chunk the host accepts from a size query.
  static constexpr int32_t kMaxChunkSize = 64 * 1024 * 1024;

  ~CHostedProcess();
  CHostedProcess(const CHostedProcess&) = delete;
  CHostedProcess& operator=(const CHostedProcess&) = delete;

  CEffectProcess& GetProcess() const { return *m_process; }
  const CEffectType& GetEffectType() const { return m_type; }
  int32_t GetHostIdentifier() const;

  // Controls, numbered from 1.
  int32_t GetControlCount() const;
  const CPluginControl* GetControl(int32_t number) const;
  // The name as the control writes it into a buffer of length bytes; ""
  // for an unknown control, a length of 0 or less, or a faulty answer.
  std::string GetControlName(int32_t number, int32_t length) const;
  std::string GetControlValueText(int32_t number, int32_t value, int32_t length) const;
  // The unit of the control's values ("dB"), "" when it has none.
  std::string GetControlUnitText(int32_t number, int32_t length) const;
  bool TextToControlValue(int32_t number, const char* text, int32_t& value) const;
  int32_t GetControlValue(int32_t number) const;
  // The host's own write (automation playback, its control window).
  bool SetControlValue(int32_t number, int32_t value);
  int32_t GetMasterBypassControl() const;
  bool IsMasterBypassed() const;
  // The posts, touches and releases since the last call, in order.
  std::vector<SAutomationEvent> TakeAutomationEvents();
  // Records lost to full logs and queues so far (automation, MIDI in and
  // out, host commands).
  int32_t GetDroppedRecordCount() const;

  bool SetSampleRate(int32_t rate);
  int32_t GetSampleRate() const;
  bool ResetToDefaults();
  bool GetFilterIntProperty(int32_t& value);

  // Audio. inputs and outputs hold GetInputChannelCount and
  // GetOutputChannelCount buffers of frames samples. events are the block's
  // MIDI input, each at an offset below frames and 1 to 8 bytes long (others
  // are refused, logged); each input node receives those of the channels in
  // its mask. False (logged) when the block could not be rendered.
  int32_t GetInputChannelCount() const;
  int32_t GetOutputChannelCount() const;
  bool Render(float** inputs, float** outputs, int32_t frames, const SMIDIEvent* events = nullptr,
              int32_t eventCount = 0);
  // The routing of the instance's MIDI input: 0 all channels, 1 to 16 one.
  bool SetMIDIChannel(int32_t channel);
  bool IsMIDIStarted() const;
  // The MIDI the plug-in sent since the last call, in order.
  std::vector<SMIDIEvent> TakeSentMIDIEvents();

  // Chunks: whole records, header included.
  std::vector<uint32_t> GetChunkTypes() const;
  bool GetChunk(uint32_t type, std::vector<uint8_t>& chunk);
  bool SetChunk(const std::vector<uint8_t>& chunk);
  bool CompareChunk(const std::vector<uint8_t>& chunk, bool& isEqual);

  // View. OpenView makes the plug-in's view the first time, asks its
  // rectangle, gives it the port (the host window, opaque here) and paints
  // it; false when the plug-in has no view (the calls are still made).
  bool OpenView(void* port, SViewRect& rect);
  void CloseView();
  bool IsViewOpen() const { return m_viewOpen; }
  // The rectangle the view last set; all 0 before.
  SViewRect GetViewRect() const;
  std::vector<SHostCommand> TakeHostCommands();

private:
  friend class CPluginHost;

  // Takes the process, adopts it and has it set up its controls.
  CHostedProcess(CEffectProcess* process, int32_t hostIdentifier, const CEffectType& type, uint32_t manufacturerID,
                 bool midiAvailable);

  int32_t PostControlValue(int32_t number, int32_t value) override;
  int32_t TouchControl(int32_t number) override;
  int32_t ReleaseControl(int32_t number) override;
  int32_t SendHostCommand(const SHostCommand& command) override;
  void ViewRectChanged(const SViewRect& rect) override;

  void Record(const SAutomationEvent& event);
  // Queues the block's events on the input nodes; answers how many found a
  // node's queue full.
  int32_t DeliverMIDI(const SMIDIEvent* events, int32_t eventCount, int32_t frames);
  // Clears what the input nodes did not collect and takes what the outputs
  // sent.
  void CollectSentMIDI(int32_t droppedInputs);
  void FillChunkHeader(std::vector<uint8_t>& record, uint32_t type, int32_t size) const;

  CEffectProcessRTAS* m_renderer;
  CEffectProcessMIDI* m_midi;
  const CEffectType& m_type;
  uint32_t m_manufacturerID;
  bool m_viewOpen = false;

  TLockFreeQueue<SAutomationEvent, static_cast<std::size_t>(kAutomationLogCapacity)> m_automation;
  mutable std::mutex m_recordsLock;
  std::vector<SMIDIEvent> m_sentMIDI;
  std::vector<SHostCommand> m_hostCommands;
  SViewRect m_viewRect{0, 0, 0, 0};
  std::atomic<int32_t> m_droppedRecords{0};
  // Last, so that it goes first: a process may call its host on the way out.
  std::unique_ptr<CEffectProcess> m_process;
};

} // namespace Tessel::Platform::HostLibrary
