#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/IFilter.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "audio/Plugin/IPluginGUI.h"
#include "audio/Plugin/IStaticSettings.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/CEffectProcessMIDI.h"
#include "platform/HostLibrary/CEffectProcessRTAS.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "rtas/TesselExt/RTASPlugin/CConstRTASParamsAdapter.h"
#include "rtas/TesselExt/RTASPlugin/CRTASParamsAdapter.h"

namespace Tessel::Platform::HostLibrary {
class CMIDIInputNode;
class CMIDIOutputNode;
} // namespace Tessel::Platform::HostLibrary

namespace TesselExt::RTASPlugin {

class CRTASPluginViewHelper;

// One plug-in instance as the host sees it: the framework's plug-in core
// (the internals, which own the filter) behind the host library's effect
// process, with MIDI. Its host controls are the internals' parameters:
// control 1 is the master bypass, bound to input parameter 0 ("Bypass");
// control n + 1 is input parameter n; the output parameters follow, named
// "OUT:" and their name. One parameter adapter per parameter carries values,
// automation and gestures between the framework and the host.
//
// Per block (RenderAudio, on the host's audio thread): the block's MIDI
// control changes become parameter writes; each filter parameter whose
// control moved since the last block ramps linearly over the block; the
// host's buffers become the filter's streams (a channel the host lacks reads
// a shared zero, or writes into a per-instance scratch value); a block whose
// every input sample is within 1e-10 of zero takes the filter's no-input
// path; then, when the output pacing is due, the output parameters go to
// their host controls and MIDI, and changed curves to the curve factories.
//
// A block never waits for another thread and allocates nothing (but for the
// first block longer than every one before, which grows the bypass manager's
// buffers). The adapters' values are atomics and their events never block
// (CRTASParamAdapter); the last MIDI message's event neither
// (CMIDICCMessage); the MIDI and automation settings are read field by
// field. The one lock a block may take is the curve lock, which the
// internals name for it: held around the hand-over of changed output curves
// to the curve factories (whose readers hold it for one copy), and taken
// only when a curve changed, so never for a filter without curves such as
// the phaser. Calls into the host (automation writes, the set-control echo)
// are the host's to keep real-time safe, as the host library's are.
//
// The state chunk ('qrvn', "Quorvane Plugin State") holds the 56-byte header
// followed by the state's XML text (root "Preset") and a terminating zero.
// A chunk that cannot be read (too short, unterminated, damaged text) leaves
// the state as it was and is logged.
//
// An instance made with an editor shows it in the host's window through a
// view helper (CRTASPluginViewHelper), made with the instance and deleted
// after the internals shut down; without one, the view calls are the
// library's.
//
// Threads: construction, SetUpControls, ResetToDefaults, SetSampleRate, the
// chunk operations and destruction come from the host's set-up thread and
// take no lock; SetControlValue from whichever thread the host sets controls
// on; the view calls from the host's GUI thread. The host must not render
// while it sets the sample rate.
class CRTASEffectProcess : public Tessel::Platform::HostLibrary::CEffectProcessMIDI,
                           public Tessel::Platform::HostLibrary::CEffectProcessRTAS
{
public:
  using IFilter = Tessel::Audio::DSP::IFilter;
  using IPluginGUI = Tessel::Audio::Plugin::IPluginGUI;
  using IStaticSettings = Tessel::Audio::Plugin::IStaticSettings;
  using SetupValues = Tessel::Audio::Plugin::CAudioPluginInternalsBase::SetupValues;

  // The state chunk.
  static constexpr uint32_t kChunkType = Tessel::Platform::HostLibrary::FourCharCode("qrvn");
  static constexpr char kChunkName[] = "Quorvane Plugin State";
  static constexpr int32_t kChunkAttributes = -152;
  static constexpr char kStateRootName[] = "Preset";
  // A block is silent when no input sample lies further from zero.
  static constexpr double kSilenceThreshold = 1e-10;
  // The master bypass control.
  static constexpr uint32_t kBypassControlID = Tessel::Platform::HostLibrary::FourCharCode("bypa");
  static constexpr char kBypassControlNames[] = "Bypass\nByp";
  static constexpr int32_t kBypassControl = 1;
  // MIDI nodes: the bytes each holds per block, and the events the input
  // collects into.
  static constexpr int32_t kMIDIBufferBytes = 8192;
  static constexpr int32_t kMIDIEventAreaCount = 1024;
  static constexpr char kMIDIOutputSuffix[] = " Out";

  // The filter (not null) has been initialised once; the internals take it,
  // the setup values and the editor object (may be null) and copy the
  // product info.
  // staticSettings: the process-wide settings the internals follow (not
  // owned); null for the framework's own, which the instance keeps alive as
  // long as it lives (ClaimStaticSettings).
  CRTASEffectProcess(IFilter* filter, SetupValues* setupValues, double refreshRate, IPluginGUI* gui,
                     const Tessel::DataModel::Objects::CProductInfo* productInfo,
                     IStaticSettings* staticSettings = nullptr);
  // The same with a claim on the settings, which the instance keeps until it
  // is destroyed: a plug-in module's own settings then outlive every
  // instance, whatever the order in which the process ends (a host's static
  // may destroy an instance after the module's statics are gone).
  CRTASEffectProcess(IFilter* filter, SetupValues* setupValues, double refreshRate, IPluginGUI* gui,
                     const Tessel::DataModel::Objects::CProductInfo* productInfo,
                     std::shared_ptr<IStaticSettings> staticSettings);
  CRTASEffectProcess(const CRTASEffectProcess&) = delete;
  CRTASEffectProcess& operator=(const CRTASEffectProcess&) = delete;
  ~CRTASEffectProcess() override;

  // Every control and adapter back to its parameter's default (changed
  // values reach the host as automation), the filter reset at the current
  // rate.
  int32_t ResetToDefaults() override;
  // The master bypass, one control per filter parameter, one per output
  // parameter, then the MIDI nodes when the host offers MIDI.
  void SetUpControls() override;
  // The filter's latency in samples.
  int32_t GetFilterIntProperty(int32_t* value) override;
  // One block: see above. A null buffer counts as a channel the host lacks.
  void RenderAudio(float** inputs, float** outputs, int32_t frames) override;
  // A different rate reinitialises the filter, keeping its parameters.
  int32_t SetSampleRate(int32_t rate) override;
  // Hands the host's value to the control's adapter, then to the library.
  int32_t SetControlValue(int32_t number, int32_t value) override;

  // The state chunk; other types go to the library. The size is the text's
  // length + 57 (0 when the state cannot be written). The size query takes a
  // snapshot of the state's text, and the read that follows hands out that
  // very text, so that a state moving in between (controls automated from
  // another thread) is still saved, whole, as it was when the host asked. A
  // read without a query before it takes the current state. The read fails,
  // writing nothing, only when the text does not fit the room the host made
  // (the size last answered, and the record's size field) or the state
  // cannot be written.
  int32_t GetChunkSize(uint32_t type, int32_t* size) override;
  int32_t GetChunk(uint32_t type, Tessel::Platform::HostLibrary::SChunkHeader* chunk) override;
  // Restores the state from a readable chunk of this type, then hands the
  // chunk to the library in every case.
  int32_t SetChunk(uint32_t type, Tessel::Platform::HostLibrary::SChunkHeader* chunk) override;
  // A chunk of this type is equal when its text is the current state's.
  int32_t CompareChunk(Tessel::Platform::HostLibrary::SChunkHeader* chunk, bool* isEqual) override;

  // The view: the editor's rectangle, a view carrying the editor, and the
  // host window's port (null: the host closes the view), which the library
  // keeps before the helper follows it.
  int32_t GetViewRect(Tessel::Platform::HostLibrary::SViewRect* rect) override;
  Tessel::Platform::HostLibrary::CCustomView* CreateView() override;
  int32_t SetViewPort(void* port) override;
  // Null for an instance without an editor.
  CRTASPluginViewHelper* GetViewHelper() const { return m_viewHelper.get(); }

  Tessel::Audio::Plugin::CAudioPluginInternalsBase& GetInternals() { return m_internals; }
  CRTASParamsAdapter& GetInputAdapters() { return m_inputAdapters; }
  CConstRTASParamsAdapter& GetOutputAdapters() { return m_outputAdapters; }
  Tessel::Audio::Plugin::CConstMTCaptureCurveFactories& GetCurveFactories() { return m_curveFactories; }
  // The values the filter was last given, one per filter parameter.
  const Tessel::Audio::DSP::CParamsValues& GetParamValues() const { return m_paramValues; }
  // Null when MIDI did not start or the node could not be registered.
  Tessel::Platform::HostLibrary::CMIDIInputNode* GetMIDIInputNode() const { return m_midiInput.get(); }
  Tessel::Platform::HostLibrary::CMIDIOutputNode* GetMIDIOutputNode() const { return m_midiOutput.get(); }

private:
  IFilter& Filter() { return *m_internals.GetFilter(); }

  // RenderAudio's steps, in their order.
  // The pins the filter has and the channels the host gave, for one block.
  struct SBlockChannels
  {
    int inputPins = 0;
    int outputPins = 0;
    int hostInputs = 0;
    int hostOutputs = 0;
  };
  // The block's MIDI control changes to the input parameters they drive.
  void ReadMIDIControlChanges(int32_t frames);
  // Each parameter whose control moved ramps over the block.
  void RampParameters(int32_t frames);
  void ApplyMasterBypass();
  // The host's buffers as the filter's streams.
  SBlockChannels BindBlockStreams(float** inputs, float** outputs, int32_t frames);
  // No sample of the first realInputs host inputs lies further from zero
  // than kSilenceThreshold.
  static bool IsSilentInput(float** inputs, int realInputs, int32_t frames);
  // The filter, through the bypass manager; a silent block takes its
  // no-input path.
  void ProcessBlock(const SBlockChannels& channels, bool silent, int32_t frames);
  // The host's outputs that the filter has no stream for.
  static void WriteRemainingOutputs(float** inputs, float** outputs, const SBlockChannels& channels, int32_t frames);
  void PublishOutputsWhenDue();
  // The filter's outputs to their host controls and MIDI, its changed curves
  // to the curve factories.
  void PublishOutputParameters();
  // Points the streams at the host's buffers, the missing ones at the silent
  // value (stride 0).
  static void BindStreams(Tessel::Audio::DSP::CAudioStream* streams, int pins, float** buffers, int channels,
                          float* silent, int32_t frames);
  // The state's XML text with its length.
  struct SStateText
  {
    std::unique_ptr<char[]> text;
    std::size_t length = 0;
  };

  // The current state as XML text; false (logged) when it cannot be written.
  bool WriteStateText(SStateText& state) const;
  // The chunk size for a state's text: header, text, terminating zero.
  static int32_t ChunkSizeOf(const SStateText& state);
  // The state from a chunk of this type; false (logged) when the chunk cannot
  // be read, the state then unchanged.
  bool ReadStateChunk(const Tessel::Platform::HostLibrary::SChunkHeader& chunk);
  // The bytes after the header; false for a chunk of 56 bytes or less, whose
  // size field may be anything down to the smallest int32_t.
  static bool GetChunkDataSize(const Tessel::Platform::HostLibrary::SChunkHeader& chunk, int32_t& dataSize);

  Tessel::Audio::Plugin::CAudioPluginInternalsBase m_internals;
  CRTASParamsAdapter m_inputAdapters;
  CConstRTASParamsAdapter m_outputAdapters;
  Tessel::Audio::Plugin::CConstMTCaptureCurveFactories m_curveFactories;
  std::unique_ptr<Tessel::Audio::DSP::CAudioStream[]> m_inputStreams;
  std::unique_ptr<Tessel::Audio::DSP::CAudioStream[]> m_outputStreams;
  Tessel::Audio::DSP::CDynamicParamsVariations m_variations;
  Tessel::Audio::DSP::CParamsValues m_paramValues;
  bool m_hadRamps = true;
  float m_silentInput = 0.0f;
  float m_silentOutput = 0.0f;
  std::unique_ptr<Tessel::Platform::HostLibrary::CMIDIInputNode> m_midiInput;
  std::unique_ptr<Tessel::Platform::HostLibrary::CMIDIOutputNode> m_midiOutput;
  bool m_midiSetUp = false;
  Tessel::Platform::HostLibrary::SMIDIEvent m_midiEvents[kMIDIEventAreaCount];
  // The block's last control change, handed to the internals after the block.
  Tessel::Audio::Plugin::CMIDICCMessage m_blockMessage;
  // The chunk size last answered, which the host allocates for the read.
  std::atomic<int32_t> m_reportedChunkSize{0};
  // The text of the last size query until a read takes it (owned; null when
  // none is waiting). Exchanged whole, so that a query and a read on two
  // threads never share one.
  std::atomic<SStateText*> m_chunkSnapshot{nullptr};
  std::unique_ptr<CRTASPluginViewHelper> m_viewHelper;
};

} // namespace TesselExt::RTASPlugin
