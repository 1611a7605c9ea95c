#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/HostLibrary/Host/CLoadedModule.h"
#include "platform/HostLibrary/Host/CModuleStep.h"
#include "platform/HostLibrary/Host/CStepWatch.h"
#include "platform/HostLibrary/Host/ModuleFile.h"

namespace {

using Tessel::Platform::HostLibrary::CLoadedModule;
using Tessel::Platform::HostLibrary::CModuleStep;
using Tessel::Platform::HostLibrary::CStepWatch;
namespace ModuleFile = Tessel::Platform::HostLibrary::ModuleFile;

// CPU time (user and system) of this process and of its children waited for.
double CpuSeconds()
{
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  struct rusage self = {};
  struct rusage children = {};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// A command's calls into the loader on a module, as the host makes them:
// the module loaded (the C library, loaded already, so that the loader's own
// work is next to nothing and what is timed is what is around it), its entry
// looked up, the module closed.
bool LoadLookUpAndClose()
{
  std::string problem;
  CLoadedModule module = ModuleFile::Open("libc.so.6", problem);
  const bool found = module.IsLoaded() && module.Find("getpid") != nullptr;
  module.Close();
  return found;
}

// The calls in a process not watched (registered first: a process once
// watched stays so).
void BM_ModuleStepsUnwatched(benchmark::State& state)
{
  for (auto _ : state)
  {
    const double start = CpuSeconds();
    if (!LoadLookUpAndClose())
    {
      state.SkipWithError("the C library's getpid was not found");
      break;
    }
    state.SetIterationTime(CpuSeconds() - start);
  }
}
BENCHMARK(BM_ModuleStepsUnwatched)->UseManualTime()->Unit(benchmark::kMicrosecond);


// What the watch adds to a command, each iteration timed by the CPU of the
// process and its children: the process forked (the benchmark's process, which
// links every library of the framework, is larger than the host's before it
// loads its first module, which maps 5 to 13 libraries: an upper bound), the
// child's steps recording themselves, taking the standard error and
// handing it back through the watcher, and the watcher serving it, waiting
// and reading the outcome; against the same calls in an unwatched process.
void BM_ModuleStepsWatched(benchmark::State& state)
{
  if (!CModuleStep::Watch())
  {
    state.SkipWithError("cannot watch");
    return;
  }
  for (auto _ : state)
  {
    const double start = CpuSeconds();
    const pid_t child = fork();
    if (child == 0)
      _exit(LoadLookUpAndClose() ? 0 : 1);
    CStepWatch watch;
    const int status = child > 0 ? watch.WaitFor(child) : -1;
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !watch.Outcome(status).empty())
    {
      state.SkipWithError("the watched child failed");
      break;
    }
    state.SetIterationTime(CpuSeconds() - start);
  }
}
BENCHMARK(BM_ModuleStepsWatched)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
