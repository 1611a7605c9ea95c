#import <AppKit/AppKit.h>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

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

constexpr const char kChildFlag[] = "--first-opening-child";

double ProcessCpuMs()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's user and system CPU and its page faults so far.
struct SUsage
{
  double userMs = 0;
  double systemMs = 0;
  double faults = 0;
};

SUsage ProcessUsage()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return {ms(usage.ru_utime), ms(usage.ru_stime), static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

// The child's part: the first opening of its process (pictures, fonts and
// parser cold), up to the first frame, printed as "cpu_ms wall_ms open_ms
// draw_ms user_ms system_ms faults" (process CPU of every thread, wall,
// then the CPU split and the page faults, which on a virtual machine cost
// more than most of the work). 0 when it opened.
int RunFirstOpeningChild()
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  int result = 1;
  if (Audio::Plugin::CAudioPluginSkinGUI* editor = EditorHost().phaser->GetEditor(); editor != nullptr && EditorHost().hosted)
  {
    double openMs = 0, drawMs = 0;
    const SUsage before = ProcessUsage();
    const double cpuStart = ProcessCpuMs();
    if (OpenUpToTheFirstFrame(*editor, openMs, drawMs))
    {
      const double cpuMs = ProcessCpuMs() - cpuStart;
      const SUsage after = ProcessUsage();
      std::printf("%.3f %.3f %.3f %.3f %.3f %.3f %.0f\n", cpuMs, openMs + drawMs, openMs, drawMs,
                  after.userMs - before.userMs, after.systemMs - before.systemMs, after.faults - before.faults);
      result = 0;
    }
    editor->Close();
  }
  [pool release];
  std::fflush(stdout);
  // The process ends here: what the host and the instance hold goes with it.
  std::_Exit(result);
}

// One first opening in a new process running this program; false when the
// child failed.
bool FirstOpeningInAChild(double& cpuMs, double& wallMs, double& openMs, double& drawMs, SUsage& usage)
{
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error)
    return false;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  char* const arguments[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;)
  {
    if (n > 0)
      output.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  close(pipeEnds[0]);
  int status = 0;
  if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  // The child's output may hold other lines before its figures.
  const size_t last = output.find_last_of('\n', output.size() >= 2 ? output.size() - 2 : 0);
  const std::string figures = last == std::string::npos ? output : output.substr(last + 1);
  return std::sscanf(figures.c_str(), "%lf %lf %lf %lf %lf %lf %lf", &cpuMs, &wallMs, &openMs, &drawMs, &usage.userMs,
                     &usage.systemMs, &usage.faults) == 7;
}

// The plug-in's editor opened over the plug-in core with the factory skin,
// up to its first frame on screen, as the first opening of a process: each
// iteration runs this program again as a child that opens the editor once
// (its pictures, fonts and parser cold) and reports its process CPU time,
// the iteration's time, its wall time, that CPU split into user and system
// time, and its page faults. What is counted is the opening and the first
// frame only: the process's start, the plug-in's load (its model parsed)
// and the host's window come before.
void BM_FactorySkinFirstOpening(benchmark::State& state)
{
  double cpuTotal = 0, wallTotal = 0, openTotal = 0, drawTotal = 0;
  SUsage usageTotal;
  for (auto _ : state)
  {
    double cpuMs = 0, wallMs = 0, openMs = 0, drawMs = 0;
    SUsage usage;
    if (!FirstOpeningInAChild(cpuMs, wallMs, openMs, drawMs, usage))
    {
      state.SkipWithError("the child did not open the factory skin");
      break;
    }
    state.SetIterationTime(cpuMs / 1e3);
    cpuTotal += cpuMs;
    wallTotal += wallMs;
    openTotal += openMs;
    drawTotal += drawMs;
    usageTotal.userMs += usage.userMs;
    usageTotal.systemMs += usage.systemMs;
    usageTotal.faults += usage.faults;
  }
  const auto average = [](double ms) { return benchmark::Counter(ms, benchmark::Counter::kAvgIterations); };
  state.counters["cpu_ms"] = average(cpuTotal);
  state.counters["wall_ms"] = average(wallTotal);
  state.counters["open_ms"] = average(openTotal);
  state.counters["draw_ms"] = average(drawTotal);
  state.counters["user_ms"] = average(usageTotal.userMs);
  state.counters["system_ms"] = average(usageTotal.systemMs);
  state.counters["faults"] = average(usageTotal.faults);
}
BENCHMARK(BM_FactorySkinFirstOpening)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The editor closed and opened again in the same process, as when the user
// closes and opens it: its views destroyed, the skin built anew. The first
// opening of the process is made before, untimed.
void BM_FactorySkinReopening(benchmark::State& state)
{
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  Audio::Plugin::CAudioPluginSkinGUI* editor = ReadyEditor(state);
  if (editor == nullptr)
  {
    [pool release];
    return;
  }
  double openMs = 0, drawMs = 0;
  if (!OpenUpToTheFirstFrame(*editor, openMs, drawMs))
    state.SkipWithError("the factory skin did not load");
  editor->Close();
  openMs = drawMs = 0;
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
BENCHMARK(BM_FactorySkinReopening)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && std::strcmp(argv[1], kChildFlag) == 0)
  {
    if (!Platform::Cocoa::ApplicationLoad())
      return 1;
    return RunFirstOpeningChild();
  }
  return Benchmarks::RunWithApplication("bench_factory_skin", argc, argv);
}
