/*
 * Checks that a plugin config sizes its default settings and loads the settings file on the first
 * Init call alone, and that the static settings are one shared object. Each test first creates a
 * scratch user folder, so that the paths under test resolve into it. Settings are then read back
 * through getters that fill objects made by the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/Plugin/CAudioPluginDllFilePaths.h"
#include "audio/Plugin/GetStaticSettings.h"
#include "audio/Plugin/TAudioPluginConfig.h"
#include "tests/audio/Plugin/CAudioPluginDefaultSettingsFixtures.h"

using namespace Tessel::Audio::Plugin;
using namespace Tessel::Audio::Plugin::Testing;

namespace {

using CMIDISettings = CAudioPluginDefaultSettings::CMIDICCSettings;
using CAutomations = CAudioPluginDefaultSettings::CAutomationSettings;

// The number in an item tag is an index: item1 gives the second input channel 5, item0 enables the
// first automation. Entries left out keep their defaults.
const char kFile[] = "<GlobalSettings><version>2</version><skinFile>Skins/dark.xml</skinFile>"
                     "<inputCCSettings><item1><channel>5</channel></item1></inputCCSettings>"
                     "<outputAutomationSettings><item0><enabled>1</enabled></item0></outputAutomationSettings>"
                     "</GlobalSettings>";

} // namespace

TEST(TAudioPluginConfig, OnlyTheFirstInitSizesTheSettingsAndLoadsTheFile)
{
  const CScratchUserFolder folder;
  folder.WriteSettingsFile(kFile);
  TAudioPluginConfig<CAudioPluginDllFilePaths> config;
  CAudioPluginDefaultSettings* settings = config.GetDefaultSettings();
  ASSERT_NE(nullptr, settings);
  EXPECT_EQ(folder.GetSettingsPath(), config.GetDataPaths()->GetGlobalSettingsPath());

  config.Init(CParamInfoList(3), CParamInfoList(2));
  // Four slots for three inputs: the getter leaves the fourth alone, which the 42 below relies on.
  CMIDISettings inputs(4);
  settings->GetInputCCSettings(inputs);
  EXPECT_EQ(5, inputs.GetAt(1).GetChannel()) << "read from the file";
  EXPECT_EQ(2, inputs.GetAt(2).GetNumber()) << "default mapping";
  EXPECT_EQ(-2.0f, inputs.GetAt(2).GetMin()) << "default mapping";
  CAutomations automations(2);
  settings->GetAutomationSettings(automations);
  EXPECT_TRUE(automations.GetAt(0).IsEnabled());
  EXPECT_FALSE(automations.GetAt(1).IsEnabled());

  // A second read would yield this absolute path instead of the one under the plugin's data
  // folder.
  folder.WriteSettingsFile("<GlobalSettings><skinFile>/later.xml</skinFile></GlobalSettings>");
  config.Init(CParamInfoList(4), CParamInfoList(4));
  inputs.GetAt(3).SetNumber(42);
  settings->GetInputCCSettings(inputs);
  EXPECT_EQ(42, inputs.GetAt(3).GetNumber()) << "still three inputs";
  char* skinFile = nullptr;
  settings->GetSkinFile(skinFile);
  EXPECT_STREQ("/plugins/Phaser data/Skins/dark.xml", skinFile) << "the file is read once";
  delete[] skinFile;
}

TEST(TAudioPluginConfig, TheStaticSettingsAreOneObjectPerProcess)
{
  const CScratchUserFolder folder;
  IStaticSettings& settings = GetStaticSettings();
  EXPECT_EQ(&settings, &GetStaticSettings());
  EXPECT_EQ(folder.GetSettingsPath(), settings.GetDataPaths()->GetGlobalSettingsPath());
  EXPECT_EQ(20.0, settings.GetDefaultSettings()->GetOutputRefreshRate());
}
