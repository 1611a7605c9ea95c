/*
 * Puts a complete plug-in instance, with the shipped models loaded, under load from several
 * threads at once. The fixture installs its model services and copies the model files before the
 * test starts an instance, because the instance reads both on its way up. The audio thread sets
 * the length of a run: when it has rendered enough it clears a flag, which ends the automation and
 * saving threads. The lock and allocation counts are read after the joins.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "foundation/Core/ICommand.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"
#include "tests/rtas/TesselExt/RTASPlugin/CountedInstance.h"
#include "tests/support/TestPaths.h"

using namespace TesselExt::RTASPlugin;
using Tessel::Audio::Plugin::CAudioPluginModel;
using Tessel::Audio::Plugin::Testing::CPluginInternalsTest;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::FourCharCode;
using Tessel::Platform::HostLibrary::ToControlValue;
using TesselExt::RTASPlugin::Testing::CCountedEffectProcess;
using TesselExt::RTASPlugin::Testing::CNoteCommand;
using TesselExt::RTASPlugin::Testing::StartCountedInstance;

namespace {

// The model services, with the instance model referring to every name before
// its file is read: every plug-in object is published into it, each behind a
// proxy that follows its source.
class CEverythingNamed : public Tessel::SkinEngine::CSkinModelServices
{
public:
  bool ParsePluginModel(const char* path, Tessel::SkinEngine::ISkinModel& model,
                        const Tessel::Audio::Plugin::IPluginGUIConnections& connections,
                        Tessel::CoreUtilities::CMemMessageLog& log, Tessel::Core::ICommand& stateChangedCommand,
                        Tessel::Core::ICommand& flaggedStateChangedCommand,
                        Tessel::SkinEngine::ISkinModel* sharedModel) override
  {
    // This has to precede the base call, which reads the file. Only the instance model gets the
    // declaration; the shared model is passed on as it came.
    model.GetExposure().DeclareReference("*");
    return CSkinModelServices::ParsePluginModel(path, model, connections, log, stateChangedCommand,
                                                flaggedStateChangedCommand, sharedModel);
  }
};

class CRTASPluginModelThreads : public CPluginInternalsTest
{
protected:
  CRTASPluginModelThreads()
  {
    // The model services are set for the whole class, not for one instance, and m_services is
    // already constructed when this body runs. The copies throw if a source is absent or a target
    // exists, which stops the test before it could run without its models.
    CAudioPluginModel::SetModelServices(&m_services);
    const std::filesystem::path shipped = std::filesystem::path(TESSEL_SOURCE_DIR) / "data" / "Model";
    std::filesystem::copy(shipped / "model.model", PathOf("model.model"));
    std::filesystem::copy(shipped / "shared.model", PathOf("shared.model"));
  }
  // Runs before m_services is destroyed, so the class-wide pointer doesn't outlive the object it
  // points to and reach a later test.
  ~CRTASPluginModelThreads() override { CAudioPluginModel::SetModelServices(nullptr); }

  CEverythingNamed m_services;
};

} // namespace

// With every plug-in object published into the shipped instance model, the
// audio thread renders with its controls automated while the message-loop
// thread ticks the model's proxies, which tell the plug-in model of the
// changes, and another thread saves the state: every save succeeds and the
// render call takes no lock and allocates nothing.
TEST_F(CRTASPluginModelThreads, RenderingStaysFreeWhileTheModelsFollowAndTheStateIsSaved)
{
  for (const bool meter : {false, true})
  {
    SCOPED_TRACE(meter ? "the meter, with outputs and a steady curve" : "the stereo phaser");
    // The host is declared in the loop, so each round gets its own and drops it at the end; the
    // instance is a plain pointer obtained through it.
    std::unique_ptr<CPluginHost> host;
    CHostedProcess* instance = StartCountedInstance(host, m_settings.get(), meter);
    ASSERT_NE(instance, nullptr);
    auto& process = dynamic_cast<CCountedEffectProcess&>(instance->GetProcess());
    CAudioPluginModel& pluginModel = process.GetInternals().GetPluginModel();
    ASSERT_NE(pluginModel.GetModel(), nullptr);
    // Finding a plug-in object in the model shows that the publishing took place. Without it the
    // run could pass its lock and allocation checks with no proxies at work.
    ASSERT_NE(pluginModel.GetModel()->GetObjects().FindObject("dsp.input1"), nullptr);
    CNoteCommand stateChanged;
    pluginModel.GetStateChangedEvent().AddListener(stateChanged);
    const int controls = instance->GetControlCount();

    // Renders until the proxies have told the plug-in model of a change, or
    // a generous deadline passes.
    constexpr int kFrames = 64;
    std::atomic<bool> rendering{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
      const int channels = meter ? 1 : 2;
      // One allocation holds both sides, inputs first: with two channels, buffers 0 and 1 are
      // inputs and 2 and 3 outputs. It doesn't disturb the allocation count, which covers only the
      // process's own render call.
      std::vector<std::vector<float>> buffers(2 * channels, std::vector<float>(kFrames));
      std::vector<float*> inputs;
      std::vector<float*> outputs;
      for (int c = 0; c < channels; ++c)
      {
        inputs.push_back(buffers[static_cast<std::size_t>(c)].data());
        outputs.push_back(buffers[static_cast<std::size_t>(channels + c)].data());
      }
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      // Renders at least 400 blocks, then goes on only while no change has been noted and the 60
      // seconds last. Running out of time isn't a failure here; the check of the listener's count
      // after the joins reports it.
      for (int n = 0; n < 400 || (stateChanged.count == 0 && std::chrono::steady_clock::now() < deadline); ++n)
      {
        // The sample index runs on across blocks, so the sine has no jump at a block edge: block 1
        // begins at sample 64, with a phase of 1.92.
        for (int c = 0; c < channels; ++c)
          for (int i = 0; i < kFrames; ++i)
            buffers[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
              std::sin(0.03f * static_cast<float>(n * kFrames + i));
        EXPECT_TRUE(instance->Render(inputs.data(), outputs.data(), kFrames));
        ++blocks;
        std::this_thread::yield();
      }
      // The other two threads loop until this is cleared. The checks above are therefore of the
      // non-fatal kind, as a fatal one would leave the lambda early and the joins would wait
      // forever.
      rendering = false;
    });
    std::thread automation([&] {
      for (int n = 0; rendering; ++n)
      {
        // Walks controls 2 up to the last and leaves control 1 alone: with five controls the
        // numbers run 2, 3, 4, 5 and start over. It needs at least two controls, or the remainder
        // would divide by zero. The values climb from 0 to 16, reaching both ends of the control
        // range.
        instance->SetControlValue(2 + n % (controls - 1), ToControlValue(n % 17, 0.0, 16.0));
        instance->TakeAutomationEvents();
        std::this_thread::yield();
      }
    });
    std::thread saver([&] {
      for (int n = 0; rendering; ++n)
      {
        std::vector<uint8_t> chunk;
        EXPECT_TRUE(instance->GetChunk(FourCharCode("qrvn"), chunk)) << "save " << n;
        // The size is tested first because back() on an empty vector is undefined. A saved chunk
        // must end in a zero byte.
        EXPECT_TRUE(!chunk.empty() && chunk.back() == 0);
        std::this_thread::yield();
      }
    });
    audio.join();
    automation.join();
    saver.join();

    EXPECT_GT(stateChanged.count.load(), 0) << "the proxies followed the automation";
    EXPECT_EQ(process.lockCount, 0u);
    EXPECT_EQ(process.allocationCount, 0u);
    // stateChanged is destroyed before the host, which was declared earlier, so it has to be
    // detached while both still exist.
    pluginModel.GetStateChangedEvent().RemoveListener(&stateChanged);
  }
}
