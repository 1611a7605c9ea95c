#pragma once

// The factory skin over the plug-in as it ships, for the skin's tests and
// its benchmark: one instance of the plug-in core over the stereo phaser
// with the skinned editor, hosted as a host starts one, reading the built
// data folder (its models, presets and skins) and keeping its global
// settings in a folder of the caller's. The editor's global skin is then
// the factory skin, which its Open builds.

#include <filesystem>
#include <memory>

#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "editor/CAudioPluginSkinGUI.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"

namespace Tessel::Testing::FactorySkin {

// The data folder next to a built plug-in module.
inline std::filesystem::path DataFolderOf(const std::filesystem::path& module)
{
  return module.parent_path() / (module.stem().string() + " data");
}

// The plug-in's files: the data folder's, and the global settings in the
// folder set before the settings are made.
class CDataFolderPaths : public Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  CDataFolderPaths()
  {
    m_modelPath = (s_data / "Model" / "model.model").c_str();
    m_sharedModelPath = (s_data / "Model" / "shared.model").c_str();
    m_manualPath = (s_data / "manual.pdf").c_str();
    m_defaultSkinPath = (s_data / "Skins" / "default.xml").c_str();
    m_factoryPresetsPath = (s_data / "Presets" / "factory.presets").c_str();
    m_globalSettingsPath = (s_user / "global.pref").c_str();
  }

  static inline std::filesystem::path s_data;
  static inline std::filesystem::path s_user;
};

// One hosted instance of the shipped core over the stereo phaser and its
// editor, with the model language installed for its models. One at a time.
class CHostedPhaser
{
public:
  CHostedPhaser(const std::filesystem::path& dataFolder, const std::filesystem::path& userFolder)
  {
    // The paths are read when the settings are made.
    CDataFolderPaths::s_data = dataFolder;
    CDataFolderPaths::s_user = userFolder;
    m_settings = std::make_unique<Audio::Plugin::TAudioPluginConfig<CDataFolderPaths>>();
    s_settings = m_settings.get();
    Audio::Plugin::CAudioPluginModel::SetModelServices(&m_services);
    m_host = Platform::HostLibrary::CPluginHost::Create(&CreateGroup);
    Platform::HostLibrary::CHostedProcess* instance = m_host != nullptr ? m_host->CreateInstance(0) : nullptr;
    if (instance != nullptr && instance->SetSampleRate(44100) && instance->ResetToDefaults() && s_editor != nullptr)
    {
      m_editor = s_editor;
      m_editor->SetDataFolder(dataFolder.c_str());
    }
  }
  ~CHostedPhaser()
  {
    m_host.reset();
    Audio::Plugin::CAudioPluginModel::SetModelServices(nullptr);
  }
  CHostedPhaser(const CHostedPhaser&) = delete;
  CHostedPhaser& operator=(const CHostedPhaser&) = delete;

  // Null when the instance did not start. The instance owns its editor,
  // connected to it, not yet open.
  Audio::Plugin::CAudioPluginSkinGUI* GetEditor() const { return m_editor; }
  const Audio::Plugin::IPluginGUIConnections* GetConnections() const
  {
    return m_editor != nullptr ? &m_editor->GetConnections() : nullptr;
  }

private:
  static const DataModel::Objects::CProductInfo& Product()
  {
    static const DataModel::Objects::CProductInfo s_product("Quorvane's Stereo Phaser", "2.51", "", "");
    return s_product;
  }
  static Platform::HostLibrary::CProcess* Create()
  {
    Audio::DSP::IFilter* filter = new PluginsFilters::CStereoPhaser;
    filter->Initialize(44100.0, nullptr, true);
    s_editor = new Audio::Plugin::CAudioPluginSkinGUI; // the instance owns it
    return new TesselExt::RTASPlugin::CRTASEffectProcess(filter, nullptr, 20.0, s_editor, &Product(), s_settings);
  }
  static Platform::HostLibrary::CProcessGroup* CreateGroup()
  {
    return new TesselExt::RTASPlugin::CRTASProcessGroup(Platform::HostLibrary::FourCharCode("7w23"), &Create,
                                                        Product(), Audio::DSP::CProcessInfo(2, 2), 1);
  }

  static inline Audio::Plugin::IStaticSettings* s_settings = nullptr;
  // The editor of the instance being made.
  static inline Audio::Plugin::CAudioPluginSkinGUI* s_editor = nullptr;

  SkinEngine::CSkinModelServices m_services;
  std::unique_ptr<Audio::Plugin::TAudioPluginConfig<CDataFolderPaths>> m_settings;
  std::unique_ptr<Platform::HostLibrary::CPluginHost> m_host;
  Audio::Plugin::CAudioPluginSkinGUI* m_editor = nullptr;
};

} // namespace Tessel::Testing::FactorySkin
