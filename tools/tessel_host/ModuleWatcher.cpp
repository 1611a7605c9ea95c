#include "tools/tessel_host/ModuleWatcher.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "platform/HostLibrary/Host/CModuleStep.h"
#include "tools/tessel_host/CChildWatcher.h"
#include "tools/tessel_host/COutputChannel.h"
#include "tools/tessel_host/Outputs.h"
#include "tools/tessel_host/StandardOutput.h"

using Tessel::Platform::HostLibrary::CModuleStep;

namespace ModuleWatcher {

namespace {

std::string g_command;
bool g_watch = false;
bool g_started = false;
// The status the command ended with, in a page the child shares with its
// watcher; -1 until it has ended.
std::atomic<int>* g_returned = nullptr;

static_assert(std::atomic<int>::is_always_lock_free, "the status is shared between processes");

// The watcher, for the child's handler.
volatile sig_atomic_t g_watcher = 0;

// A watcher stopped with its child hears nothing but a SIGCONT: the child
// continued by another than the watcher (a debugger's SIGCONT to it alone)
// sends it one, so that the job goes on with it (CChildWatcher). Only calls
// safe in a signal handler.
void TellWatcherContinued(int)
{
  const int saved = errno;
  if (getppid() == static_cast<pid_t>(g_watcher))
    kill(static_cast<pid_t>(g_watcher), SIGCONT);
  errno = saved;
}

// Whether a debugger (or any tracer) follows this process: it would not see
// what a child does.
bool IsTraced()
{
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field)
  {
    if (field == "TracerPid:")
    {
      int tracer = 0;
      status >> tracer;
      return tracer != 0;
    }
  }
  return false;
}

std::atomic<int>* MakeReturned()
{
  void* page = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return page != MAP_FAILED ? new (page) std::atomic<int>(-1) : nullptr;
}

// The child's part, right after the fork: it dies with the watcher,
// whatever ends that (a watcher gone already has made it an orphan), tells
// it when it is continued, and takes the other signals as the process did
// before.
void BecomeChild(pid_t watcher, int signals, const sigset_t& before, const struct sigaction& childEnded)
{
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != watcher)
    raise(SIGKILL);
  close(signals);
  sigaction(SIGCHLD, &childEnded, nullptr);
  g_watcher = watcher;
  struct sigaction continued{};
  continued.sa_handler = TellWatcherContinued;
  continued.sa_flags = SA_RESTART;
  sigemptyset(&continued.sa_mask);
  sigaction(SIGCONT, &continued, nullptr);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void ReportUnwatched(int error)
{
  std::fprintf(stderr, "tessel_host: note: cannot watch the plug-in's load (%s): a module that fails as it "
                       "loads may end the host without a word\n",
               std::strerror(error));
}

} // namespace

void Prepare(const std::string& command, bool watch)
{
  g_command = command;
  g_watch = watch;
}

void Start()
{
  if (g_started || !g_watch)
    return;
  g_started = true;
  if (IsTraced())
    return;
  if (g_returned == nullptr)
    g_returned = MakeReturned();
  static COutputChannel s_outputs;
  if (g_returned == nullptr || !CModuleStep::Watch() || !s_outputs.Open())
    return;
  // Nothing buffered is written twice; a signal that comes as the process
  // forks waits for the watcher.
  std::fflush(stdout);
  std::fflush(stderr);
  const sigset_t taken = CChildWatcher::Signals();
  const int signals = signalfd(-1, &taken, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signals < 0)
  {
    ReportUnwatched(errno);
    return;
  }
  sigset_t before;
  sigprocmask(SIG_BLOCK, &taken, &before);
  // The watcher waits for its child whatever the host was started with.
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction childEnded{};
  sigaction(SIGCHLD, &standard, &childEnded);
  const pid_t watcher = getpid();
  const pid_t child = fork();
  if (child < 0)
  {
    ReportUnwatched(errno);
    close(signals);
    sigaction(SIGCHLD, &childEnded, nullptr);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  if (child > 0)
  {
    s_outputs.KeepWatcherEnd();
    CChildWatcher(child, g_command, signals, *g_returned, s_outputs).Run();
  }
  BecomeChild(watcher, signals, before, childEnded);
  s_outputs.KeepChildEnd();
  Outputs::HeldBy(s_outputs);
}

int Finish(int status)
{
  status = Outputs::Settle(StandardOutput::Close(status));
  if (g_returned != nullptr)
    g_returned->store(status);
  return status;
}

} // namespace ModuleWatcher
