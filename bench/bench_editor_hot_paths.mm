#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "bench/CocoaBenchmarkMain.h"
#include "bench/FactorySkinEditorHost.h"
#include "bench/PostedPointer.h"
#include "bench/ServerPointer.h"
#include "foundation/System/CPollClock.h"
#include "tests/platform/cocoa/CXPointer.h"

using namespace Tessel;

namespace {

using namespace Benchmarks::FactorySkinEditor;
using Benchmarks::InWindow;
using Benchmarks::PostMoveAndHandle;
using Benchmarks::DrawUntilDone;
using Benchmarks::HandleMoveTo;

double ProcessCpuMs()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The editor open with its factory skin and its first frame drawn, for the
// life of a benchmark; closed again at its end. When it cannot open, the
// benchmark is skipped (its loop never runs).
class COpenEditor
{
public:
  explicit COpenEditor(benchmark::State& state) : m_editor(ReadyEditor(state))
  {
    if (m_editor == nullptr)
      return;
    if (!OpenAndShow(*m_editor) || !DrawUntilDone(EditorHost().window))
    {
      state.SkipWithError("the factory skin did not load");
      m_editor->Close();
      m_editor = nullptr;
    }
  }
  ~COpenEditor()
  {
    if (m_editor != nullptr)
      m_editor->Close();
  }
  COpenEditor(const COpenEditor&) = delete;
  COpenEditor& operator=(const COpenEditor&) = delete;

private:
  Audio::Plugin::CAudioPluginSkinGUI* m_editor;
};

// The whole open editor invalidated and drawn again into the window.
void BM_EditorRedraw(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const COpenEditor open(state);
  NSWindow* window = EditorHost().window;
  NSView* view = reinterpret_cast<NSView*>(EditorHost().host.GetNativeView());
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    [view setNeedsDisplay:YES];
    if (!DrawUntilDone(window))
      state.SkipWithError("the window kept asking to be drawn");
    [framePool release];
  }
  [pool release];
}
BENCHMARK(BM_EditorRedraw)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The pointer moving over the open editor, its events queued and handed to
// the application by its run loop (which also fires the timers they start,
// as between real events), and through it to the window: in turn to the
// middle of the Feedback knob (which then shows its hover picture) and to a
// bare spot of the background (the knob drawn plain again), each event with the
// redraw it asks for. "redraws" is the share of events that asked for one.
void BM_EditorMouseMove(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const COpenEditor open(state);
  NSWindow* window = EditorHost().window;
  NSView* view = reinterpret_cast<NSView*>(EditorHost().host.GetNativeView());
  const NSPoint points[2] = {InWindow(view, 120, 144), InWindow(view, 12, 300)};
  int next = 0;
  double redraws = 0;
  for (auto _ : state)
  {
    NSAutoreleasePool* framePool = [[NSAutoreleasePool alloc] init];
    if (PostMoveAndHandle(window, points[next]))
      redraws += 1;
    next = 1 - next;
    if (!DrawUntilDone(window))
      state.SkipWithError("the window kept asking to be drawn");
    [framePool release];
  }
  state.counters["redraws"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
  [pool release];
}
BENCHMARK(BM_EditorMouseMove)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Voluntary context switches of the process's main (GUI) thread and of all
// its threads: each is a sleep that a wake-up ended.
void CountWakeUps(long& gui, long& process)
{
  const auto read = [](const std::filesystem::path& status) {
    long count = 0;
    char line[256];
    if (std::FILE* file = std::fopen(status.c_str(), "r"))
    {
      while (std::fgets(line, sizeof line, file) != nullptr)
        if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &count) == 1)
          break;
      std::fclose(file);
    }
    return count;
  };
  gui = process = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error))
  {
    const long count = read(task.path() / "status");
    process += count;
    if (task.path().filename() == std::to_string(getpid()))
      gui = count;
  }
}

// The real pointer moved by the X server (XTEST), as a hand moves it, over
// the editor's window: with hover 0 between two bare spots of the
// background (nothing to redraw), with hover 1 between a bare spot and the
// middle of the Feedback knob (its hover picture drawn and taken back).
// Process CPU per move, every thread, the faking client's round trip
// included.
void BM_EditorPointerMoveThroughTheXServer(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const COpenEditor open(state);
  Platform::Cocoa::Testing::CXPointer pointer{Platform::Cocoa::Testing::CXPointer::SOutsideTests{}};
  if (!pointer.IsAvailable())
    state.SkipWithError("no XTEST");
  NSWindow* window = EditorHost().window;
  NSView* view = reinterpret_cast<NSView*>(EditorHost().host.GetNativeView());
  const bool hover = state.range(0) != 0;
  const NSPoint points[2] = {InWindow(view, 12.5, 300.5),
                             hover ? InWindow(view, 120.5, 144.5) : InWindow(view, 20.5, 306.5)};
  // The first moves into the window set what the next ones find.
  for (int i = 0; i < 4 && pointer.IsAvailable(); ++i)
  {
    pointer.MoveTo(window, points[i % 2].x, points[i % 2].y);
    HandleMoveTo(window, points[i % 2]);
  }
  int next = 0;
  for (auto _ : state)
  {
    pointer.MoveTo(window, points[next].x, points[next].y);
    if (!HandleMoveTo(window, points[next]))
    {
      state.SkipWithError("a move did not arrive");
      break;
    }
    next = 1 - next;
  }
  [pool release];
}
BENCHMARK(BM_EditorPointerMoveThroughTheXServer)
  ->ArgName("hover")
  ->Arg(0)
  ->Arg(1)
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMicrosecond);

// The open editor left alone for a second of wall time while the run loop
// hands the application its events, timers and redraws, as between the
// user's gestures. cpu_ms_per_s: the CPU time of the whole process in that
// second; gui_wakeups_per_s and process_wakeups_per_s: the wake-ups of the
// GUI thread (the second's own end among them) and of every thread.
void BM_EditorIdleSecond(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const COpenEditor open(state);
  // What the opening left to do (first ticks, late draws) settles first.
  [[NSRunLoop currentRunLoop] runUntilDate:[NSDate dateWithTimeIntervalSinceNow:0.5]];
  double cpuMs = 0, wallS = 0;
  long guiWakeUps = 0, processWakeUps = 0;
  for (auto _ : state)
  {
    long guiBefore = 0, processBefore = 0;
    CountWakeUps(guiBefore, processBefore);
    const double cpuStart = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    NSDate* end = [NSDate dateWithTimeIntervalSinceNow:1.0];
    while ([end timeIntervalSinceNow] > 0)
    {
      NSAutoreleasePool* passPool = [[NSAutoreleasePool alloc] init];
      if (NSEvent* event = [NSApp nextEventMatchingMask:NSAnyEventMask
                                              untilDate:end
                                                 inMode:NSDefaultRunLoopMode
                                                dequeue:YES])
        [NSApp sendEvent:event];
      [passPool release];
    }
    cpuMs += ProcessCpuMs() - cpuStart;
    wallS += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long guiAfter = 0, processAfter = 0;
    CountWakeUps(guiAfter, processAfter);
    guiWakeUps += guiAfter - guiBefore;
    processWakeUps += processAfter - processBefore;
  }
  if (wallS > 0)
  {
    state.counters["cpu_ms_per_s"] = cpuMs / wallS;
    state.counters["gui_wakeups_per_s"] = static_cast<double>(guiWakeUps) / wallS;
    state.counters["process_wakeups_per_s"] = static_cast<double>(processWakeUps) / wallS;
  }
  [pool release];
}
// One second per run keeps the test command's brief run short.
BENCHMARK(BM_EditorIdleSecond)
  ->Iterations(1)
  ->UseRealTime()
  ->MeasureProcessCPUTime()
  ->Unit(benchmark::kMillisecond);

// The open editor's idle poll: the process's poll clock asking every
// published value (the plug-in's and the skin's proxies, the posting queues)
// whether it has something to show, as it does when a tick is due, before
// it sleeps.
void BM_EditorPollOfAllPublishedValues(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  const COpenEditor open(state);
  System::CPollClock::CClaim claim;
  System::CPollClock* clock = claim.Acquire();
  if (clock == nullptr || !clock->IsRunning())
    state.SkipWithError("no poll clock");
  // What the opening published is shown first.
  [[NSRunLoop currentRunLoop] runUntilDate:[NSDate dateWithTimeIntervalSinceNow:0.3]];
  bool idle = true;
  for (auto _ : state)
  {
    idle = clock->IsIdle() && idle;
    benchmark::DoNotOptimize(idle);
  }
  if (!idle)
    state.SkipWithError("a published value kept changing while idle");
  [pool release];
}
BENCHMARK(BM_EditorPollOfAllPublishedValues)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  return Benchmarks::RunWithApplication("bench_editor_hot_paths", argc, argv);
}
