#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"

#include <algorithm>
#include <cstring>

#include "audio/Plugin/GetStaticSettings.h"
#include "foundation/Core/CCharString.h"
#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "rtas/TesselExt/RTASPlugin/CRTASPluginControl.h"
#include "rtas/TesselExt/RTASPlugin/FillParamAdapters.h"

namespace TesselExt::RTASPlugin {

namespace HostLibrary = Tessel::Platform::HostLibrary;
using Tessel::Audio::DSP::CAudioStream;

namespace {

// A new array of count unset streams; null for none.
std::unique_ptr<CAudioStream[]> MakeStreams(int count)
{
  return count > 0 ? std::make_unique<CAudioStream[]>(static_cast<std::size_t>(count)) : nullptr;
}

} // namespace

CRTASEffectProcess::CRTASEffectProcess(IFilter* filter, SetupValues* setupValues, double refreshRate,
                                       IPluginGUI* gui, const Tessel::DataModel::Objects::CProductInfo* productInfo,
                                       IStaticSettings* staticSettings)
  : m_internals(filter, setupValues, refreshRate, gui, productInfo,
                staticSettings != nullptr ? staticSettings : &Tessel::Audio::Plugin::GetStaticSettings()),
    m_curveFactories(filter->GetCurveInfos(), filter->GetOutputCurves(), &m_internals.GetCurveLock()),
    m_variations(2, filter->GetInputParamInfos().GetCount()),
    m_paramValues(filter->GetInputParamInfos().GetCount())
{
  DeclareChunk(kChunkType, kChunkName, kChunkAttributes);
  const Tessel::Audio::DSP::IProcessInfo& pins = filter->GetProcessInfo();
  m_inputStreams = MakeStreams(pins.GetInputPins().GetCount());
  m_outputStreams = MakeStreams(pins.GetOutputPins().GetCount());

  const int inputCount = m_internals.GetInputParamInfos().GetCount();
  FillParamAdapters(m_inputAdapters.GetVector(), this, &m_internals.GetInputParamInfos(), 1);
  FillParamAdapters(m_outputAdapters.GetVector(), this, &m_internals.GetOutputParamInfos(), inputCount + 1);
  m_internals.Init(&m_inputAdapters, &m_outputAdapters, &m_curveFactories);
}

CRTASEffectProcess::~CRTASEffectProcess()
{
  // Registered nodes unregister themselves when deleted, so they go even if
  // the shut-down fails.
  if (m_midiSetUp)
    ShutDownMIDI();
  m_midiInput.reset();
  m_midiOutput.reset();
  m_internals.Shutdown();
  m_inputStreams.reset();
  m_outputStreams.reset();
}

int32_t CRTASEffectProcess::ResetToDefaults()
{
  const int32_t status = CEffectProcess::ResetToDefaults();
  for (int i = 0; i < m_inputAdapters.GetCount(); ++i)
  {
    CRTASParamAdapter& adapter = m_inputAdapters.GetAdapter(i);
    adapter.SetValue(adapter.GetInfo().GetDefault());
  }
  for (int i = 0; i < m_outputAdapters.GetCount(); ++i)
  {
    CRTASParamAdapter& adapter = m_outputAdapters.GetAdapter(i);
    adapter.SetValue(adapter.GetInfo().GetDefault());
  }
  m_internals.SetSampleRate(GetSampleRate(), true);
  for (int k = 0; k < m_paramValues.GetCount() && k + 1 < m_inputAdapters.GetCount(); ++k)
    m_paramValues.SetValue(k, m_inputAdapters.GetAdapter(k + 1).GetValue());
  return status;
}

void CRTASEffectProcess::SetUpControls()
{
  AddControl(new HostLibrary::CPluginControl_OnOff(kBypassControlID, kBypassControlNames, false, true, nullptr,
                                                   nullptr));
  SetMasterBypassControl(kBypassControl);

  CRTASParamAdapter::ParamInfos& inputs = m_internals.GetInputParamInfos();
  const int inputCount = inputs.GetCount();
  for (int i = 1; i < inputCount; ++i)
    AddControl(new CRTASPluginControl(inputs.GetAt(i), i + 1, false));
  CRTASParamAdapter::ParamInfos& outputs = m_internals.GetOutputParamInfos();
  for (int j = 0; j < outputs.GetCount(); ++j)
    AddControl(new CRTASPluginControl(outputs.GetAt(j), inputCount + 1 + j, true));

  if (StartMIDI() != HostLibrary::kNoError)
    return;
  m_midiSetUp = true;
  const char* productName = m_internals.GetProductInfo().GetName();
  m_midiInput = std::make_unique<HostLibrary::CMIDIInputNode>(productName, kMIDIBufferBytes, m_midiEvents);
  if (RegisterMIDIInputNode(m_midiInput.get(), 0xFFFF, 1) != HostLibrary::kNoError)
    m_midiInput.reset();
  if (m_outputAdapters.GetCount() > 0)
  {
    Tessel::Core::CCharString outputName(productName);
    outputName.Append(kMIDIOutputSuffix);
    m_midiOutput = std::make_unique<HostLibrary::CMIDIOutputNode>(outputName, kMIDIBufferBytes);
    if (RegisterMIDIOutputNode(m_midiOutput.get(), 0xFFFF) != HostLibrary::kNoError)
      m_midiOutput.reset();
  }
}

int32_t CRTASEffectProcess::GetFilterIntProperty(int32_t* value)
{
  if (value != nullptr)
    *value = Filter().GetLatency();
  return HostLibrary::kNoError;
}

void CRTASEffectProcess::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
  // Placeholder until the filter is driven here: the dry signal, silence
  // where the host has no input for an output.
  const int32_t inputCount = GetInputChannelCount();
  for (int32_t o = 0; o < GetOutputChannelCount(); ++o)
  {
    if (o < inputCount)
      std::copy(inputs[o], inputs[o] + frames, outputs[o]);
    else
      std::fill(outputs[o], outputs[o] + frames, 0.0f);
  }
}

int32_t CRTASEffectProcess::SetSampleRate(int32_t rate)
{
  // The library refuses rates of 0 and below: compare what it kept.
  const int32_t previous = GetSampleRate();
  const int32_t status = CEffectProcess::SetSampleRate(rate);
  if (GetSampleRate() != previous)
    m_internals.SetSampleRate(GetSampleRate(), false);
  return status;
}

int32_t CRTASEffectProcess::SetControlValue(int32_t number, int32_t value)
{
  if (number == kBypassControl)
    SetMasterBypassed(HostLibrary::CPluginControl_OnOff::IsOn(value));
  const int32_t inputCount = m_inputAdapters.GetCount();
  const int32_t outputCount = m_outputAdapters.GetCount();
  if (number >= 1 && number <= inputCount)
    m_inputAdapters.GetAdapter(number - 1).SetFromControlValue(value);
  else if (number > inputCount && number <= inputCount + outputCount)
    m_outputAdapters.GetAdapter(number - inputCount - 1).SetFromControlValue(value);
  return CEffectProcess::SetControlValue(number, value);
}

} // namespace TesselExt::RTASPlugin
