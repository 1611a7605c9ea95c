#pragma once

// Fixtures of the global settings tests: a scratch per-user folder (through
// XDG_CONFIG_HOME) and a fixed plug-in module path, so that nothing touches
// the real user's settings, and parameter info lists of any length.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "audio/Plugin/CAudioPluginDllFilePaths.h"
#include "datamodel/Objects/CParamInfo.h"
#include "foundation/CoreUtilities/CCodeModule.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "tests/support/CScopedEnv.h"

namespace Tessel::Audio::Plugin::Testing {

using ::Tessel::Testing::CScopedEnv;

// Parameter infos whose ranges tell them apart: info i spans -i .. i + 0.5.
class CParamInfoList : public CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo,
                                                                DataModel::Objects::IConstParamInfo>
{
public:
  explicit CParamInfoList(int count)
  {
    GetVector().SetSize(count, false);
    for (int i = 0; i < count; ++i)
    {
      GetVector()[i].SetMin(-static_cast<float>(i));
      GetVector()[i].SetMax(static_cast<float>(i) + 0.5f);
    }
  }
};

// While it lives: the per-user folder is a fresh scratch folder and the
// plug-in module is /plugins/Phaser.so, so the data folder is
// "/plugins/Phaser data" and the settings file lies in the scratch folder.
class CScratchUserFolder
{
public:
  CScratchUserFolder()
  {
    char pattern[] = "/tmp/tessel_settings_XXXXXX";
    if (mkdtemp(pattern) == nullptr)
      ADD_FAILURE() << "no scratch folder";
    m_root = pattern;
    m_config.emplace("XDG_CONFIG_HOME", (m_root + "/config").c_str());
    CoreUtilities::CCodeModule::SetPathForTesting("/plugins/Phaser.so");
  }
  ~CScratchUserFolder()
  {
    CoreUtilities::CCodeModule::SetPathForTesting(nullptr);
    m_config.reset();
    std::filesystem::remove_all(m_root);
  }
  CScratchUserFolder(const CScratchUserFolder&) = delete;
  CScratchUserFolder& operator=(const CScratchUserFolder&) = delete;

  static constexpr const char* kDataFolder = "/plugins/Phaser data";
  static constexpr const char* kFactorySkin = "/plugins/Phaser data/Skins/default.xml";

  std::string GetSettingsFolder() const { return m_root + "/config/Quorvane/Phaser"; }
  std::string GetSettingsPath() const { return GetSettingsFolder() + "/global.pref"; }

  void WriteSettingsFile(const std::string& text) const
  {
    std::filesystem::create_directories(GetSettingsFolder());
    std::ofstream(GetSettingsPath(), std::ios::binary) << text;
  }
  std::string ReadSettingsFile() const
  {
    std::ifstream file(GetSettingsPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The names in the settings folder, in any order, joined by spaces.
  std::string ListSettingsFolder() const
  {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(GetSettingsFolder()))
      names += entry.path().filename().string() + " ";
    return names;
  }

private:
  std::string m_root;
  std::optional<CScopedEnv> m_config;
};

} // namespace Tessel::Audio::Plugin::Testing
