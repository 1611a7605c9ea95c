/*
 * Connects a host's effect process to a filter: it turns host controls and MIDI into parameter
 * ramps, runs the filter over the host's buffers and saves the filter's state as XML text in
 * chunks. Parameter adapters are the meeting point, since controls, MIDI and resets write them and
 * RenderAudio reads them at the start of a block. Results flow back through the output adapters,
 * MIDI output and curves whenever the output sync falls due. Saving usually takes two calls,
 * GetChunkSize and then GetChunk, which share one text snapshot through an atomic pointer.
 */
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/TrimTrailingZeroVariations.h"
#include "audio/Plugin/GetStaticSettings.h"
#include "audio/Plugin/MIDICCMapping.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "rtas/TesselExt/RTASPlugin/CRTASPluginControl.h"
#include "rtas/TesselExt/RTASPlugin/CRTASPluginView.h"
#include "rtas/TesselExt/RTASPlugin/cocoa/CRTASPluginViewHelper.h"
#include "rtas/TesselExt/RTASPlugin/FillParamAdapters.h"

namespace TesselExt::RTASPlugin {

namespace HostLibrary = Tessel::Platform::HostLibrary;
using Tessel::Audio::DSP::CAudioStream;
using Tessel::Platform::HostLibrary::SChunkHeader;

namespace {

// The process-wide static settings, kept alive by the instance, unless the
// caller gave others (which it keeps alive itself).
std::shared_ptr<Tessel::Audio::Plugin::IStaticSettings> ClaimOrBorrow(Tessel::Audio::Plugin::IStaticSettings* given)
{
  if (given == nullptr)
    return Tessel::Audio::Plugin::ClaimStaticSettings();
  // Sharing ownership with an empty pointer gives a shared_ptr that points at the caller's object
  // but never deletes it, so both cases fit the same constructor.
  return std::shared_ptr<Tessel::Audio::Plugin::IStaticSettings>(
    std::shared_ptr<Tessel::Audio::Plugin::IStaticSettings>(), given);
}

// A new array of count unset streams; null for none.
std::unique_ptr<CAudioStream[]> MakeStreams(int count)
{
  // BindBlockStreams reads the null answer as a side without pins.
  return count > 0 ? std::make_unique<CAudioStream[]>(static_cast<std::size_t>(count)) : nullptr;
}

} // namespace

CRTASEffectProcess::CRTASEffectProcess(IFilter* filter, SetupValues* setupValues, double refreshRate,
                                       IPluginGUI* gui, const Tessel::DataModel::Objects::CProductInfo* productInfo,
                                       IStaticSettings* staticSettings)
  : CRTASEffectProcess(filter, setupValues, refreshRate, gui, productInfo, ClaimOrBorrow(staticSettings))
{
}

// The filter must be initialised before it gets here, because its parameter, curve and pin lists
// are read at once to size the members. The curve factories keep the address of a lock inside
// m_internals, so m_internals has to be constructed before them and outlive them.
CRTASEffectProcess::CRTASEffectProcess(IFilter* filter, SetupValues* setupValues, double refreshRate,
                                       IPluginGUI* gui, const Tessel::DataModel::Objects::CProductInfo* productInfo,
                                       std::shared_ptr<IStaticSettings> staticSettings)
  : m_internals(filter, setupValues, refreshRate, gui, productInfo, std::move(staticSettings)),
    m_curveFactories(filter->GetCurveInfos(), filter->GetOutputCurves(), &m_internals.GetCurveLock()),
    m_variations(2, filter->GetInputParamInfos().GetCount()),
    m_paramValues(filter->GetInputParamInfos().GetCount())
{
  DeclareChunk(kChunkType, kChunkName, kChunkAttributes);
  const Tessel::Audio::DSP::IProcessInfo& pins = filter->GetProcessInfo();
  m_inputStreams = MakeStreams(pins.GetInputPins().GetCount());
  m_outputStreams = MakeStreams(pins.GetOutputPins().GetCount());

  // Adapters are numbered like the host's controls, from 1, with the outputs following the inputs:
  // with 5 inputs the outputs start at 6. SetUpControls and SetControlValue rely on the same
  // numbering.
  const int inputCount = m_internals.GetInputParamInfos().GetCount();
  FillParamAdapters(m_inputAdapters.GetVector(), this, &m_internals.GetInputParamInfos(), 1);
  FillParamAdapters(m_outputAdapters.GetVector(), this, &m_internals.GetOutputParamInfos(), inputCount + 1);
  // Init is handed the adapters by address, so they are filled first.
  m_internals.Init(&m_inputAdapters, &m_outputAdapters, &m_curveFactories);
  // Without an editor the helper stays null, and the view methods fall back to the base class.
  if (IPluginGUI* editor = m_internals.GetGUI())
    m_viewHelper = std::make_unique<CRTASPluginViewHelper>(*editor, *this);
}

CRTASEffectProcess::~CRTASEffectProcess()
{
  // A size query that no read followed leaves its snapshot behind; it is freed here.
  delete m_chunkSnapshot.exchange(nullptr);
  // Registered nodes unregister themselves when deleted, so they go even if
  // the shut-down fails.
  if (m_midiSetUp)
    ShutDownMIDI();
  m_midiInput.reset();
  m_midiOutput.reset();
  // Shut down by hand while the adapters and curve factories given to Init still exist; members
  // are destroyed only after this body ends.
  m_internals.Shutdown();
  m_inputStreams.reset();
  m_outputStreams.reset();
  m_viewHelper.reset();
}

// Brings the base class, both sets of adapters and the filter back to their defaults, then aligns
// the ramp memory with them. The base's status is what the host gets.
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
  // The values the filter counts as told are set to what the adapters now hold, so RampParameters
  // finds no difference and the next block does not glide from the old settings to the defaults.
  // Filter parameter k belongs to adapter k + 1, because adapter 0 stands for the bypass.
  for (int k = 0; k < m_paramValues.GetCount() && k + 1 < m_inputAdapters.GetCount(); ++k)
    m_paramValues.SetValue(k, m_inputAdapters.GetAdapter(k + 1).GetValue());
  return status;
}

// Controls must be added in the order of the adapters' numbers. The bypass comes first and takes
// the place of input 0, which is why the input loop starts at 1; with 5 inputs, inputs 1 to 4
// become controls 2 to 5 and output 0 becomes control 6.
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

  // MIDI is optional: when it does not start, both nodes stay null and the audio path skips them.
  if (StartMIDI() != HostLibrary::kNoError)
    return;
  // Noted before any node is registered, so the destructor shuts MIDI down even when a
  // registration fails.
  m_midiSetUp = true;
  const char* productName = m_internals.GetProductInfo().GetName();
  m_midiInput = std::make_unique<HostLibrary::CMIDIInputNode>(productName, kMIDIBufferBytes, m_midiEvents);
  // A node the library refused is dropped at once, so a non-null node is a registered one.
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
  // Answers the filter's latency; a null pointer is skipped without an error.
  if (value != nullptr)
    *value = Filter().GetLatency();
  return HostLibrary::kNoError;
}

// The order of the steps matters. MIDI is read first so that its values become ramp targets in the
// same block, and ramps and bypass must be settled before the filter runs. Silence is judged on
// the inputs before processing writes any output, and the remaining outputs are filled afterwards.
void CRTASEffectProcess::RenderAudio(float** inputs, float** outputs, int32_t frames)
{
  // The copies and fills below take frames as a length, so a negative count must not reach them.
  if (frames < 0)
    frames = 0;
  ReadMIDIControlChanges(frames);
  RampParameters(frames);
  ApplyMasterBypass();
  const SBlockChannels channels = BindBlockStreams(inputs, outputs, frames);
  const bool silent = IsSilentInput(inputs, std::min(channels.hostInputs, channels.inputPins), frames);
  ProcessBlock(channels, silent, frames);
  WriteRemainingOutputs(inputs, outputs, channels, frames);
  PublishOutputsWhenDue();
}

void CRTASEffectProcess::RampParameters(int32_t frames)
{
  // The ramps: each parameter from the value the filter was last told to its
  // control's value now, over the block.
  auto& orders = m_variations.GetVector();
  // The previous block may have left one order or none, so both are restored before values and
  // increments are written.
  orders.SetSize(2, false);
  Tessel::Audio::DSP::CDynamicParamsValues& values = m_variations.GetOrderValues(0);
  Tessel::Audio::DSP::CDynamicParamsValues& increments = m_variations.GetOrderValues(1);
  const int paramCount = std::min(m_paramValues.GetCount(), m_inputAdapters.GetCount() - 1);
  for (int k = 0; k < paramCount; ++k)
  {
    const float target = m_inputAdapters.GetAdapter(k + 1).GetValue();
    const float current = m_paramValues.GetValue(k);
    values.SetValue(k, target);
    increments.SetValue(k, 0.0f);
    // NaN on either side is no change.
    if ((target < current || target > current) && frames != 0)
    {
      // Going from 1 to 3 over 4 frames starts at 1 with an increment of 0.5 per frame. The target
      // is remembered at once as the starting point of the next block. With 0 frames nothing is
      // remembered, so the change is still ramped in the next block that has frames.
      values.SetValue(k, current);
      m_paramValues.SetValue(k, target);
      increments.SetValue(k, static_cast<float>(static_cast<double>(target - current) / frames));
    }
  }
  Tessel::Audio::DSP::TrimTrailingZeroVariations(m_variations);
  // Two orders left after trimming mean that something moves. One moving block followed by steady
  // ones gives the filter 2 orders, then 1, then 0.
  if (orders.GetCount() >= 2)
  {
    m_hadRamps = true;
  }
  else
  {
    // After ramps the filter is told the final values once; after that,
    // nothing.
    orders.SetSize(m_hadRamps ? 1 : 0, false);
    m_hadRamps = false;
  }
}

void CRTASEffectProcess::ApplyMasterBypass()
{
  // Passed on with each block, so a bypass switched by the host takes effect at the next block.
  m_internals.GetBypassManager().SetBypass(IsMasterBypassed());
}

CRTASEffectProcess::SBlockChannels CRTASEffectProcess::BindBlockStreams(float** inputs, float** outputs,
                                                                        int32_t frames)
{
  const Tessel::Audio::DSP::IProcessInfo& pins = Filter().GetProcessInfo();
  SBlockChannels channels;
  // A side whose array is missing counts as having no channels, so the loops that use these counts
  // never index a null array.
  channels.inputPins = m_inputStreams != nullptr ? pins.GetInputPins().GetCount() : 0;
  channels.outputPins = m_outputStreams != nullptr ? pins.GetOutputPins().GetCount() : 0;
  channels.hostInputs = inputs != nullptr ? GetInputChannelCount() : 0;
  channels.hostOutputs = outputs != nullptr ? GetOutputChannelCount() : 0;
  BindStreams(m_inputStreams.get(), channels.inputPins, inputs, channels.hostInputs, &m_silentInput, frames);
  BindStreams(m_outputStreams.get(), channels.outputPins, outputs, channels.hostOutputs, &m_silentOutput, frames);
  return channels;
}

bool CRTASEffectProcess::IsSilentInput(float** inputs, int realInputs, int32_t frames)
{
  // Only the host's own channels count: a missing one is silent anyway.
  bool silent = true;
  // The search ends at the first loud sample in any channel. With no channels or no frames the
  // answer is silent.
  for (int i = 0; i < realInputs && silent; ++i)
  {
    const float* samples = inputs[i];
    if (samples == nullptr)
      continue;
    for (int32_t n = 0; n < frames; ++n)
    {
      // NaN is not greater: it counts as silent.
      if (std::fabs(static_cast<double>(samples[n])) > kSilenceThreshold)
      {
        silent = false;
        break;
      }
    }
  }
  return silent;
}

void CRTASEffectProcess::ProcessBlock(const SBlockChannels& channels, bool silent, int32_t frames)
{
  IFilter& filter = Filter();
  Tessel::Audio::DSP::CFilterBypassManager& bypass = m_internals.GetBypassManager();
  const Tessel::Audio::DSP::CAudioStreams inputStreams(channels.inputPins, m_inputStreams.get(), false);
  Tessel::Audio::DSP::CAudioStreams outputStreams(channels.outputPins, m_outputStreams.get(), false);
  // A filter without input pins also arrives here as silent, since it has no channel to inspect;
  // the pin count keeps it on the normal path.
  if (silent && channels.inputPins >= 1)
    bypass.ProcessWithoutInput(filter, outputStreams, frames, &m_variations);
  else
    bypass.Process(filter, inputStreams, outputStreams, frames, &m_variations);
  // Counts the block's frames toward the next publication, which PublishOutputsWhenDue checks
  // later in the same block.
  m_internals.AdvanceOutputDataSync(frames);
}

void CRTASEffectProcess::WriteRemainingOutputs(float** inputs, float** outputs, const SBlockChannels& channels,
                                               int32_t frames)
{
  // A filter without outputs leaves the signal as it came. Host channels
  // beyond the filter's outputs are silent rather than left as the host
  // handed them over.
  for (int o = channels.outputPins; o < channels.hostOutputs; ++o)
  {
    float* out = outputs[o];
    if (out == nullptr)
      continue;
    // With no filter outputs, 1 host input and 2 host outputs, output 0 gets a copy of input 0 and
    // output 1 gets zeros. With 1 filter output, output 0 is left to the filter and only output 1
    // is zeroed.
    const float* in = channels.outputPins == 0 && o < channels.hostInputs ? inputs[o] : nullptr;
    if (in != nullptr)
      std::copy(in, in + frames, out);
    else
      std::fill(out, out + frames, 0.0f);
  }
}

// Publishing follows the sync's pace instead of running for every block.
void CRTASEffectProcess::PublishOutputsWhenDue()
{
  Tessel::Audio::DSP::IOutputDataSync& sync = m_internals.GetOutputDataSync();
  if (sync.IsDue())
  {
    sync.ResetDue();
    PublishOutputParameters();
  }
}

// Points each pin at its host channel, or at one spare float when the channel is missing. The
// buffers stay the property of their owners, so the streams must not free them, and they are bound
// anew for each block.
void CRTASEffectProcess::BindStreams(CAudioStream* streams, int pins, float** buffers, int channels, float* silent,
                                     int32_t frames)
{
  for (int i = 0; i < pins; ++i)
  {
    CAudioStream& stream = streams[i];
    float* buffer = i < channels ? buffers[i] : nullptr;
    stream.ownsBuffer = false;
    stream.offset = 0;
    stream.length = frames;
    // Stride 0 keeps all frames on the single spare float, so a missing channel needs no buffer of
    // block length. Inputs and outputs use different floats; otherwise samples written to a
    // missing output would show up in a missing input.
    stream.stride = buffer != nullptr ? 1 : 0;
    stream.buffer = buffer != nullptr ? buffer : silent;
  }
}

// Collects the block's MIDI events and writes matching control changes into the input adapters.
// RampParameters reads an adapter once per block, so of several changes to one parameter the last
// wins, and their positions within the block are not kept.
void CRTASEffectProcess::ReadMIDIControlChanges(int32_t frames)
{
  if (m_midiInput == nullptr)
    return;
  const HostLibrary::SMIDISettings settings = GetMIDISettings();
  // The node follows the channel in the host's settings, and is told only when it differs.
  if (m_midiInput->GetChannel() != settings.channel)
    m_midiInput->SetChannel(settings.channel);
  int32_t count = 0;
  if (m_midiInput->CollectEvents(settings, frames, &count) != HostLibrary::kNoError)
    return;
  // Never read past the event area, whatever the node answered.
  count = std::clamp<int32_t>(count, 0, kMIDIEventAreaCount);

  auto& ccSettings = m_internals.GetMIDIController().GetInputCCSettings();
  // Setting k belongs to adapter k, with no shift by one as there is for filter parameters.
  const int settingCount = std::min(ccSettings.GetCount(), m_inputAdapters.GetCount());
  bool received = false;
  for (int32_t e = 0; e < count; ++e)
  {
    const HostLibrary::SMIDIEvent& event = m_midiEvents[e];
    int channel = 0;
    int number = 0;
    int value = 0;
    // A control change takes three bytes; shorter events and other kinds of message are passed
    // over.
    if (event.length < 3 ||
        !Tessel::Audio::Plugin::DecodeMIDIControlChange(event.data[0], event.data[1], event.data[2], channel, number,
                                                        value))
      continue;
    m_blockMessage.SetChannel(channel);
    m_blockMessage.SetNumber(number);
    m_blockMessage.SetValue(value);
    // The loop does not stop at a match, so one controller can drive several parameters.
    for (int k = 0; k < settingCount; ++k)
    {
      const Tessel::Audio::Plugin::IMIDICCSetting& setting = ccSettings.GetAt(k);
      if (!Tessel::Audio::Plugin::MatchesMIDICCInput(setting, channel, number))
        continue;
      CRTASParamAdapter& adapter = m_inputAdapters.GetAdapter(k);
      adapter.SetValue(Tessel::Audio::Plugin::MapMIDICCInputValue(setting, value, adapter.GetInfo()));
    }
    received = true;
  }
  // Only the last control change of the block is handed on, once, and also when no setting matched
  // it.
  if (received)
    m_internals.GetMIDIController().GetLastMIDICCMessage().SetMessage(m_blockMessage, true);
}

// Brings the filter's output values to the host, the MIDI output and the curves. It runs inside
// RenderAudio, so its cost falls within the audio block.
void CRTASEffectProcess::PublishOutputParameters()
{
  IFilter& filter = Filter();
  // The filter refreshes its outputs before they are read below.
  filter.Update();
  const IFilter::Values& values = filter.GetOutputValues();
  auto& controller = m_internals.GetMIDIController();
  auto& automation = controller.GetAutomationSettings();
  auto& ccSettings = controller.GetOutputCCSettings();
  // The three lists are walked in step, so the shortest one sets the limit.
  const int count = std::min({filter.GetOutputParamInfos().GetCount(), values.GetCount(), m_outputAdapters.GetCount()});
  for (int j = 0; j < count; ++j)
  {
    const float value = values.GetValue(j);
    CRTASParamAdapter& adapter = m_outputAdapters.GetAdapter(j);
    // The automation setting of an output chooses which of the adapter's two ways of writing is
    // used; an output without a setting counts as not automated.
    if (j < automation.GetCount() && automation.GetAt(j).IsEnabled())
      adapter.SetValue(value);
    else
      adapter.SetOutputValue(value);
    // Settings that would make another kind of message send nothing.
    unsigned char message[3];
    if (m_midiOutput != nullptr && j < ccSettings.GetCount() &&
        Tessel::Audio::Plugin::GetMIDICCOutputMessage(ccSettings.GetAt(j), value, message[0], message[1], message[2]))
      m_midiOutput->SendEvent(0, message, 3);
  }
  m_curveFactories.HandOverCurves(filter.GetOutputCurves(), filter.GetDirtyFlags());
}

int32_t CRTASEffectProcess::SetSampleRate(int32_t rate)
{
  // The library refuses rates of 0 and below: compare what it kept.
  const int32_t previous = GetSampleRate();
  const int32_t status = CEffectProcess::SetSampleRate(rate);
  // When the host asks for 0 after 48000, the library keeps 48000 and the filter is not disturbed.
  // Setting the same rate again is skipped as well.
  if (GetSampleRate() != previous)
    m_internals.SetSampleRate(GetSampleRate(), false);
  return status;
}

int32_t CRTASEffectProcess::SetControlValue(int32_t number, int32_t value)
{
  // There is no early return: the bypass switch also updates its adapter below and reaches the
  // base class.
  if (number == kBypassControl)
    SetMasterBypassed(HostLibrary::CPluginControl_OnOff::IsOn(value));
  const int32_t inputCount = m_inputAdapters.GetCount();
  const int32_t outputCount = m_outputAdapters.GetCount();
  // With 5 inputs and 2 outputs, numbers 1 to 5 go to input adapters 0 to 4, and 6 and 7 to output
  // adapters 0 and 1. Other numbers reach only the base class.
  if (number >= 1 && number <= inputCount)
    m_inputAdapters.GetAdapter(number - 1).SetFromControlValue(value);
  else if (number > inputCount && number <= inputCount + outputCount)
    m_outputAdapters.GetAdapter(number - inputCount - 1).SetFromControlValue(value);
  return CEffectProcess::SetControlValue(number, value);
}

// Writes the state now and keeps the text, because a size is of use only if the text read later
// still has that length. A state that cannot be written is reported as size 0 and clears the older
// snapshot too.
int32_t CRTASEffectProcess::GetChunkSize(uint32_t type, int32_t* size)
{
  if (type != kChunkType || size == nullptr)
    return CEffectProcess::GetChunkSize(type, size);
  *size = 0;
  auto snapshot = std::make_unique<SStateText>();
  if (WriteStateText(*snapshot))
    *size = ChunkSizeOf(*snapshot);
  else
    snapshot.reset();
  m_reportedChunkSize.store(*size, std::memory_order_relaxed);
  // The read that follows hands out this text, however the state moves in
  // between.
  delete m_chunkSnapshot.exchange(snapshot.release(), std::memory_order_acq_rel);
  return HostLibrary::kNoError;
}

int32_t CRTASEffectProcess::GetChunk(uint32_t type, SChunkHeader* chunk)
{
  if (type != kChunkType || chunk == nullptr)
    return CEffectProcess::GetChunk(type, chunk);
  // The exchange passes ownership, so two calls can never hold or free the same snapshot. It
  // serves one read; a second read writes the state anew.
  std::unique_ptr<SStateText> snapshot(m_chunkSnapshot.exchange(nullptr, std::memory_order_acq_rel));
  // Without a size query before it, the read takes the state as it is now.
  // A failure is reported: an untouched chunk would hand the host a header
  // over bytes nobody wrote.
  if (snapshot == nullptr)
  {
    snapshot = std::make_unique<SStateText>();
    if (!WriteStateText(*snapshot))
      return HostLibrary::kErrBadArgument;
  }
  const int32_t needed = ChunkSizeOf(*snapshot);
  // The host's buffer was made to the size reported earlier, so the header's own size is not
  // enough to go by. If 500 was reported, the header says 600 and a fresh text needs 520, the read
  // is refused.
  const int32_t room = std::min(chunk->size, m_reportedChunkSize.load(std::memory_order_relaxed));
  if (needed > room)
  {
    std::fprintf(stderr,
                 "Plug-in state: the state needs a chunk of %d bytes but the host made room for %d; "
                 "nothing written\n",
                 needed, room);
    return HostLibrary::kErrBadArgument;
  }
  // The extra byte is the terminating zero, which ChunkSizeOf counts and ReadStateChunk demands.
  std::memcpy(HostLibrary::ChunkData(chunk), snapshot->text.get(), snapshot->length + 1);
  chunk->size = needed;
  return HostLibrary::kNoError;
}

int32_t CRTASEffectProcess::SetChunk(uint32_t type, SChunkHeader* chunk)
{
  if (type == kChunkType && chunk != nullptr)
    ReadStateChunk(*chunk);
  // The base class receives the chunk whatever ReadStateChunk answered, and its status is
  // returned.
  return CEffectProcess::SetChunk(type, chunk);
}

// The base class judges first, and its verdict of unequal, or on other chunk types, stands. For
// this plug-in's chunk the answer is then set to unequal and becomes equal only when the current
// state, written out again, matches the stored text character by character.
int32_t CRTASEffectProcess::CompareChunk(SChunkHeader* chunk, bool* isEqual)
{
  const int32_t status = CEffectProcess::CompareChunk(chunk, isEqual);
  if (isEqual == nullptr)
    return status;
  if (!*isEqual || chunk == nullptr || chunk->type != kChunkType)
    return HostLibrary::kNoError;
  *isEqual = false;
  int32_t dataSize = 0;
  if (!GetChunkDataSize(*chunk, dataSize))
    return HostLibrary::kNoError;
  SStateText current;
  if (!WriteStateText(current))
    return HostLibrary::kNoError;
  // Compared as far as the stored text's own terminating zero, which must
  // be the chunk's last byte or come before it.
  const char* stored = HostLibrary::ChunkData(chunk);
  if (stored[dataSize - 1] == '\0')
    *isEqual = std::strcmp(current.text.get(), stored) == 0;
  return HostLibrary::kNoError;
}

int32_t CRTASEffectProcess::GetViewRect(HostLibrary::SViewRect* rect)
{
  if (m_viewHelper == nullptr || rect == nullptr)
    return CEffectProcess::GetViewRect(rect);
  m_viewHelper->GetViewRect(*rect);
  return HostLibrary::kNoError;
}

HostLibrary::CCustomView* CRTASEffectProcess::CreateView()
{
  return new CRTASPluginView(m_internals.GetGUI());
}

int32_t CRTASEffectProcess::SetViewPort(void* port)
{
  const int32_t status = CEffectProcess::SetViewPort(port);
  // The helper is told after the base class has taken the port, whatever status that gave.
  if (m_viewHelper != nullptr)
    m_viewHelper->SetViewPort(port);
  return status;
}

// Turns the state into XML text that the caller's SStateText owns. On failure the caller must
// discard the object: a text that is too long has already been stored in it.
bool CRTASEffectProcess::WriteStateText(SStateText& state) const
{
  Tessel::Serialization::CXmlDataObject document(kStateRootName, 0);
  char* written = nullptr;
  if (!m_internals.Serialize(document) || !document.ToString(written) || written == nullptr)
  {
    // The conversion may have left a buffer even though it failed; deleting null does nothing.
    delete[] written;
    std::fprintf(stderr, "Plug-in state: the state could not be written\n");
    return false;
  }
  state.text.reset(written);
  state.length = std::strlen(written);
  // Leaves room for the header and the terminating zero, so the sum in ChunkSizeOf reaches at most
  // the largest int32_t.
  constexpr std::size_t kLargest =
    static_cast<std::size_t>(std::numeric_limits<int32_t>::max()) - HostLibrary::kChunkHeaderSize - 1;
  if (state.length > kLargest)
  {
    std::fprintf(stderr, "Plug-in state: the state of %zu bytes is too large for a chunk\n", state.length);
    return false;
  }
  return true;
}

// Success means at least one data byte, so callers may look at the byte at dataSize - 1.
bool CRTASEffectProcess::GetChunkDataSize(const SChunkHeader& chunk, int32_t& dataSize)
{
  // Compared before subtracting: a size near the smallest int32_t would
  // wrap around to a huge one.
  if (chunk.size <= HostLibrary::kChunkHeaderSize)
    return false;
  dataSize = chunk.size - HostLibrary::kChunkHeaderSize;
  return true;
}

int32_t CRTASEffectProcess::ChunkSizeOf(const SStateText& state)
{
  // WriteStateText refuses texts that would not fit an int32_t size.
  return static_cast<int32_t>(state.length) + HostLibrary::kChunkHeaderSize + 1;
}

// All checks come before DeSerialize, so a refused chunk leaves the running state untouched.
bool CRTASEffectProcess::ReadStateChunk(const SChunkHeader& chunk)
{
  int32_t dataSize = 0;
  if (!GetChunkDataSize(chunk, dataSize))
  {
    std::fprintf(stderr, "Plug-in state: a chunk of %d bytes holds no state; the state is kept\n", chunk.size);
    return false;
  }
  const char* data = HostLibrary::ChunkData(&chunk);
  // A zero in the last byte guarantees that strlen below stops inside the chunk.
  if (data[dataSize - 1] != '\0')
  {
    std::fprintf(stderr, "Plug-in state: the chunk's text has no terminating zero; the state is kept\n");
    return false;
  }
  Tessel::Serialization::CXmlDataObject state(kStateRootName, 0);
  // The length runs to the first zero, so bytes between it and the chunk's end are ignored.
  if (!state.LoadFromBuffer(data, static_cast<int>(std::strlen(data))))
  {
    std::fprintf(stderr, "Plug-in state: the chunk's text is no readable state; the state is kept\n");
    return false;
  }
  // Another plug-in's XML under our chunk type would be read as ours, every
  // missing value falling back to its default.
  if (!state.HasRootName(kStateRootName))
  {
    std::fprintf(stderr,
                 "Plug-in state: the chunk's XML is not a plug-in state (its root is not \"%s\"); "
                 "the state is kept\n",
                 kStateRootName);
    return false;
  }
  return m_internals.DeSerialize(state);
}

} // namespace TesselExt::RTASPlugin
