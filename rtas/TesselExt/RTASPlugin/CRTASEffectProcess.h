#pragma once

#include <cstdint>
#include <memory>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/IFilter.h"
#include "audio/Plugin/CAudioPluginInternalsBase.h"
#include "audio/Plugin/CConstMTCaptureCurveFactories.h"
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

// One plug-in instance as the host sees it: the framework's plug-in core
// (the internals, which own the filter) behind the host library's effect
// process, with MIDI. Its host controls are the internals' parameters:
// control 1 is the master bypass, bound to input parameter 0 ("Bypass");
// control n + 1 is input parameter n; the output parameters follow, named
// "OUT:" and their name. One parameter adapter per parameter carries values,
// automation and gestures between the framework and the host.
//
// Threads: construction, SetUpControls, ResetToDefaults, SetSampleRate and
// destruction come from the host's set-up thread and take no lock;
// SetControlValue from whichever thread the host sets controls on. The host
// must not render while it sets the sample rate.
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
  // owned); null for the framework's own (GetStaticSettings).
  CRTASEffectProcess(IFilter* filter, SetupValues* setupValues, double refreshRate, IPluginGUI* gui,
                     const Tessel::DataModel::Objects::CProductInfo* productInfo,
                     IStaticSettings* staticSettings = nullptr);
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
  void RenderAudio(float** inputs, float** outputs, int32_t frames) override;
  // A different rate reinitialises the filter, keeping its parameters.
  int32_t SetSampleRate(int32_t rate) override;
  // Hands the host's value to the control's adapter, then to the library.
  int32_t SetControlValue(int32_t number, int32_t value) override;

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
};

} // namespace TesselExt::RTASPlugin
