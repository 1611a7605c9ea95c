#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"

namespace {

namespace fs = std::filesystem;
using namespace Tessel::Testing;

const fs::path kModule = TESSEL_PLUGIN_MODULE_PATH;
const fs::path& kDataFolder = FactorySkin::kDataFolder;

// Bad input on the road: a state or a module that is not one ends the run
// with a message naming the file and a failing exit, and leaves no picture,
// state or sound behind.
TEST(UserRoad, AWrongStateOrModuleIsNamedAndLeavesNoPictureStateOrSound)
{
  const CEditorRunFolder run;
  const std::string sound = run.File("in.wav").string();
  ASSERT_EQ(run.Run({"generate", sound, "--seconds", "0.2"}).exitCode, 0);
  const std::string good = run.File("good.state").string();
  ASSERT_EQ(run.Run({"render", kModule.string(), sound, run.File("plain.wav").string(), "--save-state", good}).exitCode,
            0);
  const std::string goodBytes = ReadFile(good);
  const std::string cut = run.Write("cut.state", goodBytes.substr(0, goodBytes.size() / 2)).string();
  const std::string manual = (kDataFolder / "manual.pdf").string();

  struct SCase
  {
    const char* name;
    std::string module;
    std::string state;
    std::string named;  // the file the message names
  };
  const SCase cases[] = {
    {"a state cut short", kModule.string(), cut, cut},
    {"a sound given as the state", kModule.string(), sound, sound},
    {"the manual given as the module", manual, good, manual},
    {"a module that is not there", run.File("none.so").string(), good, run.File("none.so").string()},
  };
  const std::string picture = run.File("shot.png").string();
  const std::string saved = run.File("saved.state").string();
  const std::string output = run.File("out.wav").string();
  // Nothing half-written either, under any name.
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(run.File("")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();
  for (const SCase& c : cases)
  {
    const std::vector<std::string> commands[] = {
      {"editor", c.module, "--load-state", c.state, "--snapshot", picture, "--save-state", saved},
      {"render", c.module, sound, output, "--load-state", c.state, "--save-state", saved},
    };
    for (const std::vector<std::string>& command : commands)
    {
      SCOPED_TRACE(std::string(c.name) + ", " + command.front());
      const SHostRun result = run.Run(command);
      EXPECT_NE(result.exitCode, 0);
      EXPECT_NE(result.err.find("\"" + c.named + "\""), std::string::npos) << result.err;
      EXPECT_EQ(entries(), before);
    }
  }
}

} // namespace
