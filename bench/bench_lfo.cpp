#include <benchmark/benchmark.h>

#include "audio/DSP/Algorithm/CLFO.h"

using Tessel::Audio::DSP::Algorithm::CLFO;
using Tessel::Audio::DSP::Algorithm::CLFOFrequencySettings;

// One block of per-sample LFO reads followed by the once-per-block wrap, as a
// filter sweeping its coefficient does.
static void BM_LFOBlockRead(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  CLFO lfo(4096);
  lfo.FillSine(-1.0f, 1.0f);
  lfo.SetFrequency(CLFOFrequencySettings{0.4, 0.25f}, 44100.0);
  for (auto _ : state)
  {
    float sum = 0.0f;
    for (int i = 0; i < frames; ++i)
      sum += lfo.GetNextValue();
    lfo.Wrap();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_LFOBlockRead)->Arg(64)->Arg(512);
