#pragma once

// The factory skin over the plug-in as it ships, for the skin's tests and
// its benchmark: one instance of the plug-in core over the stereo phaser,
// hosted as a host starts one, reading the built data folder (its models,
// presets and skins) and keeping its global settings in a folder of the
// caller's; and the editor's build of a skin in a skin window: pre-parse,
// the plug-in's objects and the built-in actions the skin names published
// into its model, load.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Core/ICommand.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

namespace Tessel::Testing::FactorySkin {

// The data folder next to a built plug-in module.
inline std::filesystem::path DataFolderOf(const std::filesystem::path& module)
{
  return module.parent_path() / (module.stem().string() + " data");
}

// The built-in action ids of the skin language, as the editor tests and
// publishes them.
inline const std::vector<std::string>& BuiltInActionIds()
{
  static const std::vector<std::string> ids = {"OpenMenu", "DisplayAbout", "OpenManual",
                                               "OpenWebsite", "Undo", "Redo",
                                               "LoadPreset", "SavePreset", "ResetPresetMIDISettings"};
  return ids;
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

// One hosted instance of the shipped core over the stereo phaser, with the
// model language installed for its models. One at a time.
class CHostedPhaser
{
public:
  CHostedPhaser(const std::filesystem::path& dataFolder, const std::filesystem::path& userFolder)
  {
    CDataFolderPaths::s_data = dataFolder;
    CDataFolderPaths::s_user = userFolder;
    s_settings = &m_settings;
    Audio::Plugin::CAudioPluginModel::SetModelServices(&m_services);
    m_host = Platform::HostLibrary::CPluginHost::Create(&CreateGroup);
    Platform::HostLibrary::CHostedProcess* instance = m_host != nullptr ? m_host->CreateInstance(0) : nullptr;
    if (instance != nullptr && instance->SetSampleRate(44100) && instance->ResetToDefaults() && s_editor != nullptr)
      m_connections = s_editor->connections;
  }
  ~CHostedPhaser()
  {
    m_host.reset();
    Audio::Plugin::CAudioPluginModel::SetModelServices(nullptr);
  }
  CHostedPhaser(const CHostedPhaser&) = delete;
  CHostedPhaser& operator=(const CHostedPhaser&) = delete;

  // Null when the instance did not start.
  Audio::Plugin::IPluginGUIConnections* GetConnections() const { return m_connections; }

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
    s_editor = new Audio::Plugin::Testing::CFakeGUI; // the instance owns it
    return new TesselExt::RTASPlugin::CRTASEffectProcess(filter, nullptr, 20.0, s_editor, &Product(), s_settings);
  }
  static Platform::HostLibrary::CProcessGroup* CreateGroup()
  {
    return new TesselExt::RTASPlugin::CRTASProcessGroup(Platform::HostLibrary::FourCharCode("7w23"), &Create,
                                                        Product(), Audio::DSP::CProcessInfo(2, 2), 1);
  }

  static inline Audio::Plugin::IStaticSettings* s_settings = nullptr;
  // An editor that keeps the connection block the core hands it.
  static inline Audio::Plugin::Testing::CFakeGUI* s_editor = nullptr;

  SkinEngine::CSkinModelServices m_services;
  Audio::Plugin::TAudioPluginConfig<CDataFolderPaths> m_settings;
  std::unique_ptr<Platform::HostLibrary::CPluginHost> m_host;
  Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;
};

// The built-in actions, each counting its runs; they must outlive the skin
// models they are published into.
class CBuiltInActions
{
public:
  CBuiltInActions()
  {
    for (size_t i = 0; i < BuiltInActionIds().size(); ++i)
      m_actions.push_back(std::make_unique<CCounted>());
  }

  // Publishes the actions whose ids the skin refers to; answers their ids.
  std::vector<std::string> Publish(SkinEngine::CSkinModel& model, SkinEngine::ISkinModelExposure& exposure)
  {
    std::vector<std::string> published;
    for (size_t i = 0; i < m_actions.size(); ++i)
      if (exposure.IsReferenced(BuiltInActionIds()[i].c_str()))
      {
        model.AddAction(BuiltInActionIds()[i].c_str(), &m_actions[i]->action, 0);
        published.push_back(BuiltInActionIds()[i]);
      }
    return published;
  }
  // How often the action of that id ran.
  int Runs(const std::string& id) const
  {
    for (size_t i = 0; i < m_actions.size(); ++i)
      if (BuiltInActionIds()[i] == id)
        return m_actions[i]->runs;
    return -1;
  }

private:
  struct CCounted : Core::ICommand
  {
    void Execute() override { ++runs; }
    int runs = 0;
    DataModel::Objects::CAction action{this, 0};
  };
  std::vector<std::unique_ptr<CCounted>> m_actions;
};

// The editor's build of a skin in the window, in the parent widget: true
// when it loaded. The names of the published actions go to published.
inline bool LoadAsTheEditorDoes(SkinEngine::CGUISkinWindow& window, GUI::IWidget& parent, const std::string& path,
                                const Audio::Plugin::IPluginGUIConnections* connections, CBuiltInActions& actions,
                                std::vector<std::string>* published = nullptr)
{
  SkinEngine::ISkinModelExposure* exposure = window.PreParse(path.c_str());
  if (exposure == nullptr)
    return false;
  SkinEngine::CSkinModel& model = window.GetModel();
  SkinEngine::PublishPluginModelToSkin(connections, &model, exposure, &window.GetStateChangedCommand(),
                                       &window.GetFlaggedChangeCommand(), nullptr, nullptr);
  std::vector<std::string> names = actions.Publish(model, *exposure);
  if (published != nullptr)
    *published = std::move(names);
  return window.LoadSkin(parent, path.c_str(), true);
}

} // namespace Tessel::Testing::FactorySkin
