#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/DSP/CProcessInfo.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/audio/DSP/CMonoMeterFilter.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"
#include "tests/rtas/TesselExt/RTASPlugin/CountedInstance.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

using namespace TesselExt::RTASPlugin;
using Tessel::Audio::DSP::CProcessInfo;
using Tessel::Audio::DSP::IFilter;
using Tessel::Audio::Plugin::IStaticSettings;
using Tessel::Audio::Plugin::Testing::CPluginInternalsTest;
using Tessel::DataModel::Objects::CProductInfo;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginControl_OnOff;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::CProcess;
using Tessel::Platform::HostLibrary::CProcessGroup;
using Tessel::Platform::HostLibrary::FourCharCode;
using Tessel::Platform::HostLibrary::SMIDIEvent;
using Tessel::Platform::HostLibrary::ToControlValue;

namespace {

const CProductInfo s_product("Fixture Phaser", "1.0", "", "");
IStaticSettings* s_settings = nullptr;

CProcess* CreateInstance()
{
  auto* filter = new PluginsFilters::CStereoPhaser;
  filter->Initialize(44100.0, nullptr, true);
  return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &s_product, s_settings);
}

CProcessGroup* CreateGroup()
{
  return new CRTASProcessGroup(FourCharCode("fxph"), &CreateInstance, s_product, CProcessInfo(2, 2), 1);
}

using CRTASEffectProcessThreads = CPluginInternalsTest;

} // namespace

// The audio thread renders with MIDI input while the host moves controls and
// saves the state chunk on its thread and the editor moves a parameter in
// gestures on the GUI thread: no save is refused.
TEST_F(CRTASEffectProcessThreads, ControlsMIDIAndChunksMoveWhileTheAudioThreadRenders)
{
  s_settings = m_settings.get();
  std::unique_ptr<CPluginHost> host = CPluginHost::Create(&CreateGroup);
  ASSERT_NE(host, nullptr);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(instance->SetSampleRate(44100));
  ASSERT_TRUE(instance->ResetToDefaults());
  auto& process = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess());
  auto& wetCC = process.GetInternals().GetMIDIController().GetInputCCSettings().GetAt(3);
  wetCC.SetNumber(21);
  wetCC.SetEnabled(true);

  constexpr int kBlocks = 600;
  constexpr int kFrames = 64;
  std::atomic<bool> rendering{true};
  std::thread audio([&] {
    std::vector<float> buffers[4];
    for (auto& buffer : buffers)
      buffer.assign(kFrames, 0.0f);
    float* inputs[2] = {buffers[0].data(), buffers[1].data()};
    float* outputs[2] = {buffers[2].data(), buffers[3].data()};
    const SMIDIEvent events[] = {{0, 3, {0xB0, 21, 0}}, {10, 3, {0xB0, 21, 127}}};
    for (int n = 0; n < kBlocks; ++n)
    {
      for (int i = 0; i < kFrames; ++i)
        buffers[0][static_cast<std::size_t>(i)] = buffers[1][static_cast<std::size_t>(i)] =
          std::sin(0.03f * static_cast<float>(n * kFrames + i));
      const bool midi = n % 5 == 0;
      EXPECT_TRUE(instance->Render(inputs, outputs, kFrames, midi ? events : nullptr, midi ? 2 : 0));
    }
    rendering = false;
  });
  std::thread hostThread([&] {
    for (int n = 0; rendering; ++n)
    {
      instance->SetControlValue(2 + n % 9, ToControlValue(n % 17, 0.0, 16.0));
      if (n % 50 == 0)
        instance->SetControlValue(1, (n / 50) % 2 == 0 ? CPluginControl_OnOff::kOn : CPluginControl_OnOff::kOff);
      // The editor and the audio thread change the state between the size
      // query and the read: the read still hands out the state as the query
      // saw it, so every save succeeds.
      if (n % 10 == 0)
      {
        std::vector<uint8_t> chunk;
        EXPECT_TRUE(instance->GetChunk(FourCharCode("qrvn"), chunk)) << "save " << n / 10;
        EXPECT_TRUE(!chunk.empty() && chunk.back() == 0);
      }
      instance->TakeAutomationEvents();
      std::this_thread::yield();
    }
  });
  std::thread editor([&] {
    auto& depth = process.GetInputAdapters().GetAt(6);
    for (int n = 0; rendering; ++n)
    {
      depth.BeginCapture();
      depth.SetValue(static_cast<float>(n % 100));
      depth.EndCapture();
      std::this_thread::yield();
    }
  });
  audio.join();
  hostThread.join();
  editor.join();

  // Once the threads are done, the next block tells the filter the values
  // the controls hold.
  std::vector<float> in(kFrames, 0.5f);
  std::vector<float> out(2 * kFrames);
  float* inputs[2] = {in.data(), in.data()};
  float* outputs[2] = {out.data(), out.data() + kFrames};
  ASSERT_TRUE(instance->Render(inputs, outputs, kFrames));
  for (int k = 0; k < process.GetParamValues().GetCount(); ++k)
    EXPECT_EQ(process.GetParamValues().GetValue(k), process.GetInputAdapters().GetAt(k + 1).GetValue()) << k;
}

namespace {

using Tessel::Audio::DSP::Testing::CMonoMeterFilter;
using Tessel::Platform::HostLibrary::FromControlValue;
using TesselExt::RTASPlugin::Testing::CCountedEffectProcess;
using TesselExt::RTASPlugin::Testing::CNoteCommand;
using TesselExt::RTASPlugin::Testing::StartCountedInstance;

// A listener that, run on the thread it is armed for, takes the next step
// while the notifier still holds what it holds; anywhere else (the audio
// thread delivering) it only takes note.
class CHoldStep : public Tessel::Core::ICommand
{
public:
  explicit CHoldStep(std::function<void()> step) : m_step(std::move(step)) {}
  void Execute() override
  {
    if (m_holder.load() != std::this_thread::get_id())
      return;
    m_holder = std::thread::id();
    m_step();
  }
  void ArmFor(std::thread::id holder) { m_holder = holder; }

private:
  std::atomic<std::thread::id> m_holder{};
  std::function<void()> m_step;
};

// A flag one thread raises and another waits for, with a deadline.
class CSignal
{
public:
  void Raise()
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_raised = true;
    m_condition.notify_all();
  }
  bool Wait(std::chrono::seconds deadline)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_condition.wait_for(lock, deadline, [this] { return m_raised; });
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_condition;
  bool m_raised = false;
};

} // namespace

// The rule of the audio thread, checked where it matters: while the GUI side
// holds every lock it has (the curve lock, the global settings' lock inside a
// notification, the event lists of a MIDI-mapped parameter and of an output
// parameter inside their notifications), the plug-in renders blocks in which
// every control ramps, mapped MIDI control changes arrive, outputs go to
// their controls (as automation) and to MIDI, silent blocks come and the
// bypass switches back and forth: the render call takes no lock and
// allocates nothing, and what it announced reaches the GUI side afterwards.
TEST_F(CRTASEffectProcessThreads, BlocksNeitherLockNorAllocateWhileTheGUISideHoldsItsLocks)
{
  // The counters see what they count, so that zero means none.
  {
    std::mutex mutex;
    const Tessel::Testing::CLockCounter locks;
    const std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(locks.GetCount(), 1u);
  }

  for (const bool meter : {false, true})
  {
    SCOPED_TRACE(meter ? "the meter, with outputs" : "the stereo phaser");
    std::unique_ptr<CPluginHost> host;
    CHostedProcess* instance = StartCountedInstance(host, m_settings.get(), meter);
    ASSERT_NE(instance, nullptr);
    auto& process = dynamic_cast<CCountedEffectProcess&>(instance->GetProcess());
    auto& internals = process.GetInternals();
    const int inputCount = process.GetInputAdapters().GetCount();
    const int outputCount = process.GetOutputAdapters().GetCount();
    ASSERT_EQ(outputCount, meter ? 2 : 0);

    // Every parameter, the bypass included, on a controller of its own; every
    // output as automation and as MIDI.
    internals.GetMIDIInputDefault().SetValue(false);
    internals.GetMIDIOutputDefault().SetValue(false);
    internals.GetAutomationOutputDefault().SetValue(false);
    auto& controller = internals.GetMIDIController();
    for (int k = 0; k < inputCount; ++k)
    {
      auto& setting = controller.GetInputCCSettings().GetAt(k);
      setting.SetChannel(0);
      setting.SetNumber(20 + k);
      setting.SetEnabled(true);
    }
    for (int j = 0; j < outputCount; ++j)
    {
      controller.GetAutomationSettings().GetAt(j).SetEnabled(true);
      auto& setting = controller.GetOutputCCSettings().GetAt(j);
      setting.SetChannel(2);
      setting.SetEnabled(true);
    }
    CNoteCommand mappedNotes;
    CRTASParamAdapter& mapped = process.GetInputAdapters().GetAdapter(2);
    mapped.GetValueChangedEvent().AddListener(mappedNotes);
    CNoteCommand outputNotes;
    if (outputCount > 0)
      process.GetOutputAdapters().GetAdapter(0).GetValueChangedEvent().AddListener(outputNotes);

    CSignal holding;
    CSignal rendered;
    CSignal hostDone;
    const auto deadline = std::chrono::seconds(60);

    // The GUI side, nested: each step holds its lock while it takes the next.
    CHoldStep wait([&] {
      holding.Raise();
      EXPECT_TRUE(rendered.Wait(deadline)) << "the audio thread waited for the GUI side";
    });
    CHoldStep holdOutput([&] {
      if (outputCount == 0)
        return wait.Execute();
      CRTASParamAdapter& output = process.GetOutputAdapters().GetAdapter(0);
      output.SetFromControlValue(ToControlValue(0.5, 0.0, 1.0));
    });
    CHoldStep holdMapped([&] {
      const auto& info = mapped.GetInfo();
      mapped.SetValue(mapped.GetValue() == info.GetMax() ? info.GetMin() : info.GetMax());
    });
    auto* defaults = internals.GetDefaultSettings();
    ASSERT_NE(defaults, nullptr);
    defaults->GetInputCCSettingsChangedEvent().AddListener(holdMapped);
    mapped.GetValueChangedEvent().AddListener(holdOutput);
    if (outputCount > 0)
      process.GetOutputAdapters().GetAdapter(0).GetValueChangedEvent().AddListener(wait);

    std::thread gui([&] {
      const std::thread::id self = std::this_thread::get_id();
      holdMapped.ArmFor(self);
      holdOutput.ArmFor(self);
      wait.ArmFor(self);
      internals.GetCurveLock().Lock();
      defaults->SetInputCCSettings(controller.GetInputCCSettings());
      internals.GetCurveLock().Unlock();
    });

    constexpr int kBlocks = 300;
    constexpr int kFrames = 256;
    std::thread audio([&] {
      ASSERT_TRUE(holding.Wait(deadline));
      const int channels = instance->GetInputChannelCount();
      std::vector<std::vector<float>> in(static_cast<std::size_t>(channels), std::vector<float>(kFrames));
      std::vector<std::vector<float>> out(static_cast<std::size_t>(channels), std::vector<float>(kFrames));
      std::vector<float*> inputs;
      std::vector<float*> outputs;
      for (int c = 0; c < channels; ++c)
      {
        inputs.push_back(in[static_cast<std::size_t>(c)].data());
        outputs.push_back(out[static_cast<std::size_t>(c)].data());
      }
      for (int n = 0; n < kBlocks; ++n)
      {
        // The host's automation playback: every filter control moves.
        for (int number = 2; number <= inputCount; ++number)
          instance->SetControlValue(number, ToControlValue((n * 7 + number * 13) % 100, 0.0, 100.0));
        if (n % 16 == 0)
          instance->SetControlValue(1, (n / 16) % 2 == 0 ? CPluginControl_OnOff::kOn : CPluginControl_OnOff::kOff);
        // Every fifth block is silent.
        for (auto& channel : in)
          for (int i = 0; i < kFrames; ++i)
            channel[static_cast<std::size_t>(i)] =
              n % 5 == 4 ? 0.0f : 0.5f * std::sin(0.01f * static_cast<float>(n * kFrames + i));
        const auto value = static_cast<uint8_t>(n % 128);
        const SMIDIEvent events[] = {{0, 3, {0xB0, 22, value}},
                                     {kFrames / 2, 3, {0xB5, static_cast<uint8_t>(20 + n % inputCount), value}},
                                     {kFrames - 1, 3, {0x90, 60, 100}}};
        EXPECT_TRUE(instance->Render(inputs.data(), outputs.data(), kFrames, events, 3));
      }
      rendered.Raise();
    });

    // The host takes what the plug-in posted and sent, as it goes.
    std::atomic<bool> running{true};
    int posts = 0;
    int sent = 0;
    std::thread hostThread([&] {
      while (running)
      {
        for (const auto& event : instance->TakeAutomationEvents())
          posts += event.kind == CHostedProcess::EAutomationKind::kPost ? 1 : 0;
        sent += static_cast<int>(instance->TakeSentMIDIEvents().size());
        std::this_thread::yield();
      }
      hostDone.Raise();
    });

    audio.join();
    gui.join();
    running = false;
    hostThread.join();
    for (const auto& event : instance->TakeAutomationEvents())
      posts += event.kind == CHostedProcess::EAutomationKind::kPost ? 1 : 0;
    sent += static_cast<int>(instance->TakeSentMIDIEvents().size());

    EXPECT_EQ(process.lockCount, 0u);
    EXPECT_EQ(process.allocationCount, 0u);
    // What happened on the audio thread reached the GUI side.
    EXPECT_GT(mappedNotes.count.load(), 0);
    EXPECT_GT(posts, kBlocks) << "MIDI and outputs became automation";
    if (outputCount > 0)
    {
      EXPECT_GT(outputNotes.count.load(), 0);
      EXPECT_GT(sent, 0) << "outputs went out as MIDI";
    }
    EXPECT_EQ(internals.GetMIDIController().GetLastMIDICCMessage().GetChannel(), 6);

    defaults->GetInputCCSettingsChangedEvent().RemoveListener(&holdMapped);
    mapped.GetValueChangedEvent().RemoveListener(&holdOutput);
    mapped.GetValueChangedEvent().RemoveListener(&mappedNotes);
    if (outputCount > 0)
    {
      process.GetOutputAdapters().GetAdapter(0).GetValueChangedEvent().RemoveListener(&wait);
      process.GetOutputAdapters().GetAdapter(0).GetValueChangedEvent().RemoveListener(&outputNotes);
    }
  }
}

// A control automated from another thread keeps changing the length of the
// state's text. The host's save asks for the size, makes room and reads: the
// read hands out the text that the size query saw, so no save is refused and
// each holds a whole state.
TEST_F(CRTASEffectProcessThreads, EverySaveSucceedsWhileAControlIsAutomatedElsewhere)
{
  std::unique_ptr<CPluginHost> host;
  CHostedProcess* instance = StartCountedInstance(host, m_settings.get(), false);
  ASSERT_NE(instance, nullptr);

  std::atomic<bool> saving{true};
  std::thread automation([&] {
    // Values whose text is short and long by turns.
    for (int n = 0; saving; ++n)
    {
      instance->SetControlValue(2, n % 2 == 0 ? ToControlValue(0.0, 0.0, 1.0) : ToControlValue(1.0 / 3.0, 0.0, 1.0));
      instance->SetControlValue(3, n % 3 == 0 ? ToControlValue(0.0, 0.0, 1.0) : ToControlValue(2.0 / 7.0, 0.0, 1.0));
    }
  });
  constexpr int kSaves = 300;
  int refused = 0;
  for (int n = 0; n < kSaves; ++n)
  {
    std::vector<uint8_t> chunk;
    if (!instance->GetChunk(FourCharCode("qrvn"), chunk))
    {
      ++refused;
      continue;
    }
    const std::string text(chunk.begin() + Tessel::Platform::HostLibrary::kChunkHeaderSize, chunk.end());
    EXPECT_EQ(text.size(), std::strlen(text.c_str()) + 1);
    EXPECT_NE(text.find("</Preset>"), std::string::npos);
  }
  saving = false;
  automation.join();
  EXPECT_EQ(refused, 0) << "of " << kSaves << " saves";
}
