#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CDynamicParamsVariations.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/Plugin/ISkinModel.h"
#include "audio/Plugin/IPluginGUIConnections.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "datamodel/ICollection.h"
#include "foundation/System/IThreadInvoker.h"
#include "platform/HostLibrary/CPluginControl_OnOff.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/SChunkHeader.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "tests/rtas/ModuleRuns.h"
#include "tests/rtas/SharedObjectInfo.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CModuleBytes.h"
#include "tests/support/CProcessEnds.h"
#include "tests/support/CScopedEnv.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/ProcessFiles.h"
#include "tests/support/RepeatedText.h"
#include "tests/support/TestPaths.h"

using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginControl_OnOff;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::FourCharCode;
using Tessel::Platform::HostLibrary::FromControlValue;
using Tessel::Platform::HostLibrary::kChunkHeaderSize;
using Tessel::Platform::HostLibrary::SChunkHeader;
using Tessel::Platform::HostLibrary::ToControlValue;
using TesselExt::RTASPlugin::CRTASEffectProcess;

namespace {

const std::string kModulePath = TESSEL_PLUGIN_MODULE_PATH;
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
    m_config.emplace("XDG_CONFIG_HOME", m_folder.c_str());
  }
  ~CPluginModuleTest() override { std::filesystem::remove_all(m_folder); }

  using SRun = Tessel::Testing::SHostRun;

  // Runs the command-line host (the built one unless host is given) with the
  // arguments; a run that does not exit normally (a crash) fails the test.
  SRun RunHost(const std::vector<std::string>& arguments, const std::string& host = kHost) const
  {
    return Tessel::Testing::RunHost(host, arguments, m_folder + "/stderr.txt");
  }

  // Copies the built module and its data folder (the module's name without
  // extension followed by " data") into folder; the copy's path.
  static std::string CopyModule(const std::filesystem::path& folder)
  {
    const std::filesystem::path built(kModulePath);
    std::filesystem::create_directories(folder);
    std::filesystem::copy(built, folder / built.filename());
    const std::string data = built.stem().string() + " data";
    std::filesystem::copy(built.parent_path() / data, folder / data, std::filesystem::copy_options::recursive);
    return (folder / built.filename()).string();
  }

  // Copies the built host (without its GUI half) into a new folder of that
  // name in the scratch folder; the copy's path.
  std::filesystem::path CopyHost(const std::string& name) const
  {
    const std::filesystem::path folder = std::filesystem::path(m_folder) / name;
    std::filesystem::create_directories(folder);
    std::filesystem::copy(kHost, folder / std::filesystem::path(kHost).filename());
    return folder / std::filesystem::path(kHost).filename();
  }

  std::string m_folder;
  std::optional<Tessel::Testing::CScopedEnv> m_config;
};

using Tessel::Testing::TextLines;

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

// A 32-bit float WAV file as the host writes it: channels, rate and the
// samples of each channel.
struct SSound
{
  int channels = 0;
  int rate = 0;
  std::vector<std::vector<float>> samples;
};

template <typename T>
T ReadLittle(const std::vector<char>& bytes, std::size_t at)
{
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  return value;
}

// Reads the "fmt " and "data" chunks of a RIFF WAVE file of 32-bit floats
// (plain or extensible format); false on anything else.
bool ReadFloatWav(const std::string& path, SSound& sound)
{
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();)
  {
    const auto size = ReadLittle<uint32_t>(bytes, at + 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size())
      return false;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16)
    {
      const auto tag = ReadLittle<uint16_t>(bytes, body);
      sound.channels = ReadLittle<uint16_t>(bytes, body + 2);
      sound.rate = static_cast<int>(ReadLittle<uint32_t>(bytes, body + 4));
      const auto bits = ReadLittle<uint16_t>(bytes, body + 14);
      const bool isFloat = tag == 3 || (tag == 0xFFFE && size >= 26 && ReadLittle<uint16_t>(bytes, body + 24) == 3);
      if (!isFloat || bits != 32 || sound.channels < 1)
        return false;
      haveFormat = true;
    }
    else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && haveFormat)
    {
      const std::size_t frames = size / (4u * static_cast<unsigned>(sound.channels));
      sound.samples.assign(static_cast<std::size_t>(sound.channels), std::vector<float>(frames));
      for (std::size_t n = 0; n < frames; ++n)
        for (std::size_t c = 0; c < sound.samples.size(); ++c)
          sound.samples[c][n] = ReadLittle<float>(bytes, body + 4 * (n * sound.samples.size() + c));
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

// The stereo phaser driven as the plug-in drives it: parameters as the
// host's controls carry them (32-bit control values, a host echo changing
// nothing), each move ramped over its block, the final values once after
// ramps, nothing after that.
class CPhaserReference
{
public:
  static constexpr int kParams = PluginsFilters::CPhaser::kParamCount;

  explicit CPhaserReference(double rate) : m_variations(2, kParams)
  {
    m_phaser.Initialize(rate, nullptr, true);
    for (int k = 0; k < kParams; ++k)
      m_told[k] = m_control[k] = m_phaser.GetInputParamInfos().GetAt(k).GetDefault();
  }

  // The host sets parameter k (control k + 2) to a value in its units.
  void SetValue(int k, double value) { SetControl(k, ToControlValue(value, Min(k), Max(k))); }
  void SetControl(int k, int32_t control)
  {
    if (control != ToControlValue(m_control[k], Min(k), Max(k)))
      m_control[k] = static_cast<float>(FromControlValue(control, Min(k), Max(k)));
  }
  int32_t ControlOf(int k, double value) const { return ToControlValue(value, Min(k), Max(k)); }

  void Process(float* left, float* right, float* outLeft, float* outRight, int frames)
  {
    auto& orders = m_variations.GetVector();
    orders.SetSize(2, false);
    bool ramps = false;
    for (int k = 0; k < kParams; ++k)
    {
      const bool moved = m_control[k] != m_told[k] && frames != 0;
      m_variations.GetOrderValues(0).SetValue(k, moved ? m_told[k] : m_control[k]);
      const float increment =
        moved ? static_cast<float>(static_cast<double>(m_control[k] - m_told[k]) / frames) : 0.0f;
      m_variations.GetOrderValues(1).SetValue(k, increment);
      ramps = ramps || increment != 0.0f;
      if (moved)
        m_told[k] = m_control[k];
    }
    orders.SetSize(ramps ? 2 : (m_hadRamps ? 1 : 0), false);
    m_hadRamps = ramps;
    Bind(m_in, left, right, frames);
    Bind(m_out, outLeft, outRight, frames);
    const Tessel::Audio::DSP::CAudioStreams input(2, m_in, false);
    Tessel::Audio::DSP::CAudioStreams output(2, m_out, false);
    m_phaser.ResetSampleCounter();
    m_phaser.Process(input, output, frames, &m_variations);
  }

private:
  double Min(int k) const { return m_phaser.GetInputParamInfos().GetAt(k).GetMin(); }
  double Max(int k) const { return m_phaser.GetInputParamInfos().GetAt(k).GetMax(); }
  static void Bind(Tessel::Audio::DSP::CAudioStream* streams, float* first, float* second, int frames)
  {
    streams[0].buffer = first;
    streams[1].buffer = second;
    streams[0].length = streams[1].length = frames;
  }

  PluginsFilters::CStereoPhaser m_phaser;
  Tessel::Audio::DSP::CDynamicParamsVariations m_variations;
  float m_told[kParams] = {};
  float m_control[kParams] = {};
  bool m_hadRamps = true;
  Tessel::Audio::DSP::CAudioStream m_in[2];
  Tessel::Audio::DSP::CAudioStream m_out[2];
};

} // namespace

TEST_F(CPluginModuleTest, InfoShowsTheProductItsTypeAndEveryControl)
{
  const SRun run = RunHost({"info", kModulePath});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = TextLines(run.out);

  ExpectLinesInOrder(lines, {
    "Manufacturer", "  ID: 'qrvn'", "  name (31): Quorvane", "  name (4): QRV",
    "Plug-in", "  name (31): Quorvane's Stereo Phaser", "  name (16): QV Stereo Phaser", "  names version: 1",
    "  MIDI: yes",
    "Effect types: 1", "Effect type 0", "  type index: 0", "  plug-in ID: '7w23'",
    "  name (31): Quorvane's Stereo Phaser", "  name (16): QV Stereo Phaser", "  category: 6",
    "  capabilities: 8 48 55 60 29", "  inputs: 2 (format 1)", "  outputs: 2 (format 1)",
    "Instance of effect type 0", "  sample rate: 44100", "  latency: 0", "  MIDI: started",
    "  chunk types: 'qrvn'", "  controls: 10",
    "Control 1 (master bypass)", "  name (31): Bypass", "  name (8): Bypass", "  name (4): Byp",
    "  steps: 2 (off, on)", "  range: off to on", "  default: off", "  value: off", "  automatable: yes",
  });

  // The nine phaser parameters, in the filter's order, as a host's control
  // list shows them: value texts, never raw control values.
  struct SParam
  {
    const char* name;
    const char* shortName;
    const char* steps;
    const char* range;
    const char* defaultText;
  };
  const SParam params[] = {
    {"Gain", "Gain", "continuous", "-20.0 to +20.0 dB", "+0.0"},
    {"Dry", "Dry", "continuous", "0 to 100 %", "100"},
    {"Wet", "Wet", "continuous", "-100 to +100 %", "+0"},
    {"Feedback", "Feed", "continuous", "-100 to +100 %", "+0"},
    {"Stages", "Stag", "continuous", "0 to 32", "4"},
    {"Depth", "Dept", "continuous", "0 to 100 %", "70"},
    {"Rate", "Rate", "continuous", "0.00 to 20.00 Hz", "0.40"},
    {"Shape", "Shap", "2 (Sine, Triangle)", "Sine to Triangle", "Sine"},
    {"Stereo", "Ster", "continuous", "0 to 100 %", "100"},
  };
  std::vector<std::string> expected;
  int number = 2;
  for (const SParam& p : params)
  {
    const std::vector<std::string> block = {
      "Control " + std::to_string(number++),
      std::string("  name (31): ") + p.name,
      std::string("  name (4): ") + p.shortName,
      std::string("  steps: ") + p.steps,
      std::string("  range: ") + p.range,
      std::string("  default: ") + p.defaultText,
      std::string("  value: ") + p.defaultText,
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
    std::string message;
  };
  const SCase cases[] = {
    {{}, 2, "no command given"},
    {{"play", kModulePath}, 2, "unknown command \"play\""},
    {{"info", kModulePath, "--block", "8"}, 2, "unknown option \"--block\""},
    // Last, where no value follows: unknown all the same.
    {{"info", kModulePath, "--block"}, 2, "unknown option \"--block\""},
    {{"generate", m_folder + "/g.wav", "--loud"}, 2, "unknown option \"--loud\""},
    {{"generate", "--rate", "10", m_folder + "/g.wav"}, 2, "option --rate: cannot read \"10\": give a rate in Hz "
                                                           "from 1000 to 768000"},
    {{"generate", m_folder + "/g.wav", "--seconds", "601"}, 2, "give a number of seconds above 0, up to 600"},
    {{"info", m_folder + "/missing.so"}, 1, "cannot load the plug-in \"" + m_folder + "/missing.so\": No such file"},
    {{"info", text}, 1, "cannot load the plug-in \"" + text + "\": it is not a module (no ELF object)"},
    {{"info", m_folder}, 1, "cannot load the plug-in \"" + m_folder + "\": it is a folder"},
    // A shared library without the plug-in entry.
    {{"info", TESSEL_PLATFORM_LIBRARY_PATH}, 1, "it is not a plug-in module"},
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

// A command given too few files, an empty one or one too many says so in
// one line, naming the file (the first missing of those the usage lists in
// order), and points to the help, as an unknown option does (it printed the
// whole usage, saying nothing of what was wrong).
TEST_F(CPluginModuleTest, ACommandMissingAFileSaysWhichInOneLine)
{
  const std::string input = m_folder + "/in.wav";
  const std::string output = m_folder + "/out.wav";
  const SRun unknownOption = RunHost({"info", kModulePath, "--block", "8"});
  ASSERT_EQ(TextLines(unknownOption.err).size(), 1u) << unknownOption.err;
  struct SCase
  {
    std::vector<std::string> arguments;
    std::string line;
  };
  const SCase cases[] = {
    {{"info"}, "info: no plug-in module given"},
    {{"generate", "--seconds", "1"}, "generate: no output file given"},
    {{"render"}, "render: no plug-in module given"},
    {{"render", kModulePath}, "render: no input file given"},
    {{"render", kModulePath, input}, "render: no output file given"},
    {{"render", "--block", "8", kModulePath, input, "--rate", "48000"}, "render: no output file given"},
    {{"editor", "--snapshot", output}, "editor: no plug-in module given"},
    {{"info", ""}, "info: the plug-in module given is an empty name"},
    {{"render", kModulePath, "", output}, "render: the input file given is an empty name"},
    {{"info", kModulePath, "extra"}, "info: \"extra\" is one file too many"},
    {{"generate", output, input, "more"}, "generate: \"" + input + "\" is one file too many"},
  };
  for (const SCase& c : cases)
  {
    std::string trace;
    for (const std::string& argument : c.arguments)
      trace += " '" + argument + "'";
    SCOPED_TRACE(trace);
    const SRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, unknownOption.exitCode);
    EXPECT_EQ(run.err, "tessel_host: " + c.line + " (tessel_host --help tells the usage)\n");
    EXPECT_EQ(run.out, "");
  }
}

// The module loaded into this process, as a host loads it. Its per-user
// paths are taken from the environment when the first instance of the
// process is made and last as long as the module: the test has a process of
// its own, whatever the tests before it loaded.
TEST_F(CPluginModuleTest, LoadedModuleFindsItsDataNextToItAndFollowsItsHost)
{
  if (!Tessel::Testing::InFreshProcess())
    return Tessel::Testing::ExpectPassesInFreshProcess();
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(kModulePath);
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
  const std::filesystem::path module(kModulePath);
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

// A file rendered through the loaded plug-in by the command-line host is the
// stereo phaser's own output for the same settings and automation; the state
// saved after it, loaded into a second run, gives the same file again.
TEST_F(CPluginModuleTest, RenderedFileIsTheStereoPhasersOutput)
{
  const std::string input = m_folder + "/chord.wav";
  const std::string output = m_folder + "/phased.wav";
  const std::string again = m_folder + "/again.wav";
  const std::string state = m_folder + "/phaser.state";
  SRun run = RunHost({"generate", input, "--seconds", "0.5", "--rate", "48000"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> automation = {"--automate", "Rate=0.2:6", "--automate", "10=0:100"};
  std::vector<std::string> arguments = {"render", kModulePath, input, output, "--block", "300", "--set", "wet=100",
                                        "--set", "Feedback=-70", "--set", "6=12", "--set", "Depth=90",
                                        "--save-state", state};
  arguments.insert(arguments.end(), automation.begin(), automation.end());
  run = RunHost(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = TextLines(run.out);
  ExpectLinesInOrder(lines, {"  frames: 24000", "  channels: 2 in, 2 out", "  sample rate: 48000", "  block: 300",
                             "Controls", "  1 Bypass: off", "  4 Wet: +100", "  5 Feedback: -70", "  6 Stages: 12",
                             "  7 Depth: 90", "  8 Rate: 6.00", "  10 Stereo: 100"});
  ExpectLinesInOrder(lines, {"State chunk 'qrvn': " + std::to_string(std::filesystem::file_size(state)) + " bytes",
                             "  saved to \"" + state + "\""});

  SSound dry;
  SSound wet;
  ASSERT_TRUE(ReadFloatWav(input, dry));
  ASSERT_TRUE(ReadFloatWav(output, wet));
  ASSERT_EQ(dry.channels, 2);
  ASSERT_EQ(wet.channels, 2);
  EXPECT_EQ(wet.rate, 48000);
  ASSERT_EQ(dry.samples[0].size(), 24000u);
  ASSERT_EQ(wet.samples[0].size(), 24000u);

  // Wet (2), Feedback (3), Stages (4), Depth (5), Rate (6) and Stereo (8).
  CPhaserReference reference(48000.0);
  reference.SetValue(2, 100.0);
  reference.SetValue(3, -70.0);
  reference.SetValue(4, 12.0);
  reference.SetValue(5, 90.0);
  const int32_t rateFrom = reference.ControlOf(6, 0.2);
  const int32_t rateTo = reference.ControlOf(6, 6.0);
  const int32_t stereoFrom = reference.ControlOf(8, 0.0);
  const int32_t stereoTo = reference.ControlOf(8, 100.0);
  reference.SetControl(6, rateFrom);
  reference.SetControl(8, stereoFrom);
  std::vector<float> left(300);
  std::vector<float> right(300);
  double largest = 0.0;
  double difference = 0.0;
  for (std::size_t start = 0; start < 24000; start += 300)
  {
    const double position = static_cast<double>(start + 300) / 24000.0;
    const auto at = [position](int32_t from, int32_t to) {
      return static_cast<int32_t>(std::llround(from + (static_cast<double>(to) - from) * position));
    };
    reference.SetControl(6, at(rateFrom, rateTo));
    reference.SetControl(8, at(stereoFrom, stereoTo));
    reference.Process(dry.samples[0].data() + start, dry.samples[1].data() + start, left.data(), right.data(), 300);
    for (std::size_t n = 0; n < 300; ++n)
    {
      largest = std::max({largest, std::fabs(static_cast<double>(wet.samples[0][start + n]) - left[n]),
                          std::fabs(static_cast<double>(wet.samples[1][start + n]) - right[n])});
      difference = std::max(difference, std::fabs(static_cast<double>(wet.samples[0][start + n]) -
                                                   dry.samples[0][start + n]));
    }
  }
  EXPECT_LE(largest, 1e-6);
  EXPECT_GT(difference, 0.1) << "the phaser is heard";

  run = RunHost({"render", kModulePath, input, again, "--block", "300", "--load-state", state, automation[0],
                 automation[1], automation[2], automation[3]});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  SSound restored;
  ASSERT_TRUE(ReadFloatWav(again, restored));
  EXPECT_EQ(restored.samples, wet.samples);
}

// MIDI control changes reach the parameters that a restored state maps them
// to; those past the end of the file are never sent.
TEST_F(CPluginModuleTest, RenderSendsMIDIControlChangesAtTheirFrames)
{
  const std::string input = m_folder + "/chord.wav";
  const std::string state = m_folder + "/midi.state";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.1"}).exitCode, 0);
  {
    std::unique_ptr<CPluginHost> host = CPluginHost::Load(kModulePath);
    ASSERT_NE(host, nullptr);
    CHostedProcess* instance = host->CreateInstance(0);
    ASSERT_NE(instance, nullptr);
    auto& internals = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess()).GetInternals();
    internals.GetMIDIInputDefault().SetValue(false);
    auto& wet = internals.GetMIDIController().GetInputCCSettings().GetAt(3);
    ASSERT_EQ(wet.GetMin(), -100.0f);
    wet.SetChannel(2);
    wet.SetNumber(91);
    wet.SetEnabled(true);
    std::vector<uint8_t> chunk;
    ASSERT_TRUE(instance->GetChunk(FourCharCode("qrvn"), chunk));
    std::ofstream(state, std::ios::binary).write(reinterpret_cast<const char*>(chunk.data()),
                                                 static_cast<std::streamsize>(chunk.size()));
  }
  const SRun run = RunHost({"render", kModulePath, input, m_folder + "/out.wav", "--load-state", state, "--cc",
                            "2000:2:91:0", "--cc", "100:1:91:127", "--cc", "999999:2:91:127"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectLinesInOrder(TextLines(run.out), {"  MIDI control changes: 2", "  4 Wet: -100"});
  EXPECT_NE(run.err.find("note: the control change at frame 999999 is beyond the end of \"" + input +
                         "\" (4410 frames): it is not sent"),
            std::string::npos)
    << run.err;
}

TEST_F(CPluginModuleTest, RenderReportsWhatItCannotDo)
{
  const std::string input = m_folder + "/chord.wav";
  const std::string output = m_folder + "/out.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const std::string damaged = m_folder + "/damaged.state";
  const std::string notAChunk = m_folder + "/short.state";
  const std::string foreign = m_folder + "/foreign.state";
  {
    std::unique_ptr<CPluginHost> host = CPluginHost::Load(kModulePath);
    ASSERT_NE(host, nullptr);
    std::vector<uint8_t> chunk;
    ASSERT_TRUE(host->CreateInstance(0)->GetChunk(FourCharCode("qrvn"), chunk));
    // The text cut in the middle of an element, still terminated.
    chunk.resize(chunk.size() / 2);
    chunk.back() = '\0';
    const auto size = static_cast<int32_t>(chunk.size());
    std::memcpy(chunk.data(), &size, sizeof(size));
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(chunk.data()),
                                                   static_cast<std::streamsize>(chunk.size()));
    std::ofstream(notAChunk) << "not a chunk";
    // Another plug-in's chunk type.
    chunk.resize(kChunkHeaderSize);
    const uint32_t type = FourCharCode("fxst");
    std::memcpy(chunk.data() + offsetof(SChunkHeader, type), &type, sizeof(type));
    const int32_t headerOnly = kChunkHeaderSize;
    std::memcpy(chunk.data(), &headerOnly, sizeof(headerOnly));
    std::ofstream(foreign, std::ios::binary).write(reinterpret_cast<const char*>(chunk.data()),
                                                   static_cast<std::streamsize>(chunk.size()));
  }
  // Larger than any chunk a host takes (a sparse file).
  const std::string huge = m_folder + "/huge.state";
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, 65u << 20);
  struct SCase
  {
    std::vector<std::string> options;
    int exitCode;
    std::string message;
  };
  const SCase cases[] = {
    {{"--block", "0"}, 2, "option --block: cannot read \"0\": give a number of frames from 1 to 65536"},
    {{"--block"}, 2, "option \"--block\" needs a value: give a number of frames"},
    {{"--save-state", ""}, 2, "option \"--save-state\" needs a value: give a file"},
    {{"--loud"}, 2, "unknown option \"--loud\""},
    {{"--rate", "48k"}, 2, "option --rate: cannot read \"48k\": give a rate in Hz from 1000 to 768000"},
    {{"--set", "Wet"}, 2, "option --set: cannot read \"Wet\": give CONTROL=VALUE"},
    {{"--automate", "Rate=1"}, 2, "option --automate: cannot read \"Rate=1\": give CONTROL=FROM:TO"},
    {{"--cc", "0:17:1:1"}, 2, "give FRAME:CHANNEL:NUMBER:VALUE, a channel from 1 to 16"},
    {{"--loud", "yes"}, 2, "unknown option \"--loud\""},
    {{"--set", "Colour=1"}, 2, "no control \"Colour\": give a number from 1 to 10 or a name: Bypass, Gain, Dry"},
    {{"--set", "11=1"}, 2, "no control \"11\""},
    {{"--set", "Shape=Square"}, 2, "control 9 (Shape) reads no value from \"Square\": give Sine or Triangle"},
    {{"--automate", "Bypass=off:maybe"}, 2, "control 1 (Bypass) reads no value from \"maybe\": give off or on"},
    {{"--set", "Wet=lots"}, 2, "control 4 (Wet) reads no value from \"lots\": give a number from -100 to +100"},
    {{"--load-state", m_folder + "/missing.state"}, 1, "cannot read"},
    {{"--load-state", m_folder}, 1, "cannot read \"" + m_folder + "\": it is a folder"},
    {{"--load-state", huge}, 1, "cannot read \"" + huge + "\": it is larger than any state"},
    {{"--load-state", notAChunk}, 1, "refused the state"},
    {{"--load-state", foreign}, 1, "chunk 'fxst': set answered -3 (the plug-in has no chunk of this type)"},
    {{"--load-state", damaged}, 1, "could not read the state"},
    {{"--save-state", m_folder}, 1, "cannot write \"" + m_folder + "\": it is a folder"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.options.front() + (c.options.size() > 1 ? " " + c.options.back() : ""));
    std::vector<std::string> arguments = {"render", kModulePath, input, output};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const SRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }

  // Files that cannot be read or written: why, in the host's words.
  const std::pair<std::string, std::string> unreadable[] = {
    {m_folder + "/missing.wav", std::strerror(ENOENT)},
    {m_folder, "it is a folder"},
  };
  for (const auto& [file, reason] : unreadable)
  {
    SCOPED_TRACE(file);
    const SRun run = RunHost({"render", kModulePath, file, output});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot read \"" + file + "\": " + reason + "\n"), std::string::npos) << run.err;
  }
  SRun run = RunHost({"render", kModulePath, input, m_folder + "/no/such/folder/out.wav"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
  run = RunHost({"generate", output, "--seconds", "0"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("option --seconds: cannot read \"0\""), std::string::npos) << run.err;

  // No failing run left an output behind, whole or in part (the state that
  // could not be saved came after a whole render).
  for (const auto& entry : std::filesystem::directory_iterator(m_folder))
    EXPECT_EQ(entry.path().filename().string().find("out.wav"), std::string::npos) << entry.path();
}

// A render never writes over a file it reads, under any name, and a failing
// run leaves the file it was to replace as it was.
TEST_F(CPluginModuleTest, RenderNeverWritesOverWhatItReadsNorLeavesAHalfWrittenFile)
{
  namespace fs = std::filesystem;
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const auto bytesOf = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  const std::string sound = bytesOf(input);
  const std::string link = m_folder + "/link.wav";
  fs::create_symlink(input, link);
  fs::create_directory(m_folder + "/sub");
  struct SCase
  {
    std::vector<std::string> files;
    std::vector<std::string> options;
    std::string message;
  };
  const SCase cases[] = {
    {{kModulePath, input, input}, {}, "the output \"" + input + "\" is the input"},
    {{kModulePath, input, link}, {}, "the output \"" + link + "\" is the input"},
    {{kModulePath, link, m_folder + "/sub/../chord.wav"}, {}, "is the input"},
    {{kModulePath, input, kModulePath}, {}, "is the plug-in module"},
    {{kModulePath, input, m_folder + "/out.wav"},
     {"--save-state", input},
     "the state to save \"" + input + "\" is the input"},
    {{kModulePath, input, m_folder + "/out.wav"}, {"--save-state", m_folder + "/sub/../out.wav"},
     "the output and the state to save are one file"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.files.back());
    std::vector<std::string> arguments = {"render"};
    arguments.insert(arguments.end(), c.files.begin(), c.files.end());
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const SRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(bytesOf(input), sound);

  // The output stays as it was when the run fails after rendering, and no
  // temporary file is left beside it.
  const std::string output = m_folder + "/sub/out.wav";
  std::ofstream(output) << "an earlier render";
  const SRun run = RunHost({"render", kModulePath, input, output, "--save-state", m_folder + "/sub"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(bytesOf(output), "an earlier render");
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(m_folder + "/sub"))
    entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"out.wav"});

  // A run that succeeds replaces it.
  ASSERT_EQ(RunHost({"render", kModulePath, input, output}).exitCode, 0);
  SSound rendered;
  EXPECT_TRUE(ReadFloatWav(output, rendered));
}

// What a path is, without following a link: its kind, its inode, its mode,
// its contents when a file and its target when a link. Equal before and
// after a run when nothing replaced, removed or wrote over it.
std::string Identity(const std::string& path)
{
  struct stat info;
  if (lstat(path.c_str(), &info) != 0)
    return "missing";
  std::string identity = std::to_string(info.st_ino) + " " + std::to_string(info.st_mode);
  if (S_ISREG(info.st_mode))
  {
    std::ifstream file(path, std::ios::binary);
    identity += " " + std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (S_ISLNK(info.st_mode))
    identity += " -> " + std::filesystem::read_symlink(path).string();
  return identity;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Waits until a file in the folder watched (inotify, IN_MODIFY) is written
// to, one without a name there too, for a deadline at most; true when one is.
bool WaitForWrite(int watch, std::chrono::milliseconds deadline)
{
  const auto end = std::chrono::steady_clock::now() + deadline;
  alignas(inotify_event) char events[4096];
  for (;;)
  {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready{watch, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
      return false;
    const ssize_t length = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < length;)
    {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if ((event->mask & IN_MODIFY) != 0)
        return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// The processes of the process group that hold a file of the folder open.
std::vector<pid_t> WritersIn(pid_t group, const std::string& folder)
{
  std::vector<pid_t> writers;
  std::error_code error;
  for (const auto& process : std::filesystem::directory_iterator("/proc", error))
  {
    const std::string name = process.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    Tessel::Testing::SProcessStat stat;
    if (!Tessel::Testing::ReadProcessStat(process.path(), stat) || stat.group != group)
      continue;
    for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", error))
    {
      const std::string target = std::filesystem::read_symlink(descriptor.path(), error).string();
      if (!error && target.compare(0, folder.size() + 1, folder + "/") == 0)
      {
        writers.push_back(static_cast<pid_t>(std::stol(name)));
        break;
      }
    }
  }
  return writers;
}

// An output or a state to save that is a device, a pipe or a file nobody may
// write is refused and left as it was, with nothing beside it; one named
// through a symbolic link replaces the file the link names and the link stays.
// Files that nobody may write are refused whoever runs the host, root too;
// a file root replaces keeps its owner.
TEST_F(CPluginModuleTest, OutputsThatAreNotWritableFilesAreRefusedAndLinksAreFollowed)
{
  namespace fs = std::filesystem;
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const std::string folder = m_folder + "/targets";
  fs::create_directory(folder);
  const std::string pipe = folder + "/pipe.wav";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
  // A character device like /dev/null, where the system lets the test make one.
  const std::string device = folder + "/null";
  const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  const std::string readOnly = folder + "/kept.wav";
  const std::string readOnlyState = folder + "/kept.state";
  for (const std::string& file : {readOnly, readOnlyState})
  {
    std::ofstream(file) << "an earlier render";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  const std::string readOnlyLink = folder + "/kept-link.wav";
  fs::create_symlink("kept.wav", readOnlyLink);

  struct SCase
  {
    std::vector<std::string> arguments;
    std::string target;
    std::string problem;
  };
  std::vector<SCase> cases = {
    {{"generate", pipe}, pipe, "it is not a regular file"},
    {{"render", kModulePath, input, pipe}, pipe, "it is not a regular file"},
    {{"render", kModulePath, input, m_folder + "/out.wav", "--save-state", pipe}, pipe, "it is not a regular file"},
    {{"generate", readOnly}, readOnly, "Permission denied"},
    {{"render", kModulePath, input, readOnly}, readOnly, "Permission denied"},
    {{"render", kModulePath, input, readOnlyLink}, readOnlyLink, "Permission denied"},
    {{"render", kModulePath, input, m_folder + "/out.wav", "--save-state", readOnlyState}, readOnlyState,
     "Permission denied"},
    // The host's own descriptors, named through the system's folder of them:
    // the output a pipe ("No such file or directory" was said), the error
    // output a file (it was replaced).
    {{"render", kModulePath, input, "/dev/stdout"}, "/dev/stdout",
     "it is the host's standard output, a pipe, not a regular file: give a file"},
    {{"generate", "/dev/fd/1"}, "/dev/fd/1", "it is the host's standard output, a pipe"},
    {{"render", kModulePath, input, m_folder + "/out.wav", "--save-state", "/proc/self/fd/2"}, "/proc/self/fd/2",
     "it is the host's standard error, open on \"" + m_folder + "/stderr.txt\": name that file, which the host "
     "replaces whole"},
  };
  if (haveDevice)
  {
    cases.push_back({{"generate", device}, device, "it is not a regular file"});
    cases.push_back({{"render", kModulePath, input, device}, device, "it is not a regular file"});
  }
  const std::vector<std::string> entries = FolderEntries(folder);
  std::vector<std::string> identities;
  for (const std::string& entry : entries)
    identities.push_back(Identity(folder + "/" + entry));
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.arguments.front() + " " + c.target);
    const SRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write \"" + c.target + "\": " + c.problem), std::string::npos) << run.err;
    ASSERT_EQ(FolderEntries(folder), entries);
    for (std::size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(Identity(folder + "/" + entries[i]), identities[i]) << entries[i];
  }
  EXPECT_FALSE(fs::exists(m_folder + "/out.wav"));

  // The standard output appended to a file, and named as the output: the
  // file is neither replaced nor written past what it held.
  {
    const std::string appended = folder + "/appended.wav";
    std::ofstream(appended) << "an earlier render";
    const SRun run = RunHost({"-c", "exec \"$0\" render \"$1\" \"$2\" /dev/stdout >>\"$3\"", kHost, kModulePath, input,
                              appended},
                             "/bin/sh");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write \"/dev/stdout\": it is the host's standard output, open on \"" + appended +
                           "\": name that file"),
              std::string::npos)
      << run.err;
    std::ifstream kept(appended);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              "an earlier render");
    fs::remove(appended);
  }

  // Run as another user (where root may switch), the file the user may not
  // write is refused, though the folder would let a temporary replace it.
  if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0)
  {
    const std::string shared = m_folder + "/shared";
    fs::create_directory(shared);
    fs::permissions(m_folder, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(shared, fs::perms::all);
    const std::string owned = shared + "/roots.wav";
    std::ofstream(owned) << "an earlier render";
    const std::string before = Identity(owned);
    const SRun run = RunHost({"--reuid=65534", "--regid=65534", "--clear-groups", kHost, "generate", owned},
                             "/usr/bin/setpriv");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write \"" + owned + "\": Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(Identity(owned), before);
    EXPECT_EQ(FolderEntries(shared), std::vector<std::string>{"roots.wav"});

    // Root writing over another user's file leaves it theirs (it was made
    // root's), with its mode.
    const std::string theirs = shared + "/theirs.wav";
    std::ofstream(theirs) << "an earlier render";
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 0640), 0);
    ASSERT_EQ(RunHost({"generate", theirs, "--seconds", "0.05"}).exitCode, 0);
    struct stat written{};
    ASSERT_EQ(stat(theirs.c_str(), &written), 0);
    EXPECT_EQ(written.st_uid, 65534u);
    EXPECT_EQ(written.st_gid, 65534u);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_GT(written.st_size, 17);
  }

  // Through links, relative and absolute, to an output and a state.
  const std::string output = folder + "/real.wav";
  const std::string state = folder + "/real.state";
  std::ofstream(output) << "an earlier render";
  fs::create_symlink("real.wav", folder + "/out-link.wav");
  fs::create_symlink(state, folder + "/state-link");
  const SRun run =
    RunHost({"render", kModulePath, input, folder + "/out-link.wav", "--save-state", folder + "/state-link"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(fs::read_symlink(folder + "/out-link.wav"), "real.wav");
  EXPECT_EQ(fs::read_symlink(folder + "/state-link"), state);
  SSound rendered;
  EXPECT_TRUE(ReadFloatWav(output, rendered));
  EXPECT_GT(fs::file_size(state), 0u);
  std::vector<std::string> expected = entries;
  for (const char* added : {"out-link.wav", "real.state", "real.wav", "state-link"})
    expected.push_back(added);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(folder), expected);
}

// A standard descriptor the host was started without names no file the
// host opened: /dev/stdout with the output closed is the host's output,
// which is not open (it was the input sound, opened in its number, and
// named as that file), and /dev/stdin with the input closed is no file (the
// input sound was read as the state).
TEST_F(CPluginModuleTest, AStandardDescriptorClosedNamesNoFileTheHostOpened)
{
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const std::string output = m_folder + "/out.wav";
  struct SCase
  {
    const char* command; // for the shell, the host "$0", the module "$1", the input "$2", the output "$3"
    std::string message;
  };
  const SCase cases[] = {
    {"exec \"$0\" render \"$1\" \"$2\" /dev/stdout >&-",
     "cannot write \"/dev/stdout\": it is the host's standard output, which is not open"},
    {"exec \"$0\" render \"$1\" \"$2\" \"$3\" --load-state /dev/stdin <&-",
     "cannot read \"/dev/stdin\": it is not a file"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.command);
    const SRun run = RunHost({"-c", c.command, kHost, kModulePath, input, output}, "/bin/sh");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(TextLines(run.err), std::vector<std::string>{"tessel_host: " + c.message}) << run.err;
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

// An output of the longest name the file system takes is written, and
// replaces the file of that name (the hidden name beside it, 8 bytes
// longer, was too long: "File name too long", exit status 1), also where it
// is held under a hidden name, as on a file system without unnamed files.
TEST_F(CPluginModuleTest, AnOutputOfTheLongestNameIsWrittenAndReplaced)
{
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const std::string folder = m_folder + "/long";
  std::filesystem::create_directory(folder);
  const std::string name = std::string(NAME_MAX - 4, 'o') + ".wav";
  struct SCase
  {
    const char* name;
    bool existing;
    const char* hidden; // TESSEL_HOST_HIDDEN_TEMPORARIES
  };
  const SCase cases[] = {
    {"replaced", true, nullptr},
    {"replaced, held under a hidden name", true, "1"},
    {"new, held under a hidden name", false, "1"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder + "/" + name);
    if (c.existing)
      std::ofstream(folder + "/" + name) << "an earlier render";
    const Tessel::Testing::CScopedEnv hidden("TESSEL_HOST_HIDDEN_TEMPORARIES", c.hidden);
    const SRun run = RunHost({"render", kModulePath, input, folder + "/" + name});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    SSound rendered;
    EXPECT_TRUE(ReadFloatWav(folder + "/" + name, rendered));
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{name});
  }
}

// A run interrupted, killed or crashed while it writes leaves the file it
// was to replace as it was and nothing beside it; interrupted, it ends by
// the signal it got. The signal goes to the host, to each of its processes
// (its group), or to the process writing (which is not the host's first
// when it watches a module's load). So too where the file is written under
// a hidden name, as on a file system without unnamed files (a crash or a
// kill of the process writing left that file there).
TEST_F(CPluginModuleTest, AnInterruptedRunLeavesEveryFileAsItWas)
{
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "30"}).exitCode, 0);
  const std::string folder = m_folder + "/out";
  std::filesystem::create_directory(folder);
  const std::string output = folder + "/out.wav";
  std::ofstream(output) << "an earlier render";
  enum class ETo
  {
    kHost,
    kGroup,
    kWriter
  };
  struct SCase
  {
    std::vector<std::string> arguments;
    int signal;
    ETo to;
    bool hidden; // written under a hidden name
  };
  // One frame a block: seconds of writing, even in a Release tree.
  const std::vector<std::string> render = {"render", kModulePath, input, output, "--block", "1"};
  const std::vector<std::string> generate = {"generate", output, "--seconds", "600"};
  const SCase cases[] = {
    {render, SIGINT, ETo::kHost, false},     {render, SIGTERM, ETo::kHost, false},
    {generate, SIGTERM, ETo::kHost, false},  {render, SIGKILL, ETo::kGroup, false},
    {generate, SIGKILL, ETo::kHost, false},  {render, SIGSEGV, ETo::kWriter, false},
    {render, SIGKILL, ETo::kWriter, false},  {render, SIGINT, ETo::kHost, true},
    {generate, SIGTERM, ETo::kHost, true},   {render, SIGSEGV, ETo::kWriter, true},
    {render, SIGKILL, ETo::kWriter, true},
  };
  // The run started and held (SIGSTOP to its group) as it writes its
  // output, with the process writing it. A test held up for the seconds
  // the run lasts, between the write it heard of and the stop, finds the
  // run done, or placing its output: that run is let end, the earlier file
  // put back, and none is held.
  struct SHeldRun
  {
    pid_t host = -1;
    std::vector<pid_t> writers;
  };
  const auto holdWhileWriting = [&](const std::vector<std::string>& command) {
    SHeldRun run;
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_MODIFY) < 0)
    {
      ADD_FAILURE() << "no watch of " << folder;
      return run;
    }
    std::vector<std::string> arguments = {kHost};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const pid_t child = Tessel::Testing::SpawnInGroup(arguments, STDOUT_FILENO, "/dev/null");
    if (child <= 0)
    {
      close(watch);
      ADD_FAILURE() << "the host did not start";
      return run;
    }
    EXPECT_TRUE(WaitForWrite(watch, std::chrono::seconds(60)));
    close(watch);
    kill(-child, SIGSTOP);
    int status = 0;
    if (waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status))
    {
      run.writers = WritersIn(child, folder);
      // A host watching its module (render's) holds the file too, to place
      // it once the run has ended well: the process writing is its child,
      // until it has ended.
      const bool watching = command.front() == "render";
      const std::size_t writing = run.writers.size();
      if (watching)
        run.writers.erase(std::remove(run.writers.begin(), run.writers.end(), child), run.writers.end());
      if (watching ? writing > 1 : writing == 1)
      {
        run.host = child;
        return run;
      }
      kill(-child, SIGCONT);
      waitpid(child, &status, 0);
    }
    std::ofstream(output) << "an earlier render";
    return run;
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.arguments.front() + " " + strsignal(c.signal) + " to " +
                 (c.to == ETo::kHost ? "the host" : c.to == ETo::kGroup ? "its group" : "the process writing") +
                 (c.hidden ? ", under a hidden name" : ""));
    std::optional<Tessel::Testing::CScopedEnv> hidden;
    if (c.hidden)
      hidden.emplace("TESSEL_HOST_HIDDEN_TEMPORARIES", "1");
    SHeldRun run;
    for (int attempt = 0; attempt < 3 && run.host <= 0; ++attempt)
      run = holdWhileWriting(c.arguments);
    ASSERT_GT(run.host, 0) << "every run had placed its output before it was held";
    const pid_t child = run.host;
    const std::vector<pid_t>& writers = run.writers;
    EXPECT_EQ(writers.size(), 1u);
    const Tessel::Testing::CProcessEnds writersEnds(writers);
    if (c.to == ETo::kHost)
      kill(child, c.signal);
    else if (c.to == ETo::kGroup)
      kill(-child, c.signal);
    else if (!writers.empty())
      kill(writers.front(), c.signal);
    kill(-child, SIGCONT);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.to != ETo::kWriter)
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    else
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a crash ended as a success";
    EXPECT_EQ(writersEnds.WaitForAll(std::chrono::seconds(60)), std::vector<pid_t>{}) << "the process writing is left";
    writersEnds.KillRemaining();
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"out.wav"});
    std::ifstream kept(output);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
              "an earlier render");
  }
}

// A module is the file named, a bare name too (never a library of that name
// found elsewhere); anything else is said to be no module; a module without
// its data folder runs on its fallbacks, with a note.
TEST_F(CPluginModuleTest, TheModuleIsTheFileNamedAndItsDataFolderIsLookedFor)
{
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(m_folder) / "copy";
  const std::string module = CopyModule(folder);
  const std::string name = fs::path(module).filename().string();
  const std::string previous = fs::current_path().string();
  ASSERT_EQ(chdir(folder.c_str()), 0);
  SRun run = RunHost({"info", name});
  ASSERT_EQ(chdir(previous.c_str()), 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectLinesInOrder(TextLines(run.out), {"Module: " + name, "  controls: 10"});

  // A link to the module elsewhere: the module's data is the one beside its
  // file, and the host looks for it there too.
  const fs::path elsewhere = fs::path(m_folder) / "links";
  fs::create_directories(elsewhere);
  const fs::path link = elsewhere / name;
  fs::create_symlink(module, link);
  run = RunHost({"info", link.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const std::string data = fs::path(kModulePath).stem().string() + " data";
  fs::remove_all(folder / data);
  for (const fs::path& named : {fs::path(module), link})
  {
    SCOPED_TRACE(named.string());
    run = RunHost({"info", named.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("note: the plug-in's data folder \"" + (fs::canonical(folder) / data).string() +
                           "\" is missing"),
              std::string::npos)
      << run.err;
  }
}

// The values info shows are what --set and --automate take, case ignored;
// numbers beyond a control's range are clamped, with one note each; options
// may stand before, between or after the files.
TEST_F(CPluginModuleTest, RenderTakesTheTextsInfoShowsAndClampsNumbers)
{
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", "--seconds", "0.05", input}).exitCode, 0);
  const SRun run = RunHost({"render", "--set", "shape=TRIANGLE", kModulePath, "--automate", "Bypass=off:ON", input,
                            "--set", "Wet=150", m_folder + "/out.wav", "--automate", "Rate=-1:2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectLinesInOrder(TextLines(run.out), {"  1 Bypass: on", "  4 Wet: +100", "  8 Rate: 2.00", "  9 Shape: Triangle"});
  const std::vector<std::string> notes = TextLines(run.err);
  const std::vector<std::string> expected = {
    "tessel_host: note: 150 is beyond the range of control 4 (Wet), -100 to +100: it takes +100",
    "tessel_host: note: -1 is beyond the range of control 8 (Rate), 0.00 to 20.00: it takes 0.00",
  };
  EXPECT_EQ(notes, expected);
}

// A sound file cut short (its header gives more frames than it holds) is
// noted, and automation runs over the frames it holds.
TEST_F(CPluginModuleTest, RenderNotesACutShortFileAndAutomatesOverWhatItHolds)
{
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.5"}).exitCode, 0);
  std::filesystem::resize_file(input, std::filesystem::file_size(input) / 2);
  const SRun run = RunHost({"render", kModulePath, input, m_folder + "/out.wav", "--automate", "Rate=0:20"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("note: \"" + input + "\" is cut short: it holds "), std::string::npos) << run.err;
  ExpectLinesInOrder(TextLines(run.out), {"  8 Rate: 20.00"});
  SSound rendered;
  ASSERT_TRUE(ReadFloatWav(m_folder + "/out.wav", rendered));
  EXPECT_LT(rendered.samples[0].size(), 22050u / 2 + 1);
}

// A model whose links feed each other loads in one pass of each link (it
// used to grow a joined string on every pass, for minutes, while the host
// waited for the instance), and the host's user reads what is wrong with it.
TEST_F(CPluginModuleTest, AModelWhoseLinksLoopRendersWithAWarning)
{
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(m_folder) / "looped";
  const std::string module = CopyModule(folder);
  const std::string data = fs::path(kModulePath).stem().string() + " data";
  std::string joins;
  for (int i = 0; i < 4; ++i)
    joins += R"(<STRING_MULTI_LINK from="s;s2" to="s" separator=";"/>)";
  std::ofstream(folder / data / "Model" / "model.model")
    << R"(<MODEL id="phaser"><STRING id="s" default="x"/><STRING id="s2"/><STRING_LINK from="s" to="s2"/>)" << joins
    << "</MODEL>";

  const std::string input = m_folder + "/in.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const SRun run = RunHost({"render", module, input, m_folder + "/out.wav"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("model.model: Links loop through s, s2: a change is passed on once along them."),
            std::string::npos)
    << run.err;
}

// A model file that did not load says so last, after however many errors
// and after the count of every kind that lost some: past a hundred, "model
// parsing failed", the only line saying that the plug-in runs without its
// model, was the one the log dropped, and the count of those not kept
// counted it; within the errors' hundred it came before the warnings'
// count.
TEST_F(CPluginModuleTest, AModelThatDidNotLoadSaysSoLastAfterAHundredErrors)
{
  namespace fs = std::filesystem;
  const int kept = Tessel::CoreUtilities::CMemMessageLog::kMaxKeptOfKind;
  const std::string reason = " not kept: the log keeps the first " + std::to_string(kept) + " messages of each kind";
  const std::string input = m_folder + "/in.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  // Each formula refused by the language's depth bound, quick to refuse.
  const std::string formula =
    "1" + Tessel::Testing::Repeat("+1", Tessel::SkinEngine::CFormulaSyntaxTree::kMaxDepth + 1);
  const fs::path folder = fs::path(m_folder) / "refused";
  const std::string module = CopyModule(folder);
  struct SCase
  {
    const char* name;
    int formulas;
    // Before them, each a variable set again.
    int warnings;
    // The line before the last; empty for none.
    std::string notKept;
  };
  const SCase cases[] = {
    {"a hundred errors", kept, 0, ""},
    {"150 errors", kept + 50, 0, "50 more errors" + reason + " and what closes a parse"},
    {"an error after 101 warnings", 1, kept + 1, "1 more warning" + reason},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / (fs::path(kModulePath).stem().string() + " data") / "Model" / "model.model")
      << R"(<MODEL id="phaser"><VARIABLE id="w" value="1"/><REPEAT count=")" << c.warnings
      << R"("><VARIABLE id="w" value="1"/></REPEAT><REPEAT count=")" << c.formulas
      << R"("><FORMULA_PARAM id="f$index$" persistent="true" formula=")" << formula << R"("/></REPEAT></MODEL>)";
    const SRun run = RunHost({"render", module, input, m_folder + "/out.wav"});
    std::vector<std::string> lines;
    for (const std::string& line : TextLines(run.err))
      if (line.rfind("Model ", 0) == 0)
        lines.push_back(line.substr(line.find("model.model: ") + 13));
    const int invalid = std::min(c.formulas, kept);
    const std::size_t shown = static_cast<std::size_t>(invalid + (c.warnings > 0 ? kept : 0));
    ASSERT_EQ(lines.size(), shown + (c.notKept.empty() ? 1 : 2)) << run.err;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("invalid formula") != std::string::npos; }),
              invalid);
    if (!c.notKept.empty())
    {
      EXPECT_EQ(lines[lines.size() - 2], c.notKept);
    }
    EXPECT_EQ(lines.back(), "Fatal error: model parsing failed");
  }
}

// The help names every command and what trips new users up; a command
// asked for help gives it too.
TEST_F(CPluginModuleTest, HelpNamesEveryCommandAndWhatUsersTripOver)
{
  const SRun run = RunHost({"--help"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* text : {"tessel_host info", "tessel_host generate", "tessel_host render", "--block", "--rate",
                           "--set", "--automate", "--cc", "--load-state", "--save-state", "Wet starts at 0 %",
                           "the default state maps none"})
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

// Help asked with a command, before or after it, tells that command's usage
// (its line, what it does, its options), part of the whole; a command that
// is none, no command, or more than one after --help is said in one line
// with the pointer to the help, as every other mistake is (an unknown
// command was followed by the whole usage, and "--help info" was refused as
// an unknown command "--help").
TEST_F(CPluginModuleTest, HelpWithACommandTellsItsUsageAndAnUnknownCommandIsOneLine)
{
  const SRun whole = RunHost({"--help"});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  struct SCase
  {
    std::vector<std::string> arguments;
    const char* usage;
    const char* text; // of the command's part
  };
  const SCase cases[] = {
    {{"--help", "info"}, "usage: tessel_host info <plug-in module>\n", "info: the plug-in's names"},
    {{"info", "--help"}, "usage: tessel_host info <plug-in module>\n", "info: the plug-in's names"},
    {{"render", "--help"}, "usage: tessel_host render ", "  --automate CONTROL=FROM:TO"},
    {{"-h", "render"}, "usage: tessel_host render ", "Wet starts at 0 %"},
    {{"generate", "-h"}, "usage: tessel_host generate ", "generate: a test chord"},
    {{"render", kModulePath, "--block", "8", "--help"}, "usage: tessel_host render ", "--cc FRAME"},
    {{"--help", "editor"}, "usage: tessel_host editor ", "  --script FILE"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
    const SRun asked = RunHost(c.arguments);
    EXPECT_EQ(asked.exitCode, 0) << asked.err;
    EXPECT_EQ(asked.out.rfind(c.usage, 0), 0u) << asked.out;
    EXPECT_NE(asked.out.find(c.text), std::string::npos) << asked.out;
    EXPECT_NE(whole.out.find(asked.out.substr(asked.out.find('\n') + 1)), std::string::npos)
      << "a part of the whole usage: " << asked.out;
    EXPECT_EQ(asked.out.find("usage: ", 1), std::string::npos) << "no other command's: " << asked.out;
  }

  // No command printed the whole usage, saying nothing of what was missing,
  // and a word after the command the help was asked of was passed over.
  const struct
  {
    std::vector<std::string> arguments;
    std::string line;
  } mistakes[] = {
    {{"frobnicate"}, "unknown command \"frobnicate\" (tessel_host --help lists them)"},
    {{"frobnicate", kModulePath}, "unknown command \"frobnicate\" (tessel_host --help lists them)"},
    {{"--help", "frobnicate"}, "unknown command \"frobnicate\" (tessel_host --help lists them)"},
    {{"--help", ""}, "unknown command \"\" (tessel_host --help lists them)"},
    {{}, "no command given (tessel_host --help lists them)"},
    {{"--help", "info", "extra"},
     "\"extra\" after --help info is one word too many (tessel_host --help tells the usage)"},
    {{"-h", "render", "--block", "8"},
     "\"--block\" after -h render is one word too many (tessel_host --help tells the usage)"},
  };
  for (const auto& mistake : mistakes)
  {
    std::string trace;
    for (const std::string& argument : mistake.arguments)
      trace += " '" + argument + "'";
    SCOPED_TRACE(trace);
    const SRun run = RunHost(mistake.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tessel_host: " + mistake.line + "\n");
    EXPECT_EQ(run.out, "");
  }
}

namespace {

// The files the loader mapped in the runs made while the object lives (its
// notes, LD_DEBUG=files, in files of a folder: one per process).
class CLoaderNotes
{
public:
  explicit CLoaderNotes(const std::filesystem::path& folder)
    : m_folder(folder), m_files("LD_DEBUG", "files"), m_output("LD_DEBUG_OUTPUT", (folder / "loader").c_str())
  {
    std::filesystem::create_directories(folder);
  }

  // Whether a library whose file name holds the text was mapped.
  bool Mapped(const std::string& text) const
  {
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
    {
      std::ifstream notes(entry.path());
      for (std::string line; std::getline(notes, line);)
      {
        const std::size_t file = line.find("file=");
        if (file != std::string::npos && line.find(text, file) < line.find(' ', file))
          return true;
      }
    }
    return false;
  }

private:
  std::filesystem::path m_folder;
  Tessel::Testing::CScopedEnv m_files;
  Tessel::Testing::CScopedEnv m_output;
};

} // namespace

// The host's commands load what they use: those that need no window start
// without GNUstep, the Objective-C run time and the drawing libraries (the
// host's GUI half, a module beside the host's file, is loaded for the editor
// alone), and only those that read or write sounds load libsndfile. An
// editor run on a display that cannot be opened ends with a message, never
// GNUstep's abort.
TEST_F(CPluginModuleTest, CommandsLoadOnlyTheLibrariesTheyUse)
{
  namespace fs = std::filesystem;
  struct SCase
  {
    std::vector<std::string> arguments;
    int exitCode;
    bool gui;
    bool sound;
  };
  const SCase cases[] = {
    {{"--help"}, 0, false, false},
    {{"generate", m_folder + "/chord.wav", "--seconds", "0.1"}, 0, false, true},
    {{"editor", kModulePath, "--snapshot", m_folder + "/editor.png"}, 1, true, false},
  };
  const Tessel::Testing::CScopedEnv display("DISPLAY", ":65535");
  int index = 0;
  for (const SCase& row : cases)
  {
    SCOPED_TRACE(row.arguments.front());
    const CLoaderNotes notes(fs::path(m_folder) / ("loader" + std::to_string(index++)));
    const SRun run = RunHost(row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    for (const char* library : {"libgnustep-gui", "libgnustep-base", "libobjc", "libcairo", "libpango"})
      EXPECT_EQ(notes.Mapped(library), row.gui) << library;
    EXPECT_EQ(notes.Mapped("libsndfile"), row.sound);
    if (row.gui)
    {
      EXPECT_NE(run.err.find("cannot open the display \":65535\""), std::string::npos) << run.err;
    }
  }
}

// An instance made by a host that only renders or lists sets up nothing of
// its editor's window system: GNUstep's image readers (ImageMagick's
// coders, loaded with the first cursor) and the C library's text
// encodings (loaded by Foundation's first message) stay unloaded.
TEST_F(CPluginModuleTest, InfoAndRenderSetUpNothingOfTheEditorsWindowSystem)
{
  namespace fs = std::filesystem;
  const std::string sound = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", sound, "--seconds", "0.1"}).exitCode, 0);
  const std::vector<std::string> commands[] = {
    {"info", kModulePath},
    {"render", kModulePath, sound, m_folder + "/phased.wav"},
  };
  int index = 0;
  for (const std::vector<std::string>& arguments : commands)
  {
    SCOPED_TRACE(arguments.front());
    const CLoaderNotes notes(fs::path(m_folder) / ("loader" + std::to_string(index++)));
    const SRun run = RunHost(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(notes.Mapped("libgnustep-gui")) << "the module's own libraries are listed";
    EXPECT_FALSE(notes.Mapped("/ImageMagick"));
    EXPECT_FALSE(notes.Mapped("/gconv/"));
    EXPECT_EQ(notes.Mapped("libsndfile"), arguments.front() == "render");
  }
}

// The host runs from wherever it is copied, its GUI half beside it: a copy
// without the half runs every command but the editor, which says what is
// missing before it starts a display of its own.
TEST_F(CPluginModuleTest, ACopiedHostFindsItsGUIHalfBesideIt)
{
  namespace fs = std::filesystem;
  const fs::path host = CopyHost("host elsewhere");
  const fs::path folder = host.parent_path();
  const std::string half = "tessel_host_editor.so";
  const std::vector<std::string> editor = {"editor", kModulePath, "--snapshot", m_folder + "/editor.png"};

  EXPECT_EQ(RunHost({"generate", m_folder + "/chord.wav", "--seconds", "0.1"}, host).exitCode, 0);
  {
    const Tessel::Testing::CScopedEnv noDisplay("DISPLAY", nullptr);
    const SRun run = RunHost(editor, host);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("\"" + (folder / half).string() + "\""), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("display"), std::string::npos) << run.err;
  }
  fs::copy(fs::path(kHost).parent_path() / half, folder / half);
  const Tessel::Testing::CScopedEnv display("DISPLAY", ":65535");
  const SRun run = RunHost(editor, host);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot open the display"), std::string::npos) << run.err;
}

// A plug-in module or the host's GUI half cut short (a copy that broke off)
// is refused by every command that loads it, by name and with what it has
// of what its segments need, before the loader maps pages past its end
// (which killed the host by SIGBUS); the commands that do not load the half
// run as ever without it whole. The half is loaded on a display given (here
// one that is never reached) and checked before a display of the host's own
// starts.
TEST_F(CPluginModuleTest, AModuleOrGUIHalfCutShortIsRefusedByNameAndSize)
{
  namespace fs = std::filesystem;
  const fs::path host = CopyHost("cut");
  const fs::path builtHalf = fs::path(kHost).parent_path() / "tessel_host_editor.so";
  const fs::path half = host.parent_path() / builtHalf.filename();
  const fs::path module = host.parent_path() / fs::path(kModulePath).filename();
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  SSharedObjectInfo moduleInfo, halfInfo;
  ASSERT_TRUE(ReadSharedObjectInfo(kModulePath, moduleInfo));
  ASSERT_TRUE(ReadSharedObjectInfo(builtHalf.string(), halfInfo));

  enum class ECut
  {
    kPlugInModule,
    kGUIHalf,
  };
  struct SCase
  {
    const char* name;
    ECut cut;
    std::vector<std::string> arguments;
    const char* display;  // nullptr: none, the host starts its own
  };
  const std::string output = m_folder + "/out.wav";
  const std::string snapshot = m_folder + "/editor.png";
  const SCase cases[] = {
    {"info, the module cut", ECut::kPlugInModule, {"info", module.string()}, ":65535"},
    {"render, the module cut", ECut::kPlugInModule, {"render", module.string(), input, output}, ":65535"},
    {"editor, the module cut", ECut::kPlugInModule, {"editor", module.string(), "--snapshot", snapshot}, nullptr},
    {"info, the half cut", ECut::kGUIHalf, {"info", kModulePath}, ":65535"},
    {"render, the half cut", ECut::kGUIHalf, {"render", kModulePath, input, output}, ":65535"},
    {"editor, the half cut", ECut::kGUIHalf, {"editor", kModulePath, "--snapshot", snapshot}, nullptr},
    {"editor on a display, the half cut", ECut::kGUIHalf, {"editor", kModulePath, "--snapshot", snapshot}, ":65535"},
  };
  // Cut with its headers whole, halfway and a byte short of the smaller
  // file's segments: the files' sizes are the build type's.
  const uint64_t smaller = std::min(moduleInfo.mappedBytes, halfInfo.mappedBytes);
  for (const uint64_t size : {uint64_t{4} << 10, smaller / 2, smaller - 1})
  {
    ASSERT_LT(size, moduleInfo.mappedBytes);
    ASSERT_LT(size, halfInfo.mappedBytes);
    for (const auto& [built, cut] : {std::pair<fs::path, fs::path>(kModulePath, module), {builtHalf, half}})
    {
      fs::copy_file(built, cut, fs::copy_options::overwrite_existing);
      fs::resize_file(cut, size);
    }
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size) + " bytes");
      const Tessel::Testing::CScopedEnv display("DISPLAY", c.display);
      const bool loadsHalf = c.arguments.front() == "editor";
      const SRun run = RunHost(c.arguments, c.cut == ECut::kPlugInModule ? kHost : host.string());
      const std::string damage = "\": it is damaged: cut short at " + std::to_string(size) + " bytes of ";
      if (c.cut == ECut::kPlugInModule)
      {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("cannot load the plug-in \"" + module.string() + damage +
                               std::to_string(moduleInfo.mappedBytes) + "\n"),
                  std::string::npos)
          << run.err;
      }
      else if (loadsHalf)
      {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("\"" + half.string() + "\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(damage.substr(1) + std::to_string(halfInfo.mappedBytes) + "\n"), std::string::npos)
          << run.err;
      }
      else
      {
        EXPECT_EQ(run.exitCode, 0) << run.err;
      }
      EXPECT_FALSE(fs::exists(snapshot));
    }
  }
}

// A plug-in module or the host's GUI half whose size is right but whose
// headers, or the tables the loader reads before any of its code runs, are
// damaged (a copy into a preallocated file broken off, a crafted file) is
// refused by every command that loads it, in one line naming the file and
// the damage, before the loader trusts it (which ended the host by SIGSEGV,
// saying nothing, or said the library's words beside the host's).
TEST_F(CPluginModuleTest, AModuleOrGUIHalfDamagedIsRefusedInOneLineNamingIt)
{
  namespace fs = std::filesystem;
  const fs::path host = CopyHost("damaged");
  const fs::path builtHalf = fs::path(kHost).parent_path() / "tessel_host_editor.so";
  const fs::path half = host.parent_path() / builtHalf.filename();
  const fs::path module = host.parent_path() / fs::path(kModulePath).filename();
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);

  struct SCommand
  {
    const char* name;
    bool halfDamaged; // else the plug-in module
    std::vector<std::string> arguments;
    const char* display; // nullptr: none, the host starts its own
  };
  const std::string snapshot = m_folder + "/editor.png";
  const SCommand commands[] = {
    {"info", false, {"info", module.string()}, nullptr},
    {"render", false, {"render", module.string(), input, m_folder + "/out.wav"}, nullptr},
    {"editor", false, {"editor", module.string(), "--snapshot", snapshot}, nullptr},
    {"editor, the half", true, {"editor", kModulePath, "--snapshot", snapshot}, nullptr},
    {"editor on a display, the half", true, {"editor", kModulePath, "--snapshot", snapshot}, ":65535"},
  };
  for (const Tessel::Testing::SModuleDamage& damage : Tessel::Testing::ModuleDamages())
  {
    for (const auto& [built, copy] : {std::pair<fs::path, fs::path>(kModulePath, module), {builtHalf, half}})
    {
      fs::copy_file(built, copy, fs::copy_options::overwrite_existing);
      Tessel::Testing::CModuleBytes bytes(copy.string());
      ASSERT_TRUE(bytes.IsValid()) << copy;
      damage.damage(bytes);
      ASSERT_TRUE(bytes.IsValid()) << "the damage was written";
    }
    for (const SCommand& c : commands)
    {
      SCOPED_TRACE(std::string(damage.name) + ", " + c.name);
      const Tessel::Testing::CScopedEnv display("DISPLAY", c.display);
      const SRun run = RunHost(c.arguments, c.halfDamaged ? host.string() : kHost);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(TextLines(run.err).size(), 1u) << run.err;
      const std::string named = "\"" + (c.halfDamaged ? half : module).string() + "\"";
      EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
      const std::string end = ": " + damage.problem + "\n";
      EXPECT_TRUE(run.err.size() > end.size() && run.err.compare(run.err.size() - end.size(), end.size(), end) == 0)
        << run.err;
      EXPECT_FALSE(fs::exists(snapshot));
    }
  }
}

namespace {

// A damage to a module's file that only the loader meets, as it maps,
// relocates and initialises the module, or looks its entry up.
struct SLoaderDamage
{
  const char* name;
  std::function<void(Tessel::Testing::CModuleBytes&)> damage;
  // Also done to the built plug-in module and the host's GUI half, not only
  // to the small module.
  bool built;
};

std::vector<SLoaderDamage> LoaderDamages()
{
  using Tessel::Testing::CModuleBytes;
  const auto editProgramHeader = [](CModuleBytes& module, uint32_t type,
                                    const std::function<void(CModuleBytes::ProgramHeader&)>& edit) {
    const std::size_t index = module.FindProgramHeader(type);
    ASSERT_NE(index, CModuleBytes::kNowhere) << "no program header of type " << type;
    CModuleBytes::ProgramHeader header = module.GetProgramHeaders()[index];
    edit(header);
    module.SetProgramHeader(index, header);
  };
  return {
    // Its size and kind stay: the loader reads the table at address 0.
    {"the PLT relocations' address retagged", [](CModuleBytes& module) { module.HideDynamicEntry(DT_JMPREL); },
     true},
    // Made read-only once relocated: the initialisers' writes fault.
    {"RELRO over the whole module",
     [editProgramHeader](CModuleBytes& module) {
       uint64_t end = 0;
       for (const CModuleBytes::ProgramHeader& header : module.GetProgramHeaders())
         if (header.p_type == PT_LOAD)
           end = std::max<uint64_t>(end, header.p_vaddr + header.p_memsz);
       editProgramHeader(module, PT_GNU_RELRO, [end](CModuleBytes::ProgramHeader& relro) {
         relro.p_vaddr = 0;
         relro.p_memsz = end;
       });
     },
     true},
    {"a thread-local image of 2^40 bytes",
     [editProgramHeader](CModuleBytes& module) {
       editProgramHeader(module, PT_TLS, [](CModuleBytes::ProgramHeader& tls) { tls.p_memsz = uint64_t{1} << 40; });
     },
     true},
    // The loader asserts that the first so many relocations are relative.
    {"one relative relocation too many",
     [](CModuleBytes& module) {
       module.SetDynamicValue(DT_RELACOUNT, module.GetDynamicValue(DT_RELACOUNT) + 1);
     },
     true},
    {"a version index out of range",
     [](CModuleBytes& module) {
       const auto relocation = module.Read<ElfW(Rela)>(module.OffsetOf(module.GetDynamicValue(DT_JMPREL)));
       const std::size_t versions = module.OffsetOf(module.GetDynamicValue(DT_VERSYM));
       module.Write<ElfW(Versym)>(versions + ELF64_R_SYM(relocation.r_info) * sizeof(ElfW(Versym)), 0x7fff);
     },
     true},
    {"the symbol table far away",
     [](CModuleBytes& module) { module.SetDynamicValue(DT_SYMTAB, CModuleBytes::kFarAway); }, false},
    // Met as the entry is looked up.
    {"the hash table's filter of no words",
     [](CModuleBytes& module) {
       module.Write<uint32_t>(module.OffsetOf(module.GetDynamicValue(DT_GNU_HASH)) + 2 * sizeof(uint32_t), 0);
     },
     false},
    {"a version need's names far away",
     [](CModuleBytes& module) {
       const std::size_t need = module.OffsetOf(module.GetDynamicValue(DT_VERNEED));
       auto entry = module.Read<ElfW(Verneed)>(need);
       entry.vn_aux = 1u << 30;
       module.Write(need, entry);
     },
     false},
  };
}

} // namespace

// A module whose tables lie where only the loader reads them, or whose
// initialiser or finaliser faults, is refused in one line naming the file
// and how its load or its closing ended, with exit status 1, by every
// command that loads it: it ended the host by SIGSEGV saying nothing, or by
// the loader's exit 127 ("Inconsistency detected by ld.so", the file not
// named). The damages are made to a small module of the test's (no plug-in:
// the host refuses it and closes it) and to the built module and GUI half.
TEST_F(CPluginModuleTest, AModuleEndingItsLoadIsRefusedInOneLineNamingIt)
{
  namespace fs = std::filesystem;
  if (*TESSEL_FAULTING_MODULE_PATH == '\0')
    GTEST_SKIP() << "the faulting module is not built";
  const fs::path host = CopyHost("ending");
  const fs::path builtHalf = fs::path(kHost).parent_path() / "tessel_host_editor.so";
  const fs::path half = host.parent_path() / builtHalf.filename();
  const fs::path small = host.parent_path() / "small.so";
  const fs::path module = host.parent_path() / fs::path(kModulePath).filename();
  const std::string input = m_folder + "/chord.wav";
  ASSERT_EQ(RunHost({"generate", input, "--seconds", "0.05"}).exitCode, 0);
  const std::string snapshot = m_folder + "/editor.png";

  struct SCommand
  {
    std::string name;
    fs::path built;
    fs::path file; // damaged: a copy of built
    std::vector<std::string> arguments;
    const char* display; // nullptr: none, the host starts its own
  };
  const SCommand smallInfo = {"info, the small module", TESSEL_FAULTING_MODULE_PATH, small, {"info", small.string()},
                              nullptr};
  const SCommand builtCommands[] = {
    {"info", kModulePath, module, {"info", module.string()}, nullptr},
    {"render", kModulePath, module, {"render", module.string(), input, m_folder + "/out.wav"}, nullptr},
    {"editor", kModulePath, module, {"editor", module.string(), "--snapshot", snapshot}, nullptr},
    {"editor on a display, the half", builtHalf, half, {"editor", kModulePath, "--snapshot", snapshot}, ":65535"},
  };
  fs::copy_file(builtHalf, half);
  const auto run = [&](const SCommand& command, const SLoaderDamage* damage, const std::string& trace) {
    SCOPED_TRACE(trace);
    fs::copy_file(command.built, command.file, fs::copy_options::overwrite_existing);
    if (damage != nullptr)
    {
      Tessel::Testing::CModuleBytes bytes(command.file.string());
      ASSERT_TRUE(bytes.IsValid()) << command.file;
      damage->damage(bytes);
      ASSERT_TRUE(bytes.IsValid()) << "the damage was written";
    }
    const Tessel::Testing::CScopedEnv display("DISPLAY", command.display);
    const Tessel::Testing::SHostRun result = RunHost(command.arguments, host.string());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    // A sanitizer's report of what ended the load comes whole before it.
    EXPECT_EQ(Tessel::Testing::HostErrorLines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("\"" + command.file.string() + "\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("is damaged: "), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(snapshot));
    // The other commands take the half whole.
    fs::copy_file(builtHalf, half, fs::copy_options::overwrite_existing);
  };

  const std::vector<SLoaderDamage> damages = LoaderDamages();
  for (const SLoaderDamage& damage : damages)
  {
    run(smallInfo, &damage, std::string(damage.name) + ", " + smallInfo.name);
    // Each command on the first damage, info on each: all load through the
    // same watch.
    for (const SCommand& command : builtCommands)
    {
      if (damage.built && (command.name == "info" || &damage == &damages.front()))
        run(command, &damage, std::string(damage.name) + ", " + command.name);
    }
  }

  // The small module whole, faulting as it is loaded or as it is closed
  // (refused for lacking the plug-in's entry).
  for (const char* fault : {"initialiser", "finaliser"})
  {
    const Tessel::Testing::CScopedEnv faulting("TESSEL_TEST_FAULT", fault);
    run(smallInfo, nullptr, std::string("a faulting ") + fault);
  }
}

// The host's GUI half whose finalisers fault as the process exits, once the
// editor has written its snapshot and its state: the line names the half
// beside the plug-in, as which module's code it was cannot be told (the
// plug-in alone was named), and neither file is written (both were put in
// place before the exit failed, exit status 1), on the user's display and
// on one of the host's own.
TEST_F(CPluginModuleTest, AGUIHalfFaultingAsItIsTornDownIsNamedAndLeavesEveryFileAsItWas)
{
  namespace fs = std::filesystem;
  const fs::path host = CopyHost("torn");
  const fs::path half = host.parent_path() / "tessel_host_editor.so";
  fs::copy_file(fs::path(kHost).parent_path() / half.filename(), half);
  {
    Tessel::Testing::CModuleBytes bytes(half.string());
    ASSERT_TRUE(bytes.IsValid());
    // Its one finaliser's address read from its own header (at 16, a small
    // number and the file's version): a call to nowhere.
    bytes.SetDynamicValue(DT_FINI_ARRAY, 16);
    bytes.SetDynamicValue(DT_FINI_ARRAYSZ, sizeof(ElfW(Addr)));
    ASSERT_TRUE(bytes.IsValid()) << "the damage was written";
  }
  const std::string snapshot = m_folder + "/editor.png";
  const std::string state = m_folder + "/editor.state";
  std::vector<const char*> displays{nullptr};
  if (const char* userDisplay = std::getenv("DISPLAY"))
    displays.insert(displays.begin(), userDisplay);
  for (const char* display : displays)
  {
    SCOPED_TRACE(display != nullptr ? "on the user's display" : "on a display of the host's own");
    const Tessel::Testing::CScopedEnv displayed("DISPLAY", display);
    const SRun run = RunHost({"editor", kModulePath, "--snapshot", snapshot, "--save-state", state}, host.string());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("Closed the editor"), std::string::npos) << run.out;
    const std::vector<std::string> said{
      "tessel_host: editor: the run with the host's editor module \"" + half.string() + "\" and the plug-in \"" +
      kModulePath + "\" ended by signal 11 (segmentation fault) as the process exited, after the command was done; \"" +
      snapshot + "\" and \"" + state + "\" were not written"};
    // A sanitizer's report of the wild call (cut short: no stack to unwind
    // from nowhere) comes before it.
    std::vector<std::string> lines = TextLines(run.err);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.rfind("tessel_host: ", 0) != 0; }),
                lines.end());
    EXPECT_EQ(lines, said) << run.err;
    EXPECT_FALSE(fs::exists(snapshot));
    EXPECT_FALSE(fs::exists(state));
  }
}

// The host loads the module file it checked, whatever the module's path
// names by the time the loader opens the module: a damaged file put in its
// place at that moment (here by an audit module of the loader, as the loader
// is about to open what it was handed) is never loaded. Found on the path
// afterwards, it is refused.
TEST_F(CPluginModuleTest, TheModuleLoadedIsTheFileChecked)
{
  namespace fs = std::filesystem;
  if (*TESSEL_REPLACING_AUDIT_PATH == '\0')
    GTEST_SKIP() << "the replacing audit module is not built";
  const fs::path folder = fs::path(m_folder) / "replaced";
  const std::string module = CopyModule(folder);
  const std::string damaged = (folder / "damaged.so").string();
  fs::copy_file(module, damaged);
  {
    Tessel::Testing::CModuleBytes bytes(damaged);
    ASSERT_TRUE(bytes.IsValid());
    bytes.ZeroFrom(4096);
    ASSERT_TRUE(bytes.IsValid());
  }
  {
    const Tessel::Testing::CScopedEnv audit("LD_AUDIT", TESSEL_REPLACING_AUDIT_PATH);
    const Tessel::Testing::CScopedEnv path("TESSEL_REPLACE_PATH", module.c_str());
    const Tessel::Testing::CScopedEnv with("TESSEL_REPLACE_WITH", damaged.c_str());
    const SRun run = RunHost({"info", module});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectLinesInOrder(TextLines(run.out), {"Module: " + module, "  name (31): Quorvane's Stereo Phaser", "  controls: 10"});
    EXPECT_FALSE(fs::exists(damaged)) << "the damaged file was not put in the module's place";
  }
  const SRun run = RunHost({"info", module});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("\"" + module + "\": it is damaged: "), std::string::npos) << run.err;
}

// What ships is the module, its data folder and the host. A plug-in is a
// guest in its host's process: it shows the host its two entry points and
// nothing else, and takes nothing of the framework from the process, so that
// it never clashes with the host or another plug-in built on another version
// of the framework. Copied to another folder, module and host run from there
// and the module reads the data folder beside the copy.
TEST_F(CPluginModuleTest, ACopyRunsFromItsFolderWithItsDataAndShowsOnlyItsEntryPoints)
{
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(m_folder) / "Plug-ins elsewhere";
  const std::string module = CopyModule(folder);
  const std::string data = fs::path(kModulePath).stem().string() + " data";
  fs::copy(kHost, folder / fs::path(kHost).filename());
  const std::string host = (folder / fs::path(kHost).filename()).string();
  // A bank of the copy's own, so that reading the built module's data
  // folder instead would show.
  std::ofstream(folder / data / "Presets" / "factory.presets")
    << "<Presets><PresetCount>1</PresetCount><Preset0><progName>Copied</progName></Preset0></Presets>";

  for (const std::string& file : {module, host})
  {
    SCOPED_TRACE(file);
    SSharedObjectInfo info;
    ASSERT_TRUE(ReadSharedObjectInfo(file, info));
    for (const std::string& library : info.needed)
      EXPECT_EQ(library.find("tessel"), std::string::npos) << library;
    EXPECT_TRUE(info.runPaths.empty()) << info.runPaths.front();
    if (file != module)
      continue;
    std::sort(info.exported.begin(), info.exported.end());
    const std::vector<std::string> entries = {
      "TesselCreateProcessGroup",
      "_ZN6Tessel8Platform11HostLibrary13CProcessGroup18CreateProcessGroupEv", // CProcessGroup::CreateProcessGroup()
    };
    EXPECT_EQ(info.exported, entries);
    EXPECT_GT(info.imported.size(), 0u);
    for (const std::string& symbol : info.imported)
      EXPECT_EQ(symbol.find("Tessel"), std::string::npos) << symbol;
  }

  const SRun run = RunHost({"info", module}, host);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectLinesInOrder(TextLines(run.out), {"Plug-in", "  name (31): Quorvane's Stereo Phaser", "  controls: 10"});

  std::unique_ptr<CPluginHost> loaded = CPluginHost::Load(module);
  ASSERT_NE(loaded, nullptr);
  CHostedProcess* instance = loaded->CreateInstance(0);
  ASSERT_NE(instance, nullptr);
  ASSERT_TRUE(instance->SetSampleRate(48000));
  auto& internals = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess()).GetInternals();
  EXPECT_EQ(std::string(internals.GetConnections().GetDataPaths()->GetFactoryPresetsPath()),
            (folder / data / "Presets" / "factory.presets").string());
  ASSERT_EQ(internals.GetPresets().GetCount(), 1);
  EXPECT_STREQ(internals.GetPresets().GetAt(0).GetName(), "Copied");

  std::vector<float> left(64, 0.5f), right(64, -0.5f), outLeft(64), outRight(64);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  EXPECT_TRUE(instance->Render(inputs, outputs, 64));
}

namespace {

std::string ChunkText(const std::vector<uint8_t>& chunk)
{
  return std::string(chunk.begin() + Tessel::Platform::HostLibrary::kChunkHeaderSize, chunk.end());
}

std::vector<uint8_t> ChunkWithText(const std::vector<uint8_t>& chunk, const std::string& text)
{
  const std::size_t headerSize = Tessel::Platform::HostLibrary::kChunkHeaderSize;
  // Sized once and copied into: GCC 12 at -O2 misreads a vector's insert
  // after its header as writing out of bounds.
  std::vector<uint8_t> record(headerSize + text.size());
  std::copy(chunk.begin(), chunk.begin() + headerSize, record.begin());
  std::copy(text.begin(), text.end(), record.begin() + headerSize);
  Tessel::Platform::HostLibrary::SChunkHeader header;
  std::memcpy(&header, record.data(), sizeof(header));
  header.size = static_cast<int32_t>(record.size());
  std::memcpy(record.data(), &header, sizeof(header));
  return record;
}

// Runs the function on the thread of the instance's models and waits.
void OnModelThread(Tessel::SkinEngine::ISkinModel& model, std::function<void()> function)
{
  Tessel::Testing::CFunctionCommand command(std::move(function));
  ASSERT_TRUE(model.GetThreadInvoker()->InvokeAndWait(&command, false));
}

// The count of the instance model's "stages" collection, read or (when
// count is not negative) set on the models' thread.
int Stages(CRTASEffectProcess& process, int count = -1)
{
  Tessel::SkinEngine::ISkinModel* model = process.GetInternals().GetPluginModel().GetModel();
  int result = -1;
  if (model == nullptr)
    return result;
  OnModelThread(*model, [&] {
    auto* stages =
      Tessel::SkinEngine::FindObjectById<Tessel::DataModel::ICollection>(model->GetObjects(), "stages", false);
    if (stages == nullptr)
      return;
    if (count >= 0)
      stages->SetCount(count);
    result = stages->GetCount();
  });
  return result;
}

} // namespace

// Each instance of the loaded module reads the model files shipped beside
// it: its own instance model over the one shared model. The state chunk
// carries the instance model's state: saved, compared and restored with the
// rest; a chunk saved before the model files existed still loads and leaves
// the model as it is. Rendering allocates nothing and takes no lock while
// the models' proxies follow the plug-in.
TEST_F(CPluginModuleTest, InstancesLoadTheShippedModelsAndTheirChunksCarryTheModelsState)
{
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(kModulePath);
  ASSERT_NE(host, nullptr);
  CHostedProcess* first = host->CreateInstance(0);
  CHostedProcess* second = host->CreateInstance(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (CHostedProcess* instance : {first, second})
  {
    ASSERT_TRUE(instance->SetSampleRate(48000));
    ASSERT_TRUE(instance->ResetToDefaults());
  }
  auto& firstProcess = dynamic_cast<CRTASEffectProcess&>(first->GetProcess());
  auto& secondProcess = dynamic_cast<CRTASEffectProcess&>(second->GetProcess());
  auto& firstModel = firstProcess.GetInternals().GetPluginModel();
  auto& secondModel = secondProcess.GetInternals().GetPluginModel();
  ASSERT_NE(firstModel.GetModel(), nullptr) << "the instance model loaded";
  ASSERT_NE(secondModel.GetModel(), nullptr);
  EXPECT_NE(firstModel.GetModel(), secondModel.GetModel());
  ASSERT_NE(firstModel.GetSharedModel(), nullptr) << "the shared model loaded";
  EXPECT_EQ(firstModel.GetSharedModel(), secondModel.GetSharedModel());
  EXPECT_STREQ(firstModel.GetModel()->GetId(), "phaser");
  EXPECT_STREQ(firstModel.GetSharedModel()->GetId(), "shared");
  EXPECT_EQ(Stages(firstProcess), 4);

  // Saved with the rest of the state, under the model's id.
  std::vector<uint8_t> saved;
  ASSERT_TRUE(first->GetChunk(FourCharCode("qrvn"), saved));
  const std::string savedText = ChunkText(saved);
  EXPECT_NE(savedText.find("<model><phaser><state>"), std::string::npos) << savedText;
  EXPECT_NE(savedText.find("<name>stages.count</name><value>4</value>"), std::string::npos) << savedText;

  // A change of the model changes the state the chunk holds.
  EXPECT_EQ(Stages(firstProcess, 9), 9);
  bool equal = true;
  ASSERT_TRUE(first->CompareChunk(saved, equal));
  EXPECT_FALSE(equal);
  std::vector<uint8_t> changed;
  ASSERT_TRUE(first->GetChunk(FourCharCode("qrvn"), changed));
  ASSERT_TRUE(second->SetChunk(changed));
  EXPECT_EQ(Stages(secondProcess), 9);
  ASSERT_TRUE(second->CompareChunk(changed, equal));
  EXPECT_TRUE(equal);
  ASSERT_TRUE(second->SetChunk(saved));
  EXPECT_EQ(Stages(secondProcess), 4);

  // The same chunk as a plug-in without model files saved it.
  const std::size_t begin = savedText.find("<model>");
  const std::size_t end = savedText.find("</model>");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  std::string older = savedText;
  older.replace(begin, end + std::strlen("</model>") - begin, "<model/>");
  ASSERT_TRUE(second->SetChunk(ChunkWithText(changed, older)));
  EXPECT_EQ(Stages(secondProcess), 4) << "left as it was";
  ASSERT_TRUE(first->SetChunk(ChunkWithText(changed, older)));
  EXPECT_EQ(Stages(firstProcess), 9) << "left as it was";
  ASSERT_NE(firstModel.GetModel(), nullptr);

  const Tessel::Testing::SRenderCosts costs = Tessel::Testing::MeasureRenderCosts(*first, firstProcess);
  EXPECT_EQ(costs.allocations, 0u);
  EXPECT_EQ(costs.locks, 0u);
}
