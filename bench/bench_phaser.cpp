#include <benchmark/benchmark.h>

#include <vector>

#include "audio/DSP/CAudioStream.h"
#include "audio/DSP/CAudioStreamToStreams.h"
#include "audio/DSP/CParamsVariations.h"
#include "audio/PluginsFilters/CPhaser.h"

using namespace Tessel::Audio::DSP;
using PluginsFilters::CPhaser;

// One mono block of 512 frames through the phaser at 44.1 kHz, feedback and
// a full LFO sweep on. Arguments: the stage count and whether every parameter
// ramps across the block (the coefficients are then recomputed per sample).
// "time/sample" is the cost of one sample.
static void BM_PhaserBlock(benchmark::State& state)
{
  constexpr int kFrames = 512;
  const float stages = static_cast<float>(state.range(0));
  const bool ramps = state.range(1) != 0;

  CPhaser phaser;
  phaser.Initialize(44100.0, nullptr, true);
  const float values[CPhaser::kParamCount] = {-3.f, 50.f, 70.f, 40.f, stages, 80.f, 0.5f, 0.f, 0.f};
  const float increments[CPhaser::kParamCount] = {1e-4f, 1e-3f, -1e-3f, 1e-3f, 0.f, -1e-3f, 1e-4f, 0.f, 1e-3f};
  CParamsVariations variations(ramps ? 2 : 1, CPhaser::kParamCount);
  variations.SetOrder(0, CParamsValues(CPhaser::kParamCount, values));
  if (ramps)
    variations.SetOrder(1, CParamsValues(CPhaser::kParamCount, increments));

  std::vector<float> input(kFrames);
  for (int i = 0; i < kFrames; ++i)
    input[static_cast<size_t>(i)] = (i % 64 < 32 ? 0.5f : -0.5f) + 0.01f * static_cast<float>(i % 7);
  std::vector<float> output(kFrames);
  CAudioStream in(input.data(), kFrames);
  CAudioStream out(output.data(), kFrames);
  CAudioStreamToStreams ins(&in, false);
  CAudioStreamToStreams outs(&out, false);

  for (auto _ : state)
  {
    phaser.Process(ins, outs, kFrames, &variations);
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.counters["time/sample"] = benchmark::Counter(
    static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhaserBlock)->ArgNames({"stages", "ramps"})->ArgsProduct({{4, 8, 16, 32}, {0, 1}});
