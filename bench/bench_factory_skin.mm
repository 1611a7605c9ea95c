#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/CocoaBenchmarkMain.h"
#include "bench/FactorySkinEditorHost.h"

using namespace Tessel;

namespace {

using namespace Benchmarks::FactorySkinEditor;

// Opens the editor in the host's view as a host does (its factory skin
// built: pre-parse, publication, load), shows it and draws its first frame;
// adds the wall time of the opening and of the drawing, in milliseconds, to
// the two figures.
bool OpenUpToTheFirstFrame(Audio::Plugin::CAudioPluginSkinGUI& editor, double& openMs, double& drawMs)
{
  const auto start = std::chrono::steady_clock::now();
  if (!OpenAndShow(editor))
    return false;
  const auto opened = std::chrono::steady_clock::now();
  [EditorHost().window displayIfNeeded];
  const auto drawn = std::chrono::steady_clock::now();
  openMs += std::chrono::duration<double, std::milli>(opened - start).count();
  drawMs += std::chrono::duration<double, std::milli>(drawn - opened).count();
  return true;
}

// The opening's and the drawing's share of an opening, per iteration.
void ReportShares(benchmark::State& state, double openMs, double drawMs)
{
  state.counters["open_ms"] = benchmark::Counter(openMs, benchmark::Counter::kAvgIterations);
  state.counters["draw_ms"] = benchmark::Counter(drawMs, benchmark::Counter::kAvgIterations);
}

// The plug-in's editor opened over the plug-in core with the factory skin,
// up to its first frame on screen: the first opening of the process (run
// once, first: the pictures, fonts and parser are cold), then a reopening
// as when the user closes and opens the editor again (its views destroyed,
// the skin built anew).
void BM_FactorySkinFirstOpening(benchmark::State& state)
{
  Audio::Plugin::CAudioPluginSkinGUI* editor = ReadyEditor(state);
  if (editor == nullptr)
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  double openMs = 0, drawMs = 0;
  for (auto _ : state)
  {
    if (!OpenUpToTheFirstFrame(*editor, openMs, drawMs))
      state.SkipWithError("the factory skin did not load");
  }
  ReportShares(state, openMs, drawMs);
  editor->Close();
  [pool release];
}
BENCHMARK(BM_FactorySkinFirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FactorySkinReopening(benchmark::State& state)
{
  Audio::Plugin::CAudioPluginSkinGUI* editor = ReadyEditor(state);
  if (editor == nullptr)
    return;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  double openMs = 0, drawMs = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    if (!OpenUpToTheFirstFrame(*editor, openMs, drawMs))
      state.SkipWithError("the factory skin did not load");
    state.PauseTiming();
    editor->Close();
    state.ResumeTiming();
    [framePool release];
  }
  ReportShares(state, openMs, drawMs);
  [pool release];
}
BENCHMARK(BM_FactorySkinReopening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_factory_skin", argc, argv);
}
