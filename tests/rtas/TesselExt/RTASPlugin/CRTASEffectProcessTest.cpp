#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/DSP/CProcessInfo.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/CHostedProcess.h"
#include "platform/HostLibrary/CMIDIInputNode.h"
#include "platform/HostLibrary/CMIDIOutputNode.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/CPluginHost.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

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
using Tessel::Platform::HostLibrary::ToControlValue;

namespace {

// The meter filter counting its initialisations.
class CCountingMeter : public CMonoMeterFilter
{
public:
  void Initialize(double sampleRate, const Values* setupValues, bool resetInputs) override
  {
    ++initializeCalls;
    lastReset = resetInputs;
    CMonoMeterFilter::Initialize(sampleRate, setupValues, resetInputs);
  }

  int initializeCalls = 0;
  bool lastReset = false;
};

const CProductInfo s_product("Fixture Phaser", "1.0", "", "");

// What the group's creation callback builds, chosen by each test.
struct SCreation
{
  static inline IStaticSettings* settings = nullptr;
  static inline bool phaser = false;
  static inline CCountingMeter* meter = nullptr;
};

// As the plug-in's entry does: the filter initialised once, then the process.
CProcess* CreateInstance()
{
  IFilter* filter = nullptr;
  if (SCreation::phaser)
    filter = new PluginsFilters::CStereoPhaser;
  else
    filter = SCreation::meter = new CCountingMeter;
  filter->Initialize(44100.0, nullptr, true);
  return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &s_product, SCreation::settings);
}

CProcessGroup* CreateGroup()
{
  const int channels = SCreation::phaser ? 2 : 1;
  return new CRTASProcessGroup(FourCharCode("fxph"), &CreateInstance, s_product, CProcessInfo(channels, channels), 1);
}

class CRTASEffectProcessTest : public CPluginInternalsTest
{
protected:
  // An instance hosted as a host does, over the meter filter (one channel,
  // nine parameters, two outputs) or the stereo phaser (no outputs).
  CHostedProcess& Open(bool phaser = false, bool midi = true)
  {
    SCreation::settings = m_settings.get();
    SCreation::phaser = phaser;
    SCreation::meter = nullptr;
    m_host = CPluginHost::Create(&CreateGroup);
    EXPECT_NE(m_host, nullptr);
    m_host->SetMIDIAvailable(midi);
    m_instance = m_host->CreateInstance(0);
    EXPECT_NE(m_instance, nullptr);
    return *m_instance;
  }

  CRTASEffectProcess& Process() { return dynamic_cast<CRTASEffectProcess&>(m_instance->GetProcess()); }

  // Destroyed before the static settings of the base.
  std::unique_ptr<CPluginHost> m_host;
  CHostedProcess* m_instance = nullptr;
};

} // namespace

TEST_F(CRTASEffectProcessTest, ControlsAreTheBypassThenTheFilterParametersThenItsOutputs)
{
  CHostedProcess& instance = Open();
  const char* names[] = {"Bypass", "P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "Phase", "OUT:Peak", "OUT:Blocks"};
  ASSERT_EQ(instance.GetControlCount(), 12);
  EXPECT_EQ(instance.GetMasterBypassControl(), 1);
  for (int32_t number = 1; number <= 12; ++number)
    EXPECT_EQ(instance.GetControlName(number, 32), names[number - 1]) << number;
  EXPECT_EQ(instance.GetControl(1)->GetControlID(), FourCharCode("bypa"));
  EXPECT_EQ(instance.GetControlName(1, 4), "Byp");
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
  EXPECT_EQ(process.GetParamValues().GetCount(), CMonoMeterFilter::kParamCount);
  EXPECT_EQ(process.GetCurveFactories().GetCount(), 1);
  // The internals were handed the adapters.
  EXPECT_EQ(process.GetInternals().GetInputParams(), &process.GetInputAdapters());
  EXPECT_EQ(process.GetInternals().GetOutputParams(), &process.GetOutputAdapters());

  ASSERT_EQ(instance.GetChunkTypes(), std::vector<uint32_t>{FourCharCode("qrvn")});
  const CProcess::SChunkDeclaration* chunk = process.FindChunkDeclaration(FourCharCode("qrvn"));
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->name, "Quorvane Plugin State");
  EXPECT_EQ(chunk->attributes, -152);
}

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

  const int32_t half = ToControlValue(50.0, 0.0, 100.0);
  ASSERT_TRUE(instance.SetControlValue(3, half));
  EXPECT_EQ(inputs.GetAt(2).GetValue(), static_cast<float>(FromControlValue(half, 0.0, 100.0)));
  ASSERT_TRUE(instance.SetControlValue(12, ToControlValue(10.0, 0.0, 1000.0)));
  EXPECT_NEAR(process.GetOutputAdapters().GetAt(1).GetValue(), 10.0f, 1e-3f);
  EXPECT_TRUE(instance.TakeAutomationEvents().empty());

  // The editor's gesture on "Bypass" reaches the host as the master bypass.
  inputs.GetAt(0).BeginCapture();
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
  process.GetInputAdapters().GetAt(9).SetValue(42.0f);
  process.GetOutputAdapters().GetAdapter(0).SetOutputValue(0.5f);
  ASSERT_TRUE(instance.SetSampleRate(48000));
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
    EXPECT_EQ(process.GetParamValues().GetValue(k), static_cast<float>(k)) << k;
    EXPECT_EQ(SCreation::meter->params[k], static_cast<float>(k)) << k;
  }
}

TEST_F(CRTASEffectProcessTest, OnlyARealRateChangeReinitialisesTheFilter)
{
  CHostedProcess& instance = Open();
  CCountingMeter& meter = *SCreation::meter;
  ASSERT_EQ(meter.initializeCalls, 1);

  ASSERT_TRUE(instance.SetSampleRate(44100));
  EXPECT_EQ(meter.initializeCalls, 1);
  ASSERT_TRUE(instance.SetSampleRate(96000));
  EXPECT_EQ(meter.initializeCalls, 2);
  EXPECT_FALSE(meter.lastReset);
  EXPECT_EQ(meter.GetSampleRate(), 96000.0);
  ASSERT_TRUE(instance.SetSampleRate(96000));
  EXPECT_EQ(meter.initializeCalls, 2);

  // A rate the library refuses changes nothing.
  EXPECT_NE(Process().SetSampleRate(0), Tessel::Platform::HostLibrary::kNoError);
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
  EXPECT_EQ(Process().GetFilterIntProperty(nullptr), Tessel::Platform::HostLibrary::kNoError);
}
