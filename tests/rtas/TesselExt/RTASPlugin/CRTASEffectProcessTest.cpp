/*
 * Drives a CRTASEffectProcess through the host library as a host would and checks what reaches its
 * controls, adapters, filter, MIDI nodes and state chunk. A test sets the static fields of
 * SCreation, then Open builds a host, whose callbacks CreateGroup and CreateInstance read those
 * fields to choose the filter and the channel counts. Start adds the sample rate and the reset a
 * host sends before it renders. SBlock carries the audio of one render call, and the counting
 * meter records how the process called it. The chunk tests at the end build or damage stored
 * records by hand and give them either to the hosted instance or straight to the process. Because
 * SCreation is shared by all tests, TearDown puts back the fields that Open does not set itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/DSP/CProcessInfo.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "platform/HostLibrary/SChunkHeader.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"
#include "tests/support/AllocationCounter.h"

using namespace TesselExt::RTASPlugin;
using Tessel::Audio::DSP::CProcessInfo;
using Tessel::Audio::DSP::IFilter;
using Tessel::Audio::DSP::Testing::CMonoMeterFilter;
using Tessel::Audio::Plugin::IStaticSettings;
using Tessel::Audio::Plugin::Testing::CPluginInternalsTest;
using Tessel::DataModel::Objects::CProductInfo;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginControl_OnOff;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::CProcess;
using Tessel::Platform::HostLibrary::CProcessGroup;
using Tessel::Platform::HostLibrary::FourCharCode;
using Tessel::Platform::HostLibrary::FromControlValue;
using Tessel::Platform::HostLibrary::SChunkHeader;
using Tessel::Platform::HostLibrary::SMIDIEvent;
using Tessel::Platform::HostLibrary::ToControlValue;

namespace {

// The meter filter counting its initialisations; as a sink it has an input
// pin and no output pin.
class CCountingMeter : public CMonoMeterFilter
{
public:
  // The choice is fixed at construction because the process may ask for the pin counts as soon as
  // it holds the filter.
  explicit CCountingMeter(bool sink = false) : m_sink(sink) {}

  // Notes the call, then lets the meter filter do its work. CreateInstance already calls it once,
  // so the count stands at 1 when a test first looks at it.
  void Initialize(double sampleRate, const Values* setupValues, bool resetInputs) override
  {
    ++initializeCalls;
    lastReset = resetInputs;
    CMonoMeterFilter::Initialize(sampleRate, setupValues, resetInputs);
  }
  // Returned by reference, so the sink's pin counts, one input and no output, live in a static
  // that outlasts the call.
  const Tessel::Audio::DSP::IProcessInfo& GetProcessInfo() const override
  {
    static const CProcessInfo s_sink(1, 0);
    return m_sink ? s_sink : CMonoMeterFilter::GetProcessInfo();
  }

  int initializeCalls = 0;
  bool lastReset = false;

private:
  bool m_sink;
};

// Instances keep being handed its address, so it has static lifetime. Its name also shows up in
// the names of the MIDI nodes, "Fixture Phaser" and "Fixture Phaser Out".
const CProductInfo s_product("Fixture Phaser", "1.0", "", "");

// What the group's creation callback builds, chosen by each test.
struct SCreation
{
  // The creation callbacks are plain functions without arguments, so the choices travel through
  // statics. Open writes settings, phaser and meter each time; the other fields are set by a test
  // before Open and put back by TearDown.
  static inline IStaticSettings* settings = nullptr;
  static inline bool phaser = false;
  static inline bool sink = false;
  // The host's channels; 0: the filter's own.
  static inline int hostInputs = 0;
  static inline int hostOutputs = 0;
  // Registers the mono variant as effect type 1.
  static inline bool monoVariant = false;
  // The meter created last, for looking into the filter behind the process. It stays null for the
  // phaser, and a second instance made from the same host replaces it.
  static inline CCountingMeter* meter = nullptr;
};

// As the plug-in's entry does: the filter initialised once, then the process.
CProcess* CreateInstance()
{
  IFilter* filter = nullptr;
  if (SCreation::phaser)
    filter = new PluginsFilters::CStereoPhaser;
  else
    filter = SCreation::meter = new CCountingMeter(SCreation::sink);
  // Initialised at 44100 before the process exists. A host that then asks for 44100 asks for no
  // change, which is why Start leaves the count of initialisations at 1.
  filter->Initialize(44100.0, nullptr, true);
  // The 20.0 is how many times per second the outputs are published, so one period is 50 ms.
  return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &s_product, SCreation::settings);
}

// Runs inside CPluginHost::Create, so SCreation must be filled in before that call. A host channel
// count of 0 falls back to the filter's own: two for the phaser, one for the meter. Setting only
// hostInputs to 2 on the meter thus gives a host with two inputs and one output.
CProcessGroup* CreateGroup()
{
  const int channels = SCreation::phaser ? 2 : 1;
  const int inputs = SCreation::hostInputs != 0 ? SCreation::hostInputs : channels;
  const int outputs = SCreation::hostOutputs != 0 ? SCreation::hostOutputs : channels;
  auto* group = new CRTASProcessGroup(FourCharCode("fxph"), &CreateInstance, s_product, CProcessInfo(inputs, outputs), 1);
  group->SetMonoVariant(SCreation::monoVariant);
  return group;
}

// One block's host buffers: one per channel of the instance.
struct SBlock
{
  // Sizes the buffers from the instance, zero filled, and then collects their addresses in the
  // pointer arrays that Render passes on. The pointers hold as long as no buffer reallocates, so
  // tests may overwrite samples or assign the same number of them, but must not grow a buffer. A
  // copied block would still point at the buffers of the block it came from.
  SBlock(const CHostedProcess& instance, int frames)
    : frames(frames),
      in(static_cast<std::size_t>(instance.GetInputChannelCount()), std::vector<float>(static_cast<std::size_t>(frames))),
      out(static_cast<std::size_t>(instance.GetOutputChannelCount()),
          std::vector<float>(static_cast<std::size_t>(frames)))
  {
    for (auto& buffer : in)
      inputs.push_back(buffer.data());
    for (auto& buffer : out)
      outputs.push_back(buffer.data());
  }

  // Without events the block carries audio only. The output buffers are not cleared first, so
  // whatever a test put there stays unless the process writes over it.
  bool Render(CHostedProcess& instance, const SMIDIEvent* events = nullptr, int32_t eventCount = 0)
  {
    return instance.Render(inputs.data(), outputs.data(), frames, events, eventCount);
  }

  int frames;
  std::vector<std::vector<float>> in;
  std::vector<std::vector<float>> out;
  // Addresses of the buffers in "in", one per channel, in the form the host interface takes.
  std::vector<float*> inputs;
  std::vector<float*> outputs;
};

// The event sits at offset 0 of its block. A length below 3 leaves all three bytes in place but
// announces fewer, which is how a message cut short is made.
SMIDIEvent MIDIEvent(uint8_t status, uint8_t data1, uint8_t data2, int32_t length = 3)
{
  return SMIDIEvent{0, length, {status, data1, data2}};
}

// A stored chunk record of the given type, size field and data.
std::vector<uint8_t> ChunkRecord(uint32_t type, const std::string& data, int32_t sizeField = -1)
{
  // The size covers the header and the data. No terminating zero is added, so callers append one
  // to the text when the record should be well formed.
  std::vector<uint8_t> record(Tessel::Platform::HostLibrary::kChunkHeaderSize + data.size());
  // Zeroed first, so the name and the attributes, which are not filled in here, hold no stray
  // bytes.
  SChunkHeader header{};
  header.size = sizeField >= 0 ? sizeField : static_cast<int32_t>(record.size());
  header.version = Tessel::Platform::HostLibrary::kChunkHeaderVersion;
  header.type = type;
  std::memcpy(record.data(), &header, sizeof(header));
  // Room was reserved for kChunkHeaderSize bytes while the data is placed after
  // sizeof(SChunkHeader) bytes. Both must be the same number, or the data would land in the wrong
  // place or run past the record.
  std::memcpy(record.data() + sizeof(header), data.data(), data.size());
  return record;
}

// Everything after the header, with the terminating zero still at the end. Callers drop it with
// pop_back or substr, or measure the text with strlen.
std::string ChunkText(const std::vector<uint8_t>& record)
{
  return std::string(record.begin() + Tessel::Platform::HostLibrary::kChunkHeaderSize, record.end());
}

// Holds one host and its first instance at a time. Opening again within a test replaces both, so
// references taken from the former instance must not be used after that.
class CRTASEffectProcessTest : public CPluginInternalsTest
{
protected:
  // An instance hosted as a host does, over the meter filter (one channel,
  // nine parameters, two outputs) or the stereo phaser (no outputs).
  CHostedProcess& Open(bool phaser = false, bool midi = true, int32_t type = 0)
  {
    // The statics come first because the host calls back into CreateGroup and CreateInstance from
    // the lines below.
    SCreation::settings = m_settings.get();
    SCreation::phaser = phaser;
    SCreation::meter = nullptr;
    m_host = CPluginHost::Create(&CreateGroup);
    // EXPECT rather than ASSERT, here and below: a fatal assertion returns without a value, which
    // a function returning a reference cannot do.
    EXPECT_NE(m_host, nullptr);
    // Told before the instance is created, since the tests look for the MIDI nodes, or for their
    // absence, as soon as Open returns.
    m_host->SetMIDIAvailable(midi);
    // Type 1 exists only when monoVariant was set before the host was created; type 0 is the
    // ordinary one.
    m_instance = m_host->CreateInstance(type);
    EXPECT_NE(m_instance, nullptr);
    return *m_instance;
  }

  // As a host starts an instance: its rate, then a reset; the automation the
  // reset posted is dropped.
  CHostedProcess& Start(bool phaser = false, bool midi = true, int32_t type = 0)
  {
    // Tests that count initialisations or automation from the very beginning call Open instead,
    // which sends neither a rate nor a reset.
    CHostedProcess& instance = Open(phaser, midi, type);
    EXPECT_TRUE(instance.SetSampleRate(44100));
    EXPECT_TRUE(instance.ResetToDefaults());
    instance.TakeAutomationEvents();
    return instance;
  }

  // These statics outlive the fixture. Left as they are, a second host channel or a sink chosen by
  // one test would shape the instances of the next.
  void TearDown() override
  {
    SCreation::sink = false;
    SCreation::hostInputs = SCreation::hostOutputs = 0;
    SCreation::monoVariant = false;
  }

  // Valid after Open or Start. It answers for the instance they made, not for a second one a test
  // creates from the host itself. The cast to a reference throws when the process is of another
  // class.
  CRTASEffectProcess& Process() { return dynamic_cast<CRTASEffectProcess&>(m_instance->GetProcess()); }

  // Destroyed before the static settings of the base.
  std::unique_ptr<CPluginHost> m_host;
  // Made by m_host and never deleted here. After m_host.reset() it must not be used until Open
  // sets it again.
  CHostedProcess* m_instance = nullptr;
};

} // namespace

// Pins the numbering the other tests rely on. Controls count from 1: the bypass is 1, the nine
// filter parameters are 2 to 10 and the two outputs 11 and 12. Input adapters count from 0 and
// include the bypass, so filter parameter k is adapter k + 1 and control k + 2; P3, for instance,
// is adapter 4 and control 5.
TEST_F(CRTASEffectProcessTest, ControlsAreTheBypassThenTheFilterParametersThenItsOutputs)
{
  CHostedProcess& instance = Open();
  const char* names[] = {"Bypass", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "Phase", "OUT:Peak", "OUT:Blocks"};
  ASSERT_EQ(instance.GetControlCount(), 12);
  EXPECT_EQ(instance.GetMasterBypassControl(), 1);
  for (int32_t number = 1; number <= 12; ++number)
    EXPECT_EQ(instance.GetControlName(number, 32), names[number - 1]) << number;
  EXPECT_EQ(instance.GetControl(1)->GetControlID(), FourCharCode("bypa"));
  // A limit of 4 yields three characters, so the limit counts one place more than the text it
  // gives back.
  EXPECT_EQ(instance.GetControlName(1, 4), "Byp");
  // "Blocks" runs from 0 to 1000 in whole steps; counting both ends makes 1001.
  EXPECT_EQ(instance.GetControl(12)->CountSteps(), 1001);

  // One adapter per parameter, numbered as the controls; the bypass adapter
  // stands for the master bypass.
  CRTASEffectProcess& process = Process();
  ASSERT_EQ(process.GetInputAdapters().GetCount(), 10);
  ASSERT_EQ(process.GetOutputAdapters().GetCount(), 2);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(process.GetInputAdapters().GetAdapter(i).GetControlNumber(), i + 1);
  EXPECT_STREQ(process.GetInputAdapters().GetAt(0).GetInfo().GetName(), "Bypass");
  EXPECT_EQ(process.GetOutputAdapters().GetAdapter(0).GetControlNumber(), 11);
  EXPECT_EQ(process.GetOutputAdapters().GetAdapter(1).GetControlNumber(), 12);
  // The values told to the filter leave out the bypass, so they are nine while the input adapters
  // are ten.
  EXPECT_EQ(process.GetParamValues().GetCount(), CMonoMeterFilter::kParamCount);
  EXPECT_EQ(process.GetCurveFactories().GetCount(), 1);
  // The internals were handed the adapters.
  EXPECT_EQ(process.GetInternals().GetInputParams(), &process.GetInputAdapters());
  // Compared by address: the internals must work on the very adapters the host's changes arrive
  // at, not on a copy.
  EXPECT_EQ(process.GetInternals().GetOutputParams(), &process.GetOutputAdapters());

  ASSERT_EQ(instance.GetChunkTypes(), std::vector<uint32_t>{FourCharCode("qrvn")});
  const CProcess::SChunkDeclaration* chunk = process.FindChunkDeclaration(FourCharCode("qrvn"));
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->name, "Quorvane Plugin State");
  EXPECT_EQ(chunk->attributes, -152);
}

// The input node depends on the host offering MIDI alone; the output node also needs a filter with
// output parameters, which the phaser lacks.
TEST_F(CRTASEffectProcessTest, MIDINodesFollowTheHostAndTheOutputs)
{
  struct SCase
  {
    bool phaser;
    bool midi;
    bool input;
    bool output;
  };
  const SCase cases[] = {
    {false, true, true, true},
    {true, true, true, false}, // no output parameter, no output node
    {false, false, false, false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "phaser " << c.phaser << ", MIDI " << c.midi);
    CHostedProcess& instance = Open(c.phaser, c.midi);
    EXPECT_EQ(instance.IsMIDIStarted(), c.midi);
    const auto* input = Process().GetMIDIInputNode();
    const auto* output = Process().GetMIDIOutputNode();
    ASSERT_EQ(input != nullptr, c.input);
    ASSERT_EQ(output != nullptr, c.output);
    if (input != nullptr)
    {
      EXPECT_EQ(input->GetName(), "Fixture Phaser");
      EXPECT_TRUE(input->IsRegistered());
      EXPECT_EQ(input->GetChannelMask(), 0xFFFF);
      EXPECT_EQ(input->GetBufferBytes(), 8192);
    }
    if (output != nullptr)
    {
      EXPECT_EQ(output->GetName(), "Fixture Phaser Out");
      EXPECT_TRUE(output->IsRegistered());
    }
    // Tears down the instance before the next case opens one with another filter, so no node of
    // the former is still there.
    m_host.reset();
  }
}

TEST_F(CRTASEffectProcessTest, HostChangesReachTheAdaptersAndEditorChangesTheHost)
{
  CHostedProcess& instance = Open();
  CRTASEffectProcess& process = Process();
  CRTASParamsAdapter& inputs = process.GetInputAdapters();

  ASSERT_TRUE(instance.SetControlValue(1, CPluginControl_OnOff::kOn));
  EXPECT_TRUE(instance.IsMasterBypassed());
  EXPECT_EQ(inputs.GetAt(0).GetValue(), 1.0f);
  ASSERT_TRUE(instance.SetControlValue(1, CPluginControl_OnOff::kOff));
  EXPECT_FALSE(instance.IsMasterBypassed());
  EXPECT_EQ(inputs.GetAt(0).GetValue(), 0.0f);

  // A control value is an integer, so 50 need not survive the conversion exactly. The adapter is
  // therefore compared with the value converted back, not with 50.
  const int32_t half = ToControlValue(50.0, 0.0, 100.0);
  ASSERT_TRUE(instance.SetControlValue(3, half));
  EXPECT_EQ(inputs.GetAt(2).GetValue(), static_cast<float>(FromControlValue(half, 0.0, 100.0)));
  // Control 12 is an output, yet a change from the host must reach its adapter as well: number 12
  // is output adapter 1.
  ASSERT_TRUE(instance.SetControlValue(12, ToControlValue(10.0, 0.0, 1000.0)));
  EXPECT_NEAR(process.GetOutputAdapters().GetAt(1).GetValue(), 10.0f, 1e-3f);
  // Changes that came from the host must not be posted back to it, or it would record its own
  // moves as new automation.
  EXPECT_TRUE(instance.TakeAutomationEvents().empty());

  // The editor's gesture on "Bypass" reaches the host as the master bypass.
  inputs.GetAt(0).BeginCapture();
  // Between BeginCapture and EndCapture the write is one gesture, so the host sees a touch, a
  // posted value and a release, in that order.
  inputs.GetAt(0).SetValue(1.0f);
  inputs.GetAt(0).EndCapture();
  EXPECT_TRUE(instance.IsMasterBypassed());
  const std::vector<CHostedProcess::SAutomationEvent> events = instance.TakeAutomationEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, CHostedProcess::EAutomationKind::kTouch);
  EXPECT_EQ(events[1].kind, CHostedProcess::EAutomationKind::kPost);
  EXPECT_EQ(events[1].control, 1);
  EXPECT_EQ(events[1].value, CPluginControl_OnOff::kOn);
  EXPECT_EQ(events[2].kind, CHostedProcess::EAutomationKind::kRelease);
}

TEST_F(CRTASEffectProcessTest, ResetLeavesEveryAdapterAtItsDefault)
{
  CHostedProcess& instance = Open();
  CRTASEffectProcess& process = Process();
  ASSERT_TRUE(instance.SetControlValue(1, CPluginControl_OnOff::kOn));
  ASSERT_TRUE(instance.SetControlValue(5, ToControlValue(77.0, 0.0, 100.0)));
  // Changed from the plug-in's side, while controls 1 and 5 above were changed from the host's, so
  // the reset has to undo both kinds.
  process.GetInputAdapters().GetAt(9).SetValue(42.0f);
  process.GetOutputAdapters().GetAdapter(0).SetOutputValue(0.5f);
  ASSERT_TRUE(instance.SetSampleRate(48000));
  // Spoiled behind the process's back: the later check of params passes only if the reset really
  // hands the filter its values again.
  SCreation::meter->params[4] = -1.0f;

  ASSERT_TRUE(instance.ResetToDefaults());

  EXPECT_FALSE(instance.IsMasterBypassed());
  for (int i = 0; i < process.GetInputAdapters().GetCount(); ++i)
  {
    auto& adapter = process.GetInputAdapters().GetAt(i);
    EXPECT_EQ(adapter.GetValue(), adapter.GetInfo().GetDefault()) << i;
  }
  for (int i = 0; i < process.GetOutputAdapters().GetCount(); ++i)
  {
    auto& adapter = process.GetOutputAdapters().GetAt(i);
    EXPECT_EQ(adapter.GetValue(), adapter.GetInfo().GetDefault()) << i;
  }
  // The filter was reset at the current rate with its defaults, and the
  // values it was told are those defaults.
  EXPECT_TRUE(SCreation::meter->lastReset);
  EXPECT_EQ(SCreation::meter->GetSampleRate(), 48000.0);
  for (int k = 0; k < CMonoMeterFilter::kParamCount; ++k)
  {
    // Parameter k of the meter filter has the default k, so P0 is 0 and P7 is 7. A value that
    // lands in the wrong slot therefore shows.
    EXPECT_EQ(process.GetParamValues().GetValue(k), static_cast<float>(k)) << k;
    EXPECT_EQ(SCreation::meter->params[k], static_cast<float>(k)) << k;
  }
}

TEST_F(CRTASEffectProcessTest, OnlyARealRateChangeReinitialisesTheFilter)
{
  CHostedProcess& instance = Open();
  CCountingMeter& meter = *SCreation::meter;
  // The one call so far comes from CreateInstance, at 44100.
  ASSERT_EQ(meter.initializeCalls, 1);

  ASSERT_TRUE(instance.SetSampleRate(44100));
  EXPECT_EQ(meter.initializeCalls, 1);
  ASSERT_TRUE(instance.SetSampleRate(96000));
  EXPECT_EQ(meter.initializeCalls, 2);
  // A new rate initialises the filter without asking it to reset its inputs; that request belongs
  // to ResetToDefaults.
  EXPECT_FALSE(meter.lastReset);
  EXPECT_EQ(meter.GetSampleRate(), 96000.0);
  ASSERT_TRUE(instance.SetSampleRate(96000));
  EXPECT_EQ(meter.initializeCalls, 2);

  // A rate the library refuses changes nothing.
  EXPECT_NE(Process().SetSampleRate(0), Tessel::Platform::HostLibrary::kNoError);
  // The process is called directly here, to see the library's error code that it passes on.
  EXPECT_NE(Process().SetSampleRate(-48000), Tessel::Platform::HostLibrary::kNoError);
  EXPECT_EQ(instance.GetSampleRate(), 96000);
  EXPECT_EQ(meter.initializeCalls, 2);
}

TEST_F(CRTASEffectProcessTest, AnswersTheFilterLatency)
{
  CHostedProcess& instance = Open();
  SCreation::meter->SetLatency(64);
  int32_t latency = 0;
  ASSERT_TRUE(instance.GetFilterIntProperty(latency));
  EXPECT_EQ(latency, 64);
  // A null destination is answered with success, not written through.
  EXPECT_EQ(Process().GetFilterIntProperty(nullptr), Tessel::Platform::HostLibrary::kNoError);
}

// The filter gets its parameters as orders: none when nothing changed, one for the values alone,
// two for the start values and the change per frame. A move takes one block with two orders, then
// one block with the exact final value, then silence again.
TEST_F(CRTASEffectProcessTest, EachControlMoveRampsOverItsBlock)
{
  CHostedProcess& instance = Start();
  CRTASEffectProcess& process = Process();
  const CMonoMeterFilter& meter = *SCreation::meter;
  SBlock block(instance, 64);
  const auto& recorded = meter.variations;

  // After the reset the filter is told the values once, then nothing.
  ASSERT_TRUE(block.Render(instance));
  ASSERT_EQ(recorded.orders, 1);
  for (int k = 0; k < CMonoMeterFilter::kParamCount; ++k)
    EXPECT_EQ(recorded.values[0][k], static_cast<float>(k)) << k;
  ASSERT_TRUE(block.Render(instance));
  // The filter is still handed a variations object, only one without orders.
  EXPECT_TRUE(recorded.given);
  EXPECT_EQ(recorded.orders, 0);

  // P0 (control 2) moved from 0 by the host: a ramp over the 64 frames.
  ASSERT_TRUE(instance.SetControlValue(2, ToControlValue(64.0, 0.0, 100.0)));
  const float moved = process.GetInputAdapters().GetAt(1).GetValue();
  ASSERT_TRUE(block.Render(instance));
  ASSERT_EQ(recorded.orders, 2);
  EXPECT_EQ(recorded.values[0][0], 0.0f);
  // The slope is divided in double and rounded once. A move from 0 to about 64 over 64 frames is a
  // change of about 1 per frame.
  EXPECT_EQ(recorded.values[1][0], static_cast<float>(static_cast<double>(moved) / 64.0));
  for (int k = 1; k < CMonoMeterFilter::kParamCount; ++k)
  {
    EXPECT_EQ(recorded.values[0][k], static_cast<float>(k)) << k;
    EXPECT_EQ(recorded.values[1][k], 0.0f) << k;
  }
  // The value kept for the filter is the target itself, not the start plus 64 rounded slopes, so
  // rounding does not build up from move to move.
  EXPECT_EQ(process.GetParamValues().GetValue(0), moved);
  ASSERT_TRUE(block.Render(instance));
  // One order with the target and no slope ends the ramp. Without it the filter would keep what
  // its own additions arrived at.
  ASSERT_EQ(recorded.orders, 1);
  EXPECT_EQ(recorded.values[0][0], moved);
  ASSERT_TRUE(block.Render(instance));
  EXPECT_EQ(recorded.orders, 0);

  // A block of no frames moves nothing: the next block carries the ramp.
  ASSERT_TRUE(instance.SetControlValue(3, ToControlValue(50.0, 0.0, 100.0)));
  ASSERT_TRUE(instance.Render(block.inputs.data(), block.outputs.data(), 0));
  EXPECT_EQ(recorded.orders, 0);
  // P1 still stands at its default of 1. Had the empty block taken the move, the ramp would be
  // lost and the filter would jump.
  EXPECT_EQ(process.GetParamValues().GetValue(1), 1.0f);
  ASSERT_TRUE(block.Render(instance));
  ASSERT_EQ(recorded.orders, 2);
  EXPECT_EQ(recorded.values[0][1], 1.0f);
  // From 1 to about 50 over 64 frames, so roughly 0.77 per frame.
  EXPECT_GT(recorded.values[1][1], 0.0f);
}

// Each case puts one sample into an otherwise silent block and sees which of the filter's two
// entries is called. NaN is expected on the silent side: an ordered comparison with NaN is false,
// so it does not count as being beyond a limit.
TEST_F(CRTASEffectProcessTest, BlocksWithinATenthOfANanoOfZeroTakeTheNoInputPath)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase
  {
    const char* name;
    int hostInputs;
    int channel; // where the sample goes
    float sample;
    bool silent;
  };
  const SCase cases[] = {
    {"zeros", 1, 0, 0.0f, true},
    // The nearest float to 1e-10 lies just above it.
    {"9.9e-11", 1, 0, 9.9e-11f, true},
    {"-9.9e-11", 1, 0, -9.9e-11f, true},
    {"1e-10", 1, 0, 1e-10f, false},
    {"NaN", 1, 0, nan, true},
    {"2e-10", 1, 0, 2e-10f, false},
    {"-0.5", 1, 0, -0.5f, false},
    // A host channel the filter has no pin for does not count.
    {"loud beyond the pins", 2, 1, 0.5f, true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    SCreation::hostInputs = c.hostInputs;
    CHostedProcess& instance = Start();
    CCountingMeter& meter = *SCreation::meter;
    SBlock block(instance, 32);
    // Placed in the middle of the 32 frames, so looking at the first or last sample alone would
    // not find it.
    block.in[static_cast<std::size_t>(c.channel)][17] = c.sample;
    ASSERT_TRUE(block.Render(instance));
    // Each case has a new meter, so the counts start from 0 and exactly one of the two entries may
    // be called.
    EXPECT_EQ(meter.silentCalls, c.silent ? 1 : 0);
    EXPECT_EQ(meter.processCalls, c.silent ? 0 : 1);
    m_host.reset();
  }
}

TEST_F(CRTASEffectProcessTest, ChannelsTheHostLacksReadZeroAndWriteToScratch)
{
  // The stereo phaser on a mono insert: its right input reads zeros and its
  // right output goes to scratch, so the left output is that of a stereo
  // insert fed silence on the right.
  SCreation::monoVariant = true;
  // Renders four blocks on the chosen type and returns the left output. Type 1 is the mono
  // variant, type 0 the stereo one.
  auto renderLeft = [this](int32_t type) {
    CHostedProcess& instance = Start(true, true, type);
    // 16 in a range of 0 to 32 is the midpoint. The same control value goes to all five controls,
    // whatever their own ranges are, so both runs have equal settings.
    for (int32_t control : {3, 4, 5, 6, 7})
      EXPECT_TRUE(instance.SetControlValue(control, ToControlValue(16.0, 0.0, 32.0)));
    std::vector<float> left;
    SBlock block(instance, 300);
    for (int n = 0; n < 4; ++n)
    {
      // The phase runs on across blocks: the second starts at frame 300 and not at 0 again. Only
      // channel 0 is filled, so on the stereo type the right input keeps the zeros it was built
      // with.
      for (int i = 0; i < block.frames; ++i)
        block.in[0][static_cast<std::size_t>(i)] = std::sin(0.05f * static_cast<float>(n * block.frames + i));
      EXPECT_TRUE(block.Render(instance));
      left.insert(left.end(), block.out[0].begin(), block.out[0].end());
    }
    EXPECT_EQ(instance.GetOutputChannelCount(), type == 1 ? 1 : 2);
    m_host.reset();
    return left;
  };
  const std::vector<float> mono = renderLeft(1);
  const std::vector<float> stereo = renderLeft(0);
  ASSERT_EQ(mono.size(), stereo.size());
  // Compared exactly: both runs should do the same arithmetic on the same samples, so no tolerance
  // is needed.
  EXPECT_EQ(mono, stereo);

  // A mono filter on a stereo insert: the second output is silent, not what
  // the host left in it.
  SCreation::monoVariant = false;
  SCreation::hostInputs = SCreation::hostOutputs = 2;
  CHostedProcess& instance = Start();
  SBlock block(instance, 16);
  block.in[0].assign(16, 0.25f);
  // Stale content, as a host may leave it. If the process skipped the channel the filter does not
  // serve, the 7 would still be there.
  block.out[1].assign(16, 7.0f);
  ASSERT_TRUE(block.Render(instance));
  EXPECT_EQ(block.out[0], std::vector<float>(16, 0.5f));
  EXPECT_EQ(block.out[1], std::vector<float>(16, 0.0f));
}

// With no output pin the filter still sees the block, and the process fills the host's outputs
// itself: the input is copied to the first, and the second, which has no input to match, becomes
// zero.
TEST_F(CRTASEffectProcessTest, AFilterWithoutOutputsPassesTheInputThrough)
{
  SCreation::sink = true;
  SCreation::hostInputs = 1;
  SCreation::hostOutputs = 2;
  CHostedProcess& instance = Start();
  SBlock block(instance, 8);
  block.in[0] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Nines in both outputs, to tell a written zero from a channel that was left alone.
  block.out[0].assign(8, 9.0f);
  block.out[1].assign(8, 9.0f);
  ASSERT_TRUE(block.Render(instance));
  EXPECT_EQ(SCreation::meter->processCalls, 1);
  EXPECT_EQ(block.out[0], block.in[0]);
  EXPECT_EQ(block.out[1], std::vector<float>(8, 0.0f));
}

// IsActive speaks of the effect, not of the bypass, so it turns false when the bypass is on.
// Setting the control alone changes nothing here; the manager learns of it inside Render, between
// two blocks, and then starts a ramp.
TEST_F(CRTASEffectProcessTest, TheMasterBypassReachesTheBypassManagerAtTheNextBlock)
{
  CHostedProcess& instance = Start();
  auto& bypass = Process().GetInternals().GetBypassManager();
  SBlock block(instance, 64);
  ASSERT_TRUE(instance.SetControlValue(1, CPluginControl_OnOff::kOn));
  EXPECT_TRUE(bypass.IsActive());
  ASSERT_TRUE(block.Render(instance));
  EXPECT_FALSE(bypass.IsActive());
  EXPECT_TRUE(bypass.IsRamping());
  ASSERT_TRUE(instance.SetControlValue(1, CPluginControl_OnOff::kOff));
  ASSERT_TRUE(block.Render(instance));
  EXPECT_TRUE(bypass.IsActive());
}

TEST_F(CRTASEffectProcessTest, MIDIControlChangesDriveTheInputsMappedToThem)
{
  CHostedProcess& instance = Start();
  CRTASEffectProcess& process = Process();
  // Indexed as the input adapters are, with the bypass at 0.
  auto& settings = process.GetInternals().GetMIDIController().GetInputCCSettings();
  struct SMapping
  {
    int input; // the adapter, = control - 1
    int channel;
    int number;
    bool enabled;
    bool driven; // by control change 7 on channel 3
  };
  // Channels count from 1 here and 0 means any, whereas the status byte counts from 0: 0xB2 is a
  // control change on channel 3.
  const SMapping mappings[] = {
    {2, 0, 7, true, true},   // any channel
    {3, 3, 7, true, true},   // this channel
    {4, 4, 7, true, false},  // another channel
    {5, 3, 8, true, false},  // another controller
    {6, 3, 7, false, false}, // disabled
  };
  for (const SMapping& m : mappings)
  {
    auto& setting = settings.GetAt(m.input);
    setting.SetChannel(m.channel);
    setting.SetNumber(m.number);
    // The range 10 to 30 lies away from the defaults 1 to 5 of these inputs, so a parameter that
    // was driven cannot be mistaken for one that was not.
    setting.SetMin(10.0f);
    setting.SetMax(30.0f);
    setting.SetEnabled(m.enabled);
  }

  // The first two must be ignored. In the third, the top bit of the controller byte is dropped, so
  // 0x87 counts as 7; the value 127 is the end of the scale and maps to the maximum, 30.
  const SMIDIEvent events[] = {
    MIDIEvent(0x92, 7, 100),    // a note on channel 3
    MIDIEvent(0xB2, 7, 99, 2),  // a control change cut short
    MIDIEvent(0xB2, 0x87, 127), // control change 7 on channel 3, value 127
  };
  SBlock block(instance, 64);
  ASSERT_TRUE(block.Render(instance, events, 3));

  for (const SMapping& m : mappings)
  {
    const float value = process.GetInputAdapters().GetAt(m.input).GetValue();
    // Adapter i holds parameter i - 1, whose default is i - 1: input 4, not driven, must still
    // read 3.
    EXPECT_EQ(value, m.driven ? 30.0f : static_cast<float>(m.input - 1)) << m.input;
  }
  // The writes reached the host as automation.
  const std::vector<CHostedProcess::SAutomationEvent> posts = instance.TakeAutomationEvents();
  // The two driven inputs, 2 and 3, are controls 3 and 4, posted in that order.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].control, 3);
  EXPECT_EQ(posts[1].control, 4);
  EXPECT_EQ(posts[1].value, ToControlValue(30.0, 0.0, 100.0));
  auto& last = process.GetInternals().GetMIDIController().GetLastMIDICCMessage();
  EXPECT_EQ(last.GetChannel(), 3);
  EXPECT_EQ(last.GetNumber(), 7);
  EXPECT_EQ(last.GetValue(), 127);
  // The host's channel routing reaches the node with the next block.
  ASSERT_TRUE(instance.SetMIDIChannel(5));
  ASSERT_TRUE(block.Render(instance));
  EXPECT_EQ(process.GetMIDIInputNode()->GetChannel(), 5);
}

// A mapping, however it was set or stored, drives its parameter only within
// the parameter's range: a maximum of 1e30 on Rate or 1000 % on Feedback
// would otherwise overflow the LFO or make the output non-finite. A state
// read from a chunk (or a preset) limits the stored mapping itself.
TEST_F(CRTASEffectProcessTest, MIDIMappingsDriveParametersOnlyWithinTheirRanges)
{
  CHostedProcess& instance = Start(true);
  CRTASEffectProcess& process = Process();
  auto& internals = process.GetInternals();
  internals.GetMIDIInputDefault().SetValue(false);
  auto& settings = internals.GetMIDIController().GetInputCCSettings();
  struct SMapping
  {
    const char* name;
    int number;
    float min;
    float max;
  };
  // The three mappings reach beyond their parameters by a finite amount, by a huge one and by
  // infinities, where interpolating between the ends could give NaN.
  const SMapping mappings[] = {
    {"Feedback", 7, -1000.0f, 1000.0f},
    {"Rate", 8, 0.0f, 1e30f},
    {"Depth", 9, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
  };
  std::vector<int> inputs;
  for (const SMapping& m : mappings)
  {
    int k = 0;
    // Looks the parameter up by name, so the test does not depend on its position. When the name
    // is missing, k ends at the count, which the assertion after the loop reports before k is
    // used.
    while (k < process.GetInputAdapters().GetCount() &&
           std::string(process.GetInputAdapters().GetAt(k).GetInfo().GetName()) != m.name)
      ++k;
    ASSERT_LT(k, process.GetInputAdapters().GetCount()) << m.name;
    inputs.push_back(k);
    auto& setting = settings.GetAt(k);
    setting.SetChannel(0);
    setting.SetNumber(m.number);
    setting.SetMin(m.min);
    setting.SetMax(m.max);
    setting.SetEnabled(true);
  }

  // NaN fails both comparisons, so it is caught along with values outside the range.
  const auto expectWithinRanges = [&](const char* when) {
    for (int k : inputs)
    {
      auto& adapter = process.GetInputAdapters().GetAt(k);
      EXPECT_GE(adapter.GetValue(), adapter.GetInfo().GetMin()) << when << ' ' << adapter.GetInfo().GetName();
      EXPECT_LE(adapter.GetValue(), adapter.GetInfo().GetMax()) << when << ' ' << adapter.GetInfo().GetName();
    }
  };
  SBlock block(instance, 256);
  for (auto& channel : block.in)
    for (std::size_t i = 0; i < channel.size(); ++i)
      channel[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  // Goes to both ends of the mapping and finishes at the upper one, so the blocks rendered below
  // run with the most extreme settings.
  for (const uint8_t value : {127, 0, 127})
  {
    const SMIDIEvent events[] = {MIDIEvent(0xB0, 7, value), MIDIEvent(0xB0, 8, value), MIDIEvent(0xB0, 9, value)};
    ASSERT_TRUE(block.Render(instance, events, 3));
    expectWithinRanges(value == 0 ? "at 0" : "at 127");
  }
  // Twenty blocks of 256 frames, 5120 in all, give the feedback time to build up if it were too
  // strong.
  for (int n = 0; n < 20; ++n)
    ASSERT_TRUE(block.Render(instance));
  for (const auto& channel : block.out)
    for (float sample : channel)
      ASSERT_TRUE(std::isfinite(sample));

  // Stored as set, read back limited to the ranges.
  std::vector<uint8_t> chunk;
  ASSERT_TRUE(instance.GetChunk(FourCharCode("qrvn"), chunk));
  ASSERT_TRUE(instance.SetChunk(chunk));
  for (int k : inputs)
  {
    const auto& info = process.GetInputAdapters().GetAt(k).GetInfo();
    EXPECT_EQ(settings.GetAt(k).GetMin(), info.GetMin()) << info.GetName();
    EXPECT_EQ(settings.GetAt(k).GetMax(), info.GetMax()) << info.GetName();
  }
}

// Follows two outputs through one published block: "Peak" has automation and a control change
// mapping, "Blocks" has neither automation nor a channel to send on.
TEST_F(CRTASEffectProcessTest, OutputsReachTheirControlsMIDIAndCurveFactories)
{
  CHostedProcess& instance = Start();
  CRTASEffectProcess& process = Process();
  auto& controller = process.GetInternals().GetMIDIController();
  controller.GetAutomationSettings().GetAt(0).SetEnabled(true);
  auto& peakCC = controller.GetOutputCCSettings().GetAt(0);
  peakCC.SetChannel(2);
  peakCC.SetNumber(20);
  peakCC.SetMin(0.0f);
  peakCC.SetMax(1.0f);
  peakCC.SetEnabled(true);
  // Settings that would make another kind of message send nothing.
  auto& blocksCC = controller.GetOutputCCSettings().GetAt(1);
  // On an input, channel 0 means any channel; an output has no single channel to send on then, so
  // nothing is sent although the mapping is enabled.
  blocksCC.SetChannel(0);
  blocksCC.SetEnabled(true);

  // One block longer than the output period (20 per second).
  SBlock block(instance, 4096);
  block.in[0][100] = -0.5f;
  ASSERT_TRUE(block.Render(instance));

  // "Peak" as automation, "Blocks" set on its control without it.
  const std::vector<CHostedProcess::SAutomationEvent> posts = instance.TakeAutomationEvents();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].kind, CHostedProcess::EAutomationKind::kPost);
  EXPECT_EQ(posts[0].control, 11);
  // The peak is a magnitude: the sample of -0.5 is published as 0.5.
  EXPECT_EQ(posts[0].value, ToControlValue(0.5, 0.0, 1.0));
  EXPECT_EQ(instance.GetControlValue(12), ToControlValue(1.0, 0.0, 1000.0));
  const std::vector<SMIDIEvent> sent = instance.TakeSentMIDIEvents();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].offset, 0);
  ASSERT_EQ(sent[0].length, 3);
  // A control change on channel 2, since the low half of the status byte counts from 0.
  EXPECT_EQ(sent[0].data[0], 0xB1);
  EXPECT_EQ(sent[0].data[1], 20);
  // Half of 127 is 63.5, which is rounded up to 64.
  EXPECT_EQ(sent[0].data[2], 64);
  // The factory hands over a new object, so the test takes ownership of the curve.
  const std::unique_ptr<Tessel::Math::IFunction> curve(process.GetCurveFactories().GetFactory(0).CreateCurve());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Evaluate(0.0f), 0.5f);

  // Not due again within the period: nothing more is published.
  SBlock small(instance, 64);
  // 64 frames are about 1.5 ms, far short of another period.
  ASSERT_TRUE(small.Render(instance));
  EXPECT_TRUE(instance.TakeSentMIDIEvents().empty());
}

TEST_F(CRTASEffectProcessTest, RenderingABlockAllocatesNothing)
{
  CHostedProcess& instance = Start(true);
  CRTASEffectProcess& process = Process();
  auto& wetCC = process.GetInternals().GetMIDIController().GetInputCCSettings().GetAt(3);
  wetCC.SetNumber(21);
  wetCC.SetChannel(0);
  wetCC.SetEnabled(true);

  constexpr int kFrames = 256;
  SBlock block(instance, kFrames);
  const SMIDIEvent events[] = {MIDIEvent(0xB0, 21, 0), MIDIEvent(0xB0, 21, 127), MIDIEvent(0x90, 60, 1)};
  // Varies the work from block to block: continuous and stepped control moves each time, a bypass
  // switch every 40 blocks, MIDI every 7 and silence every 25, so ramps, bypass fades and the
  // no-input path all come up while allocations are counted. It refills buffers at their present
  // size and so allocates nothing itself.
  auto renderBlock = [&](int n) {
    for (int i = 0; i < kFrames; ++i)
      block.in[static_cast<std::size_t>(i % 2)][static_cast<std::size_t>(i)] = std::sin(0.01f * static_cast<float>(i + n));
    instance.SetControlValue(8, ToControlValue(0.1 + 0.01 * (n % 100), 0.0, 20.0));
    instance.SetControlValue(6, ToControlValue(n % 33, 0.0, 32.0));
    if (n % 40 == 0)
      instance.SetControlValue(1, (n / 40) % 2 == 0 ? CPluginControl_OnOff::kOn : CPluginControl_OnOff::kOff);
    const bool midi = n % 7 == 0;
    if (n % 25 == 0)
      block.in[0].assign(kFrames, 0.0f), block.in[1].assign(kFrames, 0.0f);
    return block.Render(instance, midi ? events : nullptr, midi ? 3 : 0);
  };
  // The first blocks size the bypass manager's buffers.
  for (int n = 0; n < 100; ++n)
    ASSERT_TRUE(renderBlock(n));
  // Drops what the first hundred blocks posted, before the counting starts.
  instance.TakeAutomationEvents();

  // Counts from here on, so everything the test itself needs has to be built before this line.
  Tessel::Testing::CAllocationCounter counter;
  bool rendered = true;
  for (int n = 100; n < 400; ++n)
    rendered = renderBlock(n) && rendered;
  EXPECT_EQ(counter.GetCount(), 0u);
  EXPECT_TRUE(rendered);
  // No host move in renderBlock touches control 4, and the last control change of each group
  // carries 127, so the value comes from the MIDI mapping.
  EXPECT_NE(process.GetInputAdapters().GetAt(3).GetValue(), 0.0f) << "the control changes arrived";
}

TEST_F(CRTASEffectProcessTest, TheStateChunkRoundTripsIntoASecondInstance)
{
  CHostedProcess& first = Start();
  CRTASEffectProcess& process = Process();
  ASSERT_TRUE(first.SetControlValue(4, ToControlValue(33.0, 0.0, 100.0)));
  ASSERT_TRUE(first.SetControlValue(1, CPluginControl_OnOff::kOn));
  // Holds the characters that have a meaning in XML, so the name survives only if it is escaped on
  // writing and unescaped on reading.
  process.GetInternals().SetProgramName("Slow <sweep> & \"more\"");
  process.GetInternals().GetMIDIInputDefault().SetValue(false);
  auto& setting = process.GetInternals().GetMIDIController().GetInputCCSettings().GetAt(4);
  setting.SetNumber(74);
  setting.SetEnabled(true);

  std::vector<uint8_t> chunk;
  ASSERT_TRUE(first.GetChunk(FourCharCode("qrvn"), chunk));
  // The header, then the text and its terminating zero.
  SChunkHeader header;
  std::memcpy(&header, chunk.data(), sizeof(header));
  EXPECT_EQ(header.type, FourCharCode("qrvn"));
  EXPECT_STREQ(header.name, "Quorvane Plugin State");
  EXPECT_EQ(header.attributes, -152);
  const std::string data = ChunkText(chunk);
  ASSERT_EQ(data.back(), '\0');
  // strlen stops at the first zero. The sizes below agree with it only if that zero is the last
  // byte, so there is none inside the text.
  const std::size_t textLength = std::strlen(data.c_str());
  // 57 is the header of 56 bytes plus the terminating zero.
  EXPECT_EQ(static_cast<std::size_t>(header.size), textLength + 57);
  EXPECT_EQ(chunk.size(), textLength + 57);
  EXPECT_EQ(data.compare(0, 5, "<?xml"), 0);
  EXPECT_NE(data.find("<Preset>"), std::string::npos);

  CHostedProcess* second = m_host->CreateInstance(0);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->SetSampleRate(44100));
  ASSERT_TRUE(second->ResetToDefaults());
  auto& restored = dynamic_cast<CRTASEffectProcess&>(second->GetProcess());
  bool equal = true;
  // Compared before the state is set, to show that the two instances differ at first and that the
  // later match is the work of SetChunk.
  ASSERT_TRUE(second->CompareChunk(chunk, equal));
  EXPECT_FALSE(equal);
  ASSERT_TRUE(second->SetChunk(chunk));
  ASSERT_TRUE(second->CompareChunk(chunk, equal));
  EXPECT_TRUE(equal);
  std::vector<uint8_t> again;
  ASSERT_TRUE(second->GetChunk(FourCharCode("qrvn"), again));
  // Byte for byte: writing a state that was read must give the same text again, or a host would
  // take an untouched session for a changed one.
  EXPECT_EQ(again, chunk);
  EXPECT_TRUE(second->IsMasterBypassed());
  EXPECT_EQ(second->GetControlValue(4), first.GetControlValue(4));
  EXPECT_STREQ(restored.GetInternals().GetProgramName().GetString(), "Slow <sweep> & \"more\"");
  EXPECT_EQ(restored.GetInternals().GetMIDIController().GetInputCCSettings().GetAt(4).GetNumber(), 74);
}

// A record that cannot match is answered with "not equal" and still counts as a successful call;
// the return value and the verdict are separate.
TEST_F(CRTASEffectProcessTest, CompareChunkAnswersWhetherTheStoredStateIsTheCurrentOne)
{
  CHostedProcess& instance = Start();
  ASSERT_TRUE(instance.SetControlValue(5, ToControlValue(12.0, 0.0, 100.0)));
  std::vector<uint8_t> saved;
  ASSERT_TRUE(instance.GetChunk(FourCharCode("qrvn"), saved));
  std::string text = ChunkText(saved);
  text.pop_back();

  struct SCase
  {
    const char* name;
    std::vector<uint8_t> chunk;
    bool equal;
  };
  const SCase cases[] = {
    {"as saved", saved, true},
    {"without its terminating zero", ChunkRecord(FourCharCode("qrvn"), text), false},
    {"with text after the zero", ChunkRecord(FourCharCode("qrvn"), text + '\0' + "x"), false},
    {"header only", ChunkRecord(FourCharCode("qrvn"), ""), false},
    {"of another type", ChunkRecord(FourCharCode("abcd"), text + '\0'), false},
  };
  for (const SCase& c : cases)
  {
    // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails.
    bool equal = !c.equal;
    ASSERT_TRUE(instance.CompareChunk(c.chunk, equal)) << c.name;
    EXPECT_EQ(equal, c.equal) << c.name;
  }
  ASSERT_TRUE(instance.SetControlValue(5, ToControlValue(13.0, 0.0, 100.0)));
  bool equal = true;
  ASSERT_TRUE(instance.CompareChunk(saved, equal));
  EXPECT_FALSE(equal);
}

TEST_F(CRTASEffectProcessTest, AChunkThatCannotBeReadLeavesTheStateAsItWas)
{
  CHostedProcess& instance = Start();
  ASSERT_TRUE(instance.SetControlValue(5, ToControlValue(12.0, 0.0, 100.0)));
  Process().GetInternals().SetProgramName("Kept");
  std::vector<uint8_t> saved;
  ASSERT_TRUE(instance.GetChunk(FourCharCode("qrvn"), saved));
  const std::string text = ChunkText(saved);
  const uint32_t type = FourCharCode("qrvn");
  std::vector<uint8_t> cut = saved;
  // The header still announces the full size, so the record is shorter than it claims.
  cut.resize(cut.size() - 40);
  // The same document under another root, with another program name.
  std::string foreign = text;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"<Preset", "<Other"}, {"</Preset>", "</Other>"},
                                 {"Kept", "Foreign"}})
  {
    const std::size_t at = foreign.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << text;
    // The name is exchanged too, so that if the document were taken over despite its root, the
    // comparison with the saved state would show it.
    foreign.replace(at, from.size(), to);
  }

  // Two layers can refuse. The host library stops a wrong type or a short record and SetChunk
  // answers false; the others reach the process, for which SetChunk answers true even though the
  // state is refused, so the reason has to be read from the log.
  struct SCase
  {
    const char* name;
    std::vector<uint8_t> chunk;
    bool accepted; // by the host library, which hands it on
    const char* logged;
  };
  const SCase cases[] = {
    {"header only", ChunkRecord(type, ""), true, "holds no state"},
    {"no terminating zero", ChunkRecord(type, text.substr(0, text.size() - 1)), true, "no terminating zero"},
    {"damaged text", ChunkRecord(type, text.substr(0, text.size() / 2) + '\0'), true, "no readable state"},
    {"no text", ChunkRecord(type, std::string(1, '\0')), true, "no readable state"},
    {"another root", ChunkRecord(type, foreign + '\0'), true, "its root is not \"Preset\""},
    {"another type", ChunkRecord(FourCharCode("abcd"), text), false, ""},
    {"truncated record", cut, false, ""},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(instance.SetChunk(c.chunk), c.accepted);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    bool equal = false;
    ASSERT_TRUE(instance.CompareChunk(saved, equal));
    EXPECT_TRUE(equal);
  }
}

// The host asks for the size, makes room, then reads: the read hands out the
// text that the size query saw, so a state that moved in between (a control
// automated from another thread) is still saved whole. A read never writes
// past the size answered.
TEST_F(CRTASEffectProcessTest, AChunkReadHandsOutTheStateOfTheSizeQueryBeforeIt)
{
  Start();
  CRTASEffectProcess& process = Process();
  const uint32_t type = FourCharCode("qrvn");
  constexpr std::size_t kSpare = 64;
  // A filler for the buffer: any byte that no longer holds it was written by the process.
  constexpr uint8_t kUntouched = 0xA5;
  using Tessel::Platform::HostLibrary::kNoError;

  process.GetInternals().SetProgramName("A");
  const std::string queried = StateText(process.GetInternals());
  int32_t size = 0;
  // Besides answering the size, the query keeps the text it measured for the read that follows.
  ASSERT_EQ(process.GetChunkSize(type, &size), kNoError);
  ASSERT_EQ(static_cast<std::size_t>(size), queried.size() + 57);
  // The state grows between the host's size query and its read.
  process.GetInternals().SetProgramName("A much longer program name than before");
  // Larger than the answer by 64 bytes, so writing past the announced end would land in the filler
  // and not outside the buffer.
  std::vector<uint8_t> buffer(static_cast<std::size_t>(size) + kSpare, kUntouched);
  auto* header = reinterpret_cast<SChunkHeader*>(buffer.data());
  header->size = size;
  header->type = type;
  ASSERT_EQ(process.GetChunk(type, header), kNoError);
  EXPECT_EQ(header->size, size);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()) + sizeof(SChunkHeader)), queried);
  for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i)
    ASSERT_EQ(buffer[i], kUntouched) << i;

  // A read without a query before it takes the state as it is now, which no
  // longer fits: nothing is written, also when the host's buffer announces
  // more room than was answered.
  std::fill(buffer.begin() + sizeof(SChunkHeader), buffer.end(), kUntouched);
  // The first size is the one answered to the host; the second claims the spare bytes as well.
  // Both must be refused, with the size field and the data area left as they were.
  for (const int32_t announced : {size, size + static_cast<int32_t>(kSpare)})
  {
    header->size = announced;
    EXPECT_NE(process.GetChunk(type, header), kNoError) << announced;
    EXPECT_EQ(header->size, announced);
    for (std::size_t i = sizeof(SChunkHeader); i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], kUntouched) << i;
  }

  // A state that shrank still fits, and the chunk says its own size.
  header->size = size;
  process.GetInternals().SetProgramName("");
  ASSERT_EQ(process.GetChunk(type, header), kNoError);
  // Measured anew, since no query precedes this read and the chunk must describe the state as it
  // is now.
  const int32_t shrunk = static_cast<int32_t>(StateText(process.GetInternals()).size()) + 57;
  ASSERT_LT(shrunk, size);
  EXPECT_EQ(header->size, shrunk);
  EXPECT_EQ(buffer[static_cast<std::size_t>(shrunk) - 1], '\0');
  // The buffer was refilled before the refused reads and they wrote nothing, so the first byte
  // after the shrunken chunk must still be the filler.
  EXPECT_EQ(buffer[static_cast<std::size_t>(shrunk)], kUntouched);
}

// A chunk of 56 bytes or less holds no state, whatever its size field says:
// near the smallest int32_t, subtracting the header would wrap around to a
// size of gigabytes. Set, compare and read all refuse it without touching
// anything.
TEST_F(CRTASEffectProcessTest, SizeFieldsOfTheHeaderOrLessAreRefusedWithoutArithmeticOverflow)
{
  Start();
  CRTASEffectProcess& process = Process();
  process.GetInternals().SetProgramName("Kept");
  const std::string kept = StateText(process.GetInternals());
  const uint32_t type = FourCharCode("qrvn");
  using Tessel::Platform::HostLibrary::kNoError;
  constexpr int32_t kSmallest = std::numeric_limits<int32_t>::min();

  // The smallest int32_t plus 55, less the 56 bytes of the header, wraps to the largest int32_t;
  // it is the last value for which that happens. -57, -1, 0 and 1 subtract without wrapping but
  // give a negative size, and 56 leaves no data at all.
  for (const int32_t sizeField : {kSmallest, kSmallest + 1, kSmallest + 55, -57, -1, 0, 1, 56})
  {
    SCOPED_TRACE(sizeField);
    // A whole state follows the header: only the size field is wrong.
    std::vector<uint8_t> record = ChunkRecord(type, kept + '\0');
    auto* header = reinterpret_cast<SChunkHeader*>(record.data());
    header->size = sizeField;

    ::testing::internal::CaptureStderr();
    // Called on the process itself, so the size field arrives as written here, without passing
    // through the hosted instance's SetChunk.
    process.SetChunk(type, header);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("holds no state"), std::string::npos) << log;
    EXPECT_EQ(StateText(process.GetInternals()), kept);

    // Written again before each call because the header is passed as writable, so every call
    // starts from the same size field.
    header->size = sizeField;
    bool equal = true;
    EXPECT_EQ(process.CompareChunk(header, &equal), kNoError);
    EXPECT_FALSE(equal);

    header->size = sizeField;
    const std::vector<uint8_t> before = record;
    EXPECT_NE(process.GetChunk(type, header), kNoError);
    // The whole record is compared, so a refused read may change neither the size field nor the
    // text behind it.
    EXPECT_EQ(record, before);
  }
}
