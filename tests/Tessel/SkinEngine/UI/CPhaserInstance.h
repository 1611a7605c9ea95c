#pragma once

// The shipped plug-in core over the stereo phaser, without an editor, as a
// host adaptor starts it (its parameter objects take any value, as a host's
// controls do), for skins that bind to the product's own parameters: after
// a skin window's pre-parse, Publish makes the core's objects and a counted
// action for each built-in action id the skin names visible in the
// window's model, as the editor does. The core's per-user files go to a
// scratch folder of its own while it lives.
//
// One at a time; the process-wide settings are made by the first.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelState.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CGUISkinWindow.h"
#include "audio/Plugin/CAudioPluginInternals.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Core/ICommand.h"
#include "foundation/CoreUtilities/CCodeModule.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

namespace Tessel::SkinEngine::Testing {

class CPhaserInstance
{
public:
  CPhaserInstance() : m_user(MakeScratchFolder()), m_config(m_user + "/config")
  {
    CoreUtilities::CCodeModule::SetPathForTesting("/plugins/Phaser.so");
    m_internals = std::make_unique<Audio::Plugin::CAudioPluginInternals>(new PluginsFilters::CStereoPhaser(), nullptr,
                                                                         20.0, nullptr, &Product());
    m_inputs = std::make_unique<Audio::Plugin::Testing::CInputParams>(m_internals->GetInputParamInfos());
    m_outputs = std::make_unique<Audio::Plugin::Testing::COutputParams>(m_internals->GetOutputParamInfos());
    m_internals->Init(m_inputs.get(), m_outputs.get(), nullptr);
    m_internals->SetSampleRate(44100.0, true);
  }
  ~CPhaserInstance()
  {
    m_internals->Shutdown();
    m_internals.reset();
    CoreUtilities::CCodeModule::SetPathForTesting(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_user, ignored);
  }
  CPhaserInstance(const CPhaserInstance&) = delete;
  CPhaserInstance& operator=(const CPhaserInstance&) = delete;

  Audio::Plugin::CAudioPluginInternals& Internals() { return *m_internals; }
  // The host's parameter object of input index (0 bypass, then the phaser's).
  Audio::Plugin::Testing::CRawParam& Input(int index) { return m_inputs->Raw(index); }

  // Publishes the core's objects and the built-in actions the skin refers
  // to into the window's model, with the window's two change commands, as
  // the editor does between the pre-parse and the load.
  void Publish(CGUISkinWindow& window, ISkinModelExposure& exposure)
  {
    CSkinModel& model = window.GetModel();
    PublishPluginModelToSkin(&m_internals->GetConnections(), &model, &exposure, &window.GetStateChangedCommand(),
                             &window.GetFlaggedChangeCommand(), nullptr, nullptr);
    for (const char* id : kActionIds)
      if (exposure.IsReferenced(id))
        model.AddAction(id, &Action(id).action, 0);
  }
  // How often the built-in action of that id ran.
  int Runs(const std::string& id) { return Action(id).runs; }

  static constexpr const char* kActionIds[] = {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo",
                                               "Redo", "LoadPreset", "SavePreset", "ResetPresetMIDISettings"};

private:
  struct CCounted : Core::ICommand
  {
    explicit CCounted(std::string name) : id(std::move(name)) {}
    void Execute() override { ++runs; }
    std::string id;
    int runs = 0;
    DataModel::Objects::CAction action{this, 0};
  };

  // Sets a variable of the environment while it lives.
  class CEnvironment
  {
  public:
    explicit CEnvironment(const std::string& configHome)
    {
      if (const char* old = getenv("XDG_CONFIG_HOME"))
        m_old = old;
      setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    ~CEnvironment()
    {
      if (m_old)
        setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
      else
        unsetenv("XDG_CONFIG_HOME");
    }
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;

  private:
    std::optional<std::string> m_old;
  };

  static std::string MakeScratchFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "phaserskinXXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  static const DataModel::Objects::CProductInfo& Product()
  {
    static const DataModel::Objects::CProductInfo s_product("Quorvane's Stereo Phaser", "2.51", "", "");
    return s_product;
  }
  CCounted& Action(const std::string& id)
  {
    for (const std::unique_ptr<CCounted>& action : m_actions)
      if (action->id == id)
        return *action;
    m_actions.push_back(std::make_unique<CCounted>(id));
    return *m_actions.back();
  }

  std::string m_user;
  CEnvironment m_config;
  // Outlive the models they are published into.
  std::vector<std::unique_ptr<CCounted>> m_actions;
  std::unique_ptr<Audio::Plugin::CAudioPluginInternals> m_internals;
  std::unique_ptr<Audio::Plugin::Testing::CInputParams> m_inputs;
  std::unique_ptr<Audio::Plugin::Testing::COutputParams> m_outputs;
};

} // namespace Tessel::SkinEngine::Testing
