#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The command-line host and the plug-in module built beside the benchmarks
// (<build>/tools and <build>/rtas next to <build>/bench).
fs::path BuildFolder()
{
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path().parent_path();
}

// A scratch folder for the sounds and the plug-in's per-user files, removed
// at exit; it holds the chord the render command reads.
class CScratch
{
public:
  CScratch()
  {
    std::string pattern = (fs::temp_directory_path() / "benchhostXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    m_folder = pattern;
    setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
  }
  ~CScratch()
  {
    std::error_code error;
    if (!m_folder.empty())
      fs::remove_all(m_folder, error);
  }
  CScratch(const CScratch&) = delete;
  CScratch& operator=(const CScratch&) = delete;

  std::string File(const char* name) const { return (fs::path(m_folder) / name).string(); }

private:
  std::string m_folder;
};

const CScratch& Scratch()
{
  static const CScratch s_scratch;
  return s_scratch;
}

struct SRun
{
  bool ok = false;
  double cpuMs = 0;
  double wallMs = 0;
  double faults = 0;
};

// The host run once as a new process, its output dropped: the CPU time
// (user and system) and page faults of that process, and its wall time.
SRun RunHost(const std::vector<std::string>& arguments)
{
  const std::string host = (BuildFolder() / "tools" / "tessel_host").string();
  std::vector<char*> argv{const_cast<char*>(host.c_str())};
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  SRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  struct rusage usage = {};
  if (spawned != 0 || wait4(child, &status, 0, &usage) != child)
    return run;
  run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.faults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// A command of the host as a user starts it: each iteration a new process,
// timed by its CPU time (the iteration's time), with its wall time and page
// faults beside. What loads is the host, and for info and render the
// plug-in module with the libraries it brings.
void HostCommand(benchmark::State& state, const std::vector<std::string>& arguments)
{
  double wallTotal = 0, faultsTotal = 0;
  for (auto _ : state)
  {
    const SRun run = RunHost(arguments);
    if (!run.ok)
    {
      state.SkipWithError("the host's run failed");
      break;
    }
    state.SetIterationTime(run.cpuMs / 1e3);
    wallTotal += run.wallMs;
    faultsTotal += run.faults;
  }
  state.counters["wall_ms"] = benchmark::Counter(wallTotal, benchmark::Counter::kAvgIterations);
  state.counters["faults"] = benchmark::Counter(faultsTotal, benchmark::Counter::kAvgIterations);
}

std::string Module()
{
  return (BuildFolder() / "rtas" / "QuorvaneStereoPhaser.so").string();
}

void BM_HostHelp(benchmark::State& state)
{
  HostCommand(state, {"--help"});
}
BENCHMARK(BM_HostHelp)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HostGenerate(benchmark::State& state)
{
  HostCommand(state, {"generate", Scratch().File("generated.wav"), "--seconds", "0.1"});
}
BENCHMARK(BM_HostGenerate)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HostInfo(benchmark::State& state)
{
  HostCommand(state, {"info", Module()});
}
BENCHMARK(BM_HostInfo)->UseManualTime()->Unit(benchmark::kMillisecond);

// A second of a chord rendered: the start, and a render short enough that
// the start is most of it.
void BM_HostRender(benchmark::State& state)
{
  const std::string chord = Scratch().File("chord.wav");
  if (!RunHost({"generate", chord, "--seconds", "1"}).ok)
  {
    state.SkipWithError("the chord was not generated");
    return;
  }
  HostCommand(state, {"render", Module(), chord, Scratch().File("phased.wav")});
}
BENCHMARK(BM_HostRender)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
