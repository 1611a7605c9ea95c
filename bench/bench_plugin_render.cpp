#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"

using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::ToControlValue;

namespace {

// The plug-in module of this build: $TESSEL_PLUGIN_MODULE, else the one built
// beside the benchmarks (<build>/rtas next to <build>/bench).
std::string ModulePath()
{
  if (const char* path = std::getenv("TESSEL_PLUGIN_MODULE"))
    return path;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path().parent_path() / "rtas" / "QuorvaneStereoPhaser.so").string();
}

// The module's per-user files go to a scratch folder, removed at exit.
class CScratchSettings
{
public:
  CScratchSettings()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "benchpluginXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
    {
      m_folder = pattern;
      setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
  }
  ~CScratchSettings()
  {
    std::error_code error;
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder, error);
  }

private:
  std::string m_folder;
};

// The parameters of bench_stereo_phaser (8 stages, feedback, a full LFO
// sweep) and, with ramps, the change each block makes to them: controls 2 to
// 10 are Gain, Dry, Wet, Feedback, Stages, Depth, Rate, Shape and Stereo.
struct SParam
{
  double value;
  double min;
  double max;
  double step; // per block, alternating in sign; 0: held
};
constexpr SParam kParams[] = {
  {-3, -20, 20, 0.05}, {50, 0, 100, 0.5}, {70, -100, 100, 0.5}, {40, -100, 100, 0.5}, {8, 0, 32, 0},
  {80, 0, 100, 0.5},   {0.5, 0, 20, 0.01}, {0, 0, 1, 0},        {100, 0, 100, 0.5},
};

// One stereo instance of the loaded plug-in at 44.1 kHz with its host
// buffers.
struct SPluginBlock
{
  explicit SPluginBlock(int frames)
    : frames(frames), host(CPluginHost::Load(ModulePath())),
      buffers(4, std::vector<float>(static_cast<std::size_t>(frames)))
  {
    if (host == nullptr || (instance = host->CreateInstance(0)) == nullptr || !instance->SetSampleRate(44100) ||
        !instance->ResetToDefaults() || instance->GetInputChannelCount() != 2 || instance->GetOutputChannelCount() != 2)
    {
      instance = nullptr;
      return;
    }
    for (int i = 0; i < frames; ++i)
    {
      buffers[0][static_cast<std::size_t>(i)] = (i % 64 < 32 ? 0.5f : -0.5f) + 0.01f * static_cast<float>(i % 7);
      buffers[1][static_cast<std::size_t>(i)] = -buffers[0][static_cast<std::size_t>(i)];
    }
    inputs[0] = buffers[0].data();
    inputs[1] = buffers[1].data();
    outputs[0] = buffers[2].data();
    outputs[1] = buffers[3].data();
    for (int k = 0; k < static_cast<int>(std::size(kParams)); ++k)
    {
      const SParam& p = kParams[k];
      values[k][0] = ToControlValue(p.value, p.min, p.max);
      values[k][1] = ToControlValue(p.value + p.step, p.min, p.max);
      instance->SetControlValue(k + 2, values[k][0]);
    }
    // The first blocks carry the ramps to these values and size the bypass
    // manager.
    Render(false, 0);
    Render(false, 1);
    instance->TakeAutomationEvents();
  }

  // One block as a host plays it: with ramps, every moving control set
  // (automation playback) before the render call.
  void Render(bool ramps, int64_t block)
  {
    if (ramps)
    {
      for (int k = 0; k < static_cast<int>(std::size(kParams)); ++k)
        instance->SetControlValue(k + 2, values[k][block % 2]);
    }
    instance->Render(inputs, outputs, frames);
  }

  void Count(benchmark::State& state) const
  {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["time/frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }

  int frames;
  CScratchSettings settings;
  std::unique_ptr<CPluginHost> host;
  CHostedProcess* instance = nullptr;
  std::vector<std::vector<float>> buffers;
  float* inputs[2] = {};
  float* outputs[2] = {};
  int32_t values[std::size(kParams)][2] = {};
};

} // namespace

// The whole plug-in from the host's render call to its output: MIDI
// collection, ramps from the host controls, the streams, the silence test,
// the bypass manager and the stereo phaser, output pacing. Arguments: frames
// per block, ramps (every parameter but Stages and Shape moving each block).
// "time/frame" is the cost of one stereo frame, next to BM_StereoPhaserBlock
// of bench_stereo_phaser for the bare filter.
static void BM_PluginRenderBlock(benchmark::State& state)
{
  SPluginBlock block(static_cast<int>(state.range(0)));
  if (block.instance == nullptr)
  {
    state.SkipWithError(("cannot load the plug-in " + ModulePath()).c_str());
    return;
  }
  const bool ramps = state.range(1) != 0;
  int64_t count = 0;
  for (auto _ : state)
  {
    block.Render(ramps, count++);
    benchmark::DoNotOptimize(block.outputs[1]);
    benchmark::ClobberMemory();
  }
  block.Count(state);
}
BENCHMARK(BM_PluginRenderBlock)
  ->ArgNames({"frames", "ramps"})
  ->Args({64, 0})
  ->Args({64, 1})
  ->Args({512, 0})
  ->Args({512, 1});
