// A parameter multi link with many sources: connected as a model's link
// phase connects it (enabled, every source, then the target) and one source
// changed; then, timed apart, destroyed.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"

using Tessel::DataModel::Objects::CCaptureParam;
using Tessel::DataModel::Objects::CMultipleCaptureParamLink;

namespace {

std::vector<std::unique_ptr<CCaptureParam>> MakeParams(int count)
{
  std::vector<std::unique_ptr<CCaptureParam>> params;
  params.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
  {
    params.push_back(std::make_unique<CCaptureParam>());
    params.back()->GetParamInfo().SetMax(static_cast<float>(count));
    params.back()->SetValue(static_cast<float>(i % 100));
  }
  return params;
}

// state.range(0) distinct sources, or one source listed that many times;
// times the connection and the change, or the destruction.
void ConnectChangeAndDestroy(benchmark::State& state, bool sameSource, bool timeDestruction)
{
  const int count = static_cast<int>(state.range(0));
  const auto sources = MakeParams(sameSource ? 1 : count);
  CCaptureParam target;
  target.GetParamInfo().SetMax(static_cast<float>(count));
  for (auto _ : state)
  {
    if (timeDestruction)
      state.PauseTiming();
    auto link = std::make_unique<CMultipleCaptureParamLink>();
    link->SetCombineFunction(&CMultipleCaptureParamLink::CombineMean);
    link->SetEnabled(true);
    for (int i = 0; i < count; ++i)
      link->AddSource(sources[sameSource ? 0 : static_cast<std::size_t>(i)].get());
    link->AddTarget(&target);
    sources[0]->SetValue(sources[0]->GetValue() + 1.0f);
    if (timeDestruction)
      state.ResumeTiming();
    else
      state.PauseTiming();
    link.reset();
    if (!timeDestruction)
      state.ResumeTiming();
    benchmark::DoNotOptimize(target.GetValue());
  }
}

void BM_MultiLinkDistinctSources(benchmark::State& state) { ConnectChangeAndDestroy(state, false, false); }
void BM_MultiLinkOneSourceListedOften(benchmark::State& state) { ConnectChangeAndDestroy(state, true, false); }
void BM_MultiLinkDestroyDistinctSources(benchmark::State& state) { ConnectChangeAndDestroy(state, false, true); }

} // namespace

BENCHMARK(BM_MultiLinkDistinctSources)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiLinkOneSourceListedOften)->Arg(1000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiLinkDestroyDistinctSources)->Arg(32000)->Unit(benchmark::kMillisecond);
