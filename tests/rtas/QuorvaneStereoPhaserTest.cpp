#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "platform/HostLibrary/CHostedProcess.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/CPluginHost.h"
#include "platform/HostLibrary/ControlValues.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"

using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginControl_OnOff;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::ToControlValue;
using TesselExt::RTASPlugin::CRTASEffectProcess;

namespace {

const std::string kModule = TESSEL_PLUGIN_MODULE_PATH;
const std::string kHost = TESSEL_HOST_PATH;

// A scratch folder of the test's own for the per-user settings, so that no
// test touches the real user's files.
class CPluginModuleTest : public ::testing::Test
{
protected:
  CPluginModuleTest()
  {
    std::string pattern = ::testing::TempDir() + "phaserXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      ADD_FAILURE() << "no scratch folder";
    m_folder = pattern;
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  ~CPluginModuleTest() override { std::filesystem::remove_all(m_folder); }

  struct SRun
  {
    int exitCode = -1;
    std::string out;
    std::string err;
  };

  // Runs the command-line host with the arguments (each quoted for the
  // shell); a run that does not exit normally (a crash) fails the test.
  SRun RunHost(const std::vector<std::string>& arguments) const
  {
    const std::string errPath = m_folder + "/stderr.txt";
    std::string command = "'" + kHost + "'";
    for (const std::string& argument : arguments)
      command += " '" + argument + "'";
    command += " 2>'" + errPath + "'";
    SRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
      ADD_FAILURE() << "cannot run " << command;
      return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
      run.out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status)) << command << " did not exit normally";
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath);
    run.err.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
    return run;
  }

  std::string m_folder;
};

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

// Each expected line appears, in this order, among the lines.
void ExpectLinesInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected)
{
  std::size_t at = 0;
  for (const std::string& line : expected)
  {
    while (at < lines.size() && lines[at] != line)
      ++at;
    ASSERT_LT(at, lines.size()) << "missing, or out of order: \"" << line << "\"";
    ++at;
  }
}

std::string DefaultLine(double value, double min, double max, const char* text)
{
  return "  default: " + std::to_string(ToControlValue(value, min, max)) + " (" + text + ")";
}

} // namespace

TEST_F(CPluginModuleTest, InfoShowsTheProductItsTypeAndEveryControl)
{
  const SRun run = RunHost({"info", kModule});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);

  ExpectLinesInOrder(lines, {
    "Manufacturer", "  ID: 'qrvn'", "  name (31): Quorvane", "  name (4): QRV",
    "Plug-in", "  name (31): Quorvane's Stereo Phaser", "  name (16): QV Stereo Phaser", "  names version: 1",
    "  MIDI: yes",
    "Effect types: 1", "Effect type 0", "  type index: 0", "  plug-in ID: '7w23'",
    "  name (31): Quorvane's Stereo Phaser", "  name (16): QV Stereo Phaser", "  category: 6",
    "  capabilities: 8 48 55 60 29", "  inputs: 2 (format 1)", "  outputs: 2 (format 1)",
    "Instance of effect type 0", "  sample rate: 44100", "  latency: 0", "  MIDI: started",
    "  chunk types: 'qrvn'", "  controls: 10",
    "Control 1 (master bypass)", "  name (31): Bypass", "  name (8): Bypass", "  name (4): Byp", "  steps: 2",
    "  continuous: no", "  automatable: yes", "  default: -2147483648 (off)", "  value: -2147483648 (off)",
  });

  // The nine phaser parameters, in the filter's order.
  struct SParam
  {
    const char* name;
    const char* shortName;
    int steps;
    double min;
    double max;
    double defaultValue;
    const char* defaultText;
  };
  const SParam params[] = {
    {"Gain", "Gain", -1, -20, 20, 0, "+0.0"},
    {"Dry", "Dry", -1, 0, 100, 100, "100"},
    {"Wet", "Wet", -1, -100, 100, 0, "+0"},
    {"Feedback", "Feed", -1, -100, 100, 0, "+0"},
    {"Stages", "Stag", -1, 0, 32, 4, "4"},
    {"Depth", "Dept", -1, 0, 100, 70, "70"},
    {"Rate", "Rate", -1, 0, 20, 0.4f, "0.40"},
    {"Shape", "Shap", 2, 0, 1, 0, "Sine"},
    {"Stereo", "Ster", -1, 0, 100, 100, "100"},
  };
  std::vector<std::string> expected;
  int number = 2;
  for (const SParam& p : params)
  {
    const std::vector<std::string> block = {
      "Control " + std::to_string(number++),
      std::string("  name (31): ") + p.name,
      std::string("  name (4): ") + p.shortName,
      "  steps: " + std::to_string(p.steps),
      p.steps < 0 ? "  continuous: yes" : "  continuous: no",
      DefaultLine(p.defaultValue, p.min, p.max, p.defaultText),
    };
    expected.insert(expected.end(), block.begin(), block.end());
  }
  ExpectLinesInOrder(lines, expected);

  // Every name fits the length asked for; the 8-character plug-in name keeps
  // the maker's short prefix.
  for (const std::string& line : lines)
  {
    for (const char* prefix : {"  name (31): ", "  name (16): ", "  name (8): ", "  name (4): "})
    {
      const std::string p(prefix);
      if (line.compare(0, p.size(), p) == 0)
      {
        EXPECT_LE(line.size() - p.size(), static_cast<std::size_t>(std::stoi(p.substr(8)))) << line;
      }
    }
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Control 11"), 0) << "no control beyond 10";
}

TEST_F(CPluginModuleTest, BadInputGetsAClearMessageAndAFailingExit)
{
  const std::string text = m_folder + "/not a module.so";
  std::ofstream(text) << "not a module\n";
  struct SCase
  {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  const SCase cases[] = {
    {{}, 2, "usage: tessel_host info"},
    {{"info"}, 2, "usage: tessel_host info"},
    {{"info", ""}, 2, "usage: tessel_host info"},
    {{"info", kModule, "extra"}, 2, "usage: tessel_host info"},
    {{"render", kModule}, 2, "unknown command \"render\""},
    {{"info", m_folder + "/missing.so"}, 1, "cannot load the plug-in"},
    {{"info", text}, 1, "cannot load the plug-in"},
    // A shared library without the plug-in entry.
    {{"info", TESSEL_PLATFORM_LIBRARY_PATH}, 1, "cannot load the plug-in"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.back());
    const SRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

// The module loaded into this process, as a host loads it.
TEST_F(CPluginModuleTest, LoadedModuleFindsItsDataNextToItAndFollowsItsHost)
{
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(kModule);
  ASSERT_NE(host, nullptr);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(instance->SetSampleRate(48000));
  ASSERT_TRUE(instance->ResetToDefaults());
  instance->TakeAutomationEvents();
  auto& process = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess());

  // The data folder is named after the module and sits beside it; the
  // per-user folder lies under the settings folder given.
  const auto* paths = process.GetInternals().GetConnections().GetDataPaths();
  ASSERT_NE(paths, nullptr);
  const std::filesystem::path module(kModule);
  EXPECT_EQ(std::string(paths->GetFactoryPresetsPath()),
            (module.parent_path() / "QuorvaneStereoPhaser data" / "Presets" / "factory.presets").string());
  EXPECT_EQ(std::string(paths->GetGlobalSettingsPath()), m_folder + "/Quorvane/QuorvaneStereoPhaser/global.pref");
  EXPECT_TRUE(std::filesystem::is_directory(module.parent_path() / "QuorvaneStereoPhaser data"));

  // "Stages" (control 6) moved by the editor reaches the host once; the
  // host's echo changes nothing.
  auto& stages = process.GetInputAdapters().GetAt(5);
  ASSERT_STREQ(stages.GetInfo().GetName(), "Stages");
  stages.BeginCapture();
  stages.SetValue(16.0f);
  stages.EndCapture();
  const std::vector<CHostedProcess::SAutomationEvent> events = instance->TakeAutomationEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, CHostedProcess::EAutomationKind::kPost);
  EXPECT_EQ(events[1].control, 6);
  EXPECT_EQ(events[1].value, ToControlValue(16.0, 0.0, 32.0));
  EXPECT_EQ(instance->GetControlValue(6), ToControlValue(16.0, 0.0, 32.0));
  EXPECT_EQ(stages.GetValue(), 16.0f);
  EXPECT_EQ(instance->GetControlValueText(6, instance->GetControlValue(6), 32), "16");

  ASSERT_TRUE(instance->SetControlValue(1, CPluginControl_OnOff::kOn));
  EXPECT_TRUE(instance->IsMasterBypassed());
  EXPECT_EQ(process.GetInputAdapters().GetAt(0).GetValue(), 1.0f);
}
