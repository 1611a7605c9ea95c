#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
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
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

using namespace TesselExt::RTASPlugin;
using Tessel::Audio::DSP::CProcessInfo;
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
// reads the state chunk on its thread and the editor moves a parameter in
// gestures on the GUI thread.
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
      // The editor may change the state between the size query and the
      // read: the read then fails rather than overrun.
      std::vector<uint8_t> chunk;
      if (n % 100 == 0 && instance->GetChunk(FourCharCode("qrvn"), chunk))
      {
        EXPECT_EQ(chunk.back(), 0);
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
