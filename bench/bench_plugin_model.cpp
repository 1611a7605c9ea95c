#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"

using Tessel::Audio::Plugin::CAudioPluginModel;
using Tessel::Platform::HostLibrary::CPluginHost;
using TesselExt::RTASPlugin::CRTASEffectProcess;

namespace {

// The data folder of the plug-in module of this build (<build>/rtas next to
// <build>/bench), where the build step copies the shipped files.
std::filesystem::path DataFolder()
{
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "rtas" / "QuorvaneStereoPhaser data";
}

// The shipped model files, and the per-user files in a scratch folder.
class CShippedPaths : public Tessel::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  CShippedPaths()
  {
    m_modelPath = (DataFolder() / "Model" / "model.model").string().c_str();
    m_sharedModelPath = (DataFolder() / "Model" / "shared.model").string().c_str();
    m_globalSettingsPath = (s_scratch + "/global.pref").c_str();
  }

  static inline std::string s_scratch;
};

const Tessel::DataModel::Objects::CProductInfo s_product("Quorvane's Stereo Phaser", "2.51", "", "");
Tessel::Audio::Plugin::IStaticSettings* s_settings = nullptr;

Tessel::Platform::HostLibrary::CProcess* CreateInstance()
{
  auto* filter = new PluginsFilters::CStereoPhaser;
  filter->Initialize(44100.0, nullptr, true);
  return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &s_product, s_settings);
}

Tessel::Platform::HostLibrary::CProcessGroup* CreateGroup()
{
  return new TesselExt::RTASPlugin::CRTASProcessGroup(Tessel::Platform::HostLibrary::FourCharCode("7w23"),
                                                      &CreateInstance, s_product,
                                                      Tessel::Audio::DSP::CProcessInfo(2, 2), 1);
}

// Loading the shipped instance model as every instance's start does, on the
// plug-in's message-loop thread while the caller waits: the file's
// pre-parse, the publication of the plug-in objects it names, the exposure
// of the shared model's objects, the parse and the link. Each round first
// unloads the model that the previous one loaded, as a reload does; the
// shared model stays loaded.
void BM_LoadShippedInstanceModel(benchmark::State& state)
{
  std::string folder = (std::filesystem::temp_directory_path() / "benchmodelXXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr)
  {
    state.SkipWithError("no scratch folder");
    return;
  }
  CShippedPaths::s_scratch = folder;
  // As the plug-in module does: installed before the first instance, kept.
  static Tessel::SkinEngine::CSkinModelServices s_services;
  CAudioPluginModel::SetModelServices(&s_services);
  {
    Tessel::Audio::Plugin::TAudioPluginConfig<CShippedPaths> settings;
    s_settings = &settings;
    std::unique_ptr<CPluginHost> host = CPluginHost::Create(&CreateGroup);
    auto* instance = host != nullptr ? host->CreateInstance(0) : nullptr;
    if (instance == nullptr)
    {
      state.SkipWithError("no instance");
      return;
    }
    auto& internals = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess()).GetInternals();
    CAudioPluginModel& model = internals.GetPluginModel();
    if (model.GetModel() == nullptr)
      state.SkipWithError("the shipped instance model does not load");
    for (auto _ : state)
    {
      model.SetConnections(&internals.GetConnections());
      benchmark::DoNotOptimize(model.GetModel());
    }
    if (model.GetModel() == nullptr)
      state.SkipWithError("the shipped instance model stopped loading");
  }
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_LoadShippedInstanceModel)->Unit(benchmark::kMicrosecond);

} // namespace
