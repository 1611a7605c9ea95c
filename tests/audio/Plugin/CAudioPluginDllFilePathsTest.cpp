/*
 * Checks where a plug-in finds its data files and its global settings file, and which folders get
 * created along the way. A test first sets the injected module path and the environment variables,
 * then builds the path object or calls the folder functions, so the order of those lines matters.
 * The module path decides the data folder, while XDG_CONFIG_HOME or HOME decides the settings
 * folder. Permission bits read back from disk show what was created. The last test injects no
 * module path and so sees the real modules.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "audio/Plugin/CAudioPluginDllFilePaths.h"
#include "audio/Plugin/PluginDataFolders.h"
#include "foundation/CoreUtilities/CCodeModule.h"
#include "tests/support/CScopedEnv.h"

using namespace Tessel::Audio::Plugin;
using Tessel::CoreUtilities::CCodeModule;

namespace {

using Tessel::Testing::CScopedEnv;
// A fresh folder standing in for the user's home, and an injected plug-in
// module path.
class CAudioPluginDllFilePathsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp replaces the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tessel_paths_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_home = pattern;
  }
  void TearDown() override
  {
    // The injected path is static state that outlives the fixture. Without this reset, the test
    // that looks up the real modules could see a path left by an earlier one.
    CCodeModule::SetPathForTesting(nullptr);
    std::filesystem::remove_all(m_home);
  }

  // Takes ownership of text allocated with new[]. A null result becomes "(null)", so it fails the
  // comparison with a readable value instead of constructing a string from null.
  static std::string Take(char* text)
  {
    const std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string("(null)");
  }

  // Returns the permission bits without the file type, so a folder with st_mode 040700 gives 0700.
  // The result -1 means stat failed, which the tests use as "does not exist".
  static int Mode(const std::string& path)
  {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
  }

  std::string m_home;
};

} // namespace

TEST_F(CAudioPluginDllFilePathsTest, FindsTheDataFolderNextToTheModuleAndTheSettingsInTheUserFolder)
{
  // This folder does not exist yet, so all three levels down to the plug-in's own folder have to
  // be created.
  const std::string config = m_home + "/config";
  CScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
  CCodeModule::SetPathForTesting("/X/Y.dpm/Contents/MacOS/Y");

  const CAudioPluginDllFilePaths paths;
  const std::string d = "/X/Y.dpm/Contents/MacOS/Y data";
  EXPECT_EQ(d + "/Model/model.model", paths.GetModelPath());
  EXPECT_EQ(d + "/Model/shared.model", paths.GetSharedModelPath());
  EXPECT_EQ(d + "/manual.pdf", paths.GetManualPath());
  EXPECT_EQ(d + "/Skins/default.xml", paths.GetDefaultSkinPath());
  EXPECT_EQ(d + "/Presets/factory.presets", paths.GetFactoryPresetsPath());
  EXPECT_EQ(config + "/Quorvane/Y/global.pref", paths.GetGlobalSettingsPath());
  for (const std::string& folder : {config, config + "/Quorvane", config + "/Quorvane/Y"})
    EXPECT_EQ(0700, Mode(folder)) << folder;
  EXPECT_EQ(-1, Mode(config + "/Quorvane/Y/global.pref")) << "only folders are made";
}

TEST_F(CAudioPluginDllFilePathsTest, TheDataFolderIsTheModuleNameWithoutExtensionAndData)
{
  struct Case
  {
    const char* module;
    const char* folder;
  };
  // Only the last extension of the file name goes: "lib.phaser.so" keeps "lib.phaser", and the dot
  // in the folder "a.b" does not count. An empty path gives an empty folder, not " data".
  const Case cases[] = {
    {"/usr/lib/plugins/Phaser.so", "/usr/lib/plugins/Phaser data"},
    {"/opt/a.b/Phaser", "/opt/a.b/Phaser data"},
    {"/opt/lib.phaser.so", "/opt/lib.phaser data"},
    {"Phaser.so", "Phaser data"},
    {"", ""},
  };
  for (const Case& c : cases)
  {
    CCodeModule::SetPathForTesting(c.module);
    EXPECT_EQ(c.folder, Take(GetPluginDataFolder())) << c.module;
  }
}

TEST_F(CAudioPluginDllFilePathsTest, ThePreferencesFolderFollowsTheXDGRules)
{
  struct Case
  {
    const char* xdg;
    std::string expected;
  };
  // An unset, empty or relative XDG_CONFIG_HOME falls back to .config under HOME; only an absolute
  // path is used as it stands.
  const Case cases[] = {
    {"/somewhere/config", "/somewhere/config"},
    {nullptr, m_home + "/.config"},
    {"", m_home + "/.config"},
    {"relative/config", m_home + "/.config"},
  };
  CScopedEnv home("HOME", m_home.c_str());
  for (const Case& c : cases)
  {
    CScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(c.expected, Take(GetUserPreferencesFolder())) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST_F(CAudioPluginDllFilePathsTest, RebuildingLeavesExistingFoldersAndGivesTheSamePaths)
{
  CScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  CScopedEnv home("HOME", m_home.c_str());
  const std::string config = m_home + "/.config";
  ASSERT_EQ(0, mkdir(config.c_str(), 0755));
  // mkdir's mode is reduced by the process umask, so chmod makes sure the folder really starts at
  // 0755.
  ASSERT_EQ(0, chmod(config.c_str(), 0755));
  CCodeModule::SetPathForTesting("/plugins/Phaser.so");

  const CAudioPluginDllFilePaths first;
  const CAudioPluginDllFilePaths second;
  EXPECT_EQ(config + "/Quorvane/Phaser/global.pref", first.GetGlobalSettingsPath());
  EXPECT_STREQ(first.GetGlobalSettingsPath(), second.GetGlobalSettingsPath());
  EXPECT_STREQ(first.GetModelPath(), second.GetModelPath());
  // The existing folder keeps its 0755, while the folders created below it get 0700.
  EXPECT_EQ(0755, Mode(config));
  EXPECT_EQ(0700, Mode(config + "/Quorvane/Phaser"));
}

TEST_F(CAudioPluginDllFilePathsTest, AnUnknownModuleLeavesEveryPathEmpty)
{
  CScopedEnv xdg("XDG_CONFIG_HOME", (m_home + "/config").c_str());
  CCodeModule::SetPathForTesting("");
  const CAudioPluginDllFilePaths paths;
  const IAudioPluginDataPath& asInterface = paths;
  for (const char* path : {asInterface.GetModelPath(), asInterface.GetSharedModelPath(), asInterface.GetManualPath(),
                           asInterface.GetGlobalSettingsPath(), asInterface.GetDefaultSkinPath(),
                           asInterface.GetFactoryPresetsPath()})
  {
    // Unknown paths are empty strings and not null, so callers get a valid pointer in either case.
    ASSERT_NE(nullptr, path);
    EXPECT_STREQ("", path);
  }
  EXPECT_EQ(-1, Mode(m_home + "/config/Quorvane")) << "nothing is created for an unknown plug-in";
}

TEST_F(CAudioPluginDllFilePathsTest, TheModuleIsTheOneHoldingTheGivenCode)
{
  const std::string audioLibrary = Take(GetPluginDataFolder());
  EXPECT_EQ('/', audioLibrary[0]) << audioLibrary;
  EXPECT_NE(std::string::npos, audioLibrary.find("/libtessel_audio data")) << audioLibrary;

  // Static storage places this variable inside the test program's own image. The address of a
  // local would lie on the stack, which belongs to no module.
  static int inThisProgram = 0;
  const std::string program = Take(GetPluginDataFolder(&inThisProgram));
  EXPECT_NE(std::string::npos, program.find("/tessel_tests_audio_Plugin data")) << program;
}
