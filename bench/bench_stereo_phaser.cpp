#include <benchmark/benchmark.h>

#include <vector>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreams.h"
#include "audio/DSP/CFilterBypassManager.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/DSP/TStereoModulationFilter.h"
#include "audio/PluginsFilters/CStereoPhaser.h"

using namespace Tessel::Audio::DSP;
using PluginsFilters::CPhaser;
using PluginsFilters::CStereoPhaser;

namespace {

constexpr int kCount = CPhaser::kParamCount;

// A stereo block at 44.1 kHz with feedback and a full LFO sweep; one order
// of variations, or two with every parameter ramping ("Stereo" included), as
// the host adaptor sends them. F is the stereo filter: the phaser, or the
// template it derives from (each channel after the other).
template <class F>
struct TStereoBlock
{
  TStereoBlock(int frames, int stages, bool ramps)
    : frames(frames),
      left(static_cast<std::size_t>(frames)),
      right(static_cast<std::size_t>(frames)),
      output{std::vector<float>(static_cast<std::size_t>(frames)), std::vector<float>(static_cast<std::size_t>(frames))},
      variations(ramps ? 2 : 1, kCount)
  {
    for (int i = 0; i < frames; ++i)
    {
      left[static_cast<std::size_t>(i)] = (i % 64 < 32 ? 0.5f : -0.5f) + 0.01f * static_cast<float>(i % 7);
      right[static_cast<std::size_t>(i)] = -left[static_cast<std::size_t>(i)];
    }
    const float values[kCount] = {-3.f, 50.f, 70.f, 40.f, static_cast<float>(stages), 80.f, 0.5f, 0.f, 100.f};
    const float increments[kCount] = {1e-4f, 1e-3f, -1e-3f, 1e-3f, 0.f, -1e-3f, 1e-4f, 0.f, -1e-3f};
    variations.SetOrder(0, CParamsValues(kCount, values));
    if (ramps)
      variations.SetOrder(1, CParamsValues(kCount, increments));
    Bind(inputStreams, left.data(), right.data());
    Bind(outputStreams, output[0].data(), output[1].data());
    phaser.Initialize(44100.0, nullptr, true);
  }

  void Bind(CAudioStream* streams, float* first, float* second) const
  {
    streams[0].buffer = first;
    streams[0].length = frames;
    streams[1].buffer = second;
    streams[1].length = frames;
  }

  void Count(benchmark::State& state) const
  {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["time/frame"] = benchmark::Counter(
      static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }

  int frames;
  std::vector<float> left;
  std::vector<float> right;
  std::vector<float> output[2];
  CAudioStream* inputStreams = new CAudioStream[2];
  CAudioStream* outputStreams = new CAudioStream[2];
  CAudioStreams input{2, inputStreams, true};
  CAudioStreams outputs{2, outputStreams, true};
  CParamsVariations variations;
  F phaser;
};

using SStereoBlock = TStereoBlock<CStereoPhaser>;

template <class F>
void RunStereoBlocks(benchmark::State& state)
{
  TStereoBlock<F> block(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  for (auto _ : state)
  {
    block.phaser.Process(block.input, block.outputs, block.frames, &block.variations);
    benchmark::DoNotOptimize(block.output[1].data());
    benchmark::ClobberMemory();
  }
  block.Count(state);
}

} // namespace

// The stereo filter alone. Arguments: frames per block, stages, ramps.
// "time/frame" is the cost of one stereo frame (two samples); the channels
// run in one loop.
static void BM_StereoPhaserBlock(benchmark::State& state) { RunStereoBlocks<CStereoPhaser>(state); }
BENCHMARK(BM_StereoPhaserBlock)
  ->ArgNames({"frames", "stages", "ramps"})
  ->ArgsProduct({{512}, {4, 8, 16, 32}, {0, 1}})
  ->Args({64, 8, 0})
  ->Args({64, 8, 1});

// The same blocks one channel after the other, as for any pair of mono
// filters: what the pair loop saves.
static void BM_StereoPhaserChannelByChannel(benchmark::State& state)
{
  RunStereoBlocks<TStereoModulationFilter<CPhaser>>(state);
}
BENCHMARK(BM_StereoPhaserChannelByChannel)
  ->ArgNames({"frames", "stages", "ramps"})
  ->ArgsProduct({{512}, {8, 32}, {0, 1}});

// The stereo filter (8 stages) behind the bypass manager with the plug-in's
// 10 ms ramp, the parameters ramping. Modes: 0 active (no fade), 1 a fade in
// every block (the bypass toggled before each block: full fades at 512
// frames, reversals mid-fade at 64), 2 bypassed (the filter on its internal
// buffers, the input copied through).
static void BM_StereoPhaserBypassManager(benchmark::State& state)
{
  SStereoBlock block(static_cast<int>(state.range(0)), 8, true);
  const int mode = static_cast<int>(state.range(1));
  CFilterBypassManager manager;
  manager.SetSampleRate(44100.0);
  manager.SetRampTime(10.0f);
  manager.SetBypass(mode == 2);
  manager.SetSampleRate(44100.0);
  bool bypass = false;
  for (auto _ : state)
  {
    if (mode == 1)
    {
      bypass = !bypass;
      manager.SetBypass(bypass);
    }
    manager.Process(block.phaser, block.input, block.outputs, block.frames, &block.variations);
    benchmark::DoNotOptimize(block.output[1].data());
    benchmark::ClobberMemory();
  }
  block.Count(state);
}
BENCHMARK(BM_StereoPhaserBypassManager)
  ->ArgNames({"frames", "mode"})
  ->Args({64, 0})
  ->Args({64, 1})
  ->Args({64, 2})
  ->Args({512, 0})
  ->Args({512, 1})
  ->Args({512, 2});
