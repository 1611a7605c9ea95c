#include "audio/Plugin/CAudioPluginInternals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/Plugin/GetStaticSettings.h"
#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "tests/audio/Plugin/CAudioPluginDefaultSettingsFixtures.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

// What the instance got wrong, one line each; empty when nothing.
std::string CheckInstanceOverTheProcessWideSettings()
{
  const CScratchUserFolder folder;
  const DataModel::Objects::CProductInfo product("Quorvane's Stereo Phaser", "2.51", "", "");
  CAudioPluginInternals internals(new PluginsFilters::CStereoPhaser(), nullptr, 20.0, nullptr, &product);
  CInputParams inputs(internals.GetInputParamInfos());
  COutputParams outputs(internals.GetOutputParamInfos());
  internals.Init(&inputs, &outputs, nullptr);

  std::string errors;
  IStaticSettings& settings = GetStaticSettings();
  if (internals.GetConnections().GetDefaultSettings() != settings.GetDefaultSettings())
    errors += "not the process-wide global settings\n";
  if (internals.GetConnections().GetDataPaths() != settings.GetDataPaths())
    errors += "not the process-wide data paths\n";
  if (folder.GetSettingsPath() != settings.GetDataPaths()->GetGlobalSettingsPath())
    errors += "not the scratch folder's settings file\n";
  if (std::string("2.51") != internals.GetProductInfo().GetVersion())
    errors += "not the given product info\n";
  internals.Shutdown();
  return errors;
}

// In a child process: the process-wide settings are built once per process,
// and the other tests of this program must find them unbuilt.
TEST(CAudioPluginInternals, AnInstanceUsesTheProcessWideStaticSettings)
{
  EXPECT_EXIT(
    {
      const std::string errors = CheckInstanceOverTheProcessWideSettings();
      std::fputs(errors.c_str(), stderr);
      std::exit(errors.empty() ? 0 : 1);
    },
    ::testing::ExitedWithCode(0), "");
}

CAudioPluginInternals* s_exitInstance = nullptr;
CScratchUserFolder* s_exitFolder = nullptr;

void DestroyAtExit()
{
  delete s_exitInstance;
  delete s_exitFolder;
}

// A host that destroys its instances from an exit handler registered before
// its first instance runs that handler after the static objects built since,
// the process-wide settings among them: the instance keeps them alive until
// it has let go of them. In a fresh process (the threadsafe style runs the
// test program anew), so that the settings are built after the handler.
TEST(CAudioPluginInternals, AnInstanceDestroyedFromAnExitHandlerStillHasItsStaticSettings)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
    {
      s_exitFolder = new CScratchUserFolder;
      std::atexit(&DestroyAtExit);
      s_exitInstance = new CAudioPluginInternals(new PluginsFilters::CStereoPhaser(), nullptr, 20.0, nullptr, nullptr);
      std::exit(0);
    },
    ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
