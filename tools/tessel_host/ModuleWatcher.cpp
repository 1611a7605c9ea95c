#include "tools/tessel_host/ModuleWatcher.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/HostLibrary/Host/CModuleStep.h"
#include "tools/tessel_host/HostLimits.h"

using Tessel::Platform::HostLibrary::CModuleStep;

namespace ModuleWatcher {

namespace {

constexpr int kPassedSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile pid_t g_child = 0;
volatile sig_atomic_t g_passed = 0;

// Only kill, which is safe in a signal handler.
void PassOn(int signal)
{
  g_passed = signal;
  if (g_child > 0)
    kill(g_child, signal);
}

// The watcher's part: waits for the child, then ends as it ended.
[[noreturn]] void Watch(pid_t child, const sigset_t& before)
{
  g_child = child;
  struct sigaction passOn{};
  passOn.sa_handler = PassOn;
  sigemptyset(&passOn.sa_mask);
  for (int signal : kPassedSignals)
  {
    // A signal ignored by whoever started the process (nohup) stays so.
    struct sigaction previous{};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
      sigaction(signal, &passOn, nullptr);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR)
  {
  }
  // A run stopped by a signal passed on ends by it, whatever it was doing.
  const std::string outcome = g_passed != 0 ? std::string() : CModuleStep::Outcome(status);
  if (!outcome.empty())
  {
    std::fprintf(stderr, "tessel_host: %s\n", outcome.c_str());
    _exit(HostLimits::kExitFailure);
  }
  if (WIFEXITED(status))
    _exit(WEXITSTATUS(status));
  // Ended by the signal that ended the child, whose core (if any) is the
  // one to read: none of the watcher's.
  const int signal = WTERMSIG(status);
  const struct rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

} // namespace

void Start()
{
  static bool s_started = false;
  if (s_started)
    return;
  s_started = true;
  if (!CModuleStep::Watch())
    return;
  // Nothing buffered is written twice; a signal to stop that comes as the
  // process forks waits until the watcher passes it on.
  std::fflush(stdout);
  std::fflush(stderr);
  sigset_t passed;
  sigset_t before;
  sigemptyset(&passed);
  for (int signal : kPassedSignals)
    sigaddset(&passed, signal);
  sigprocmask(SIG_BLOCK, &passed, &before);
  const pid_t watcher = getpid();
  const pid_t child = fork();
  if (child < 0)
  {
    std::fprintf(stderr, "tessel_host: note: cannot watch the plug-in's load (%s): a module that fails as it "
                         "loads may end the host without a word\n",
                 std::strerror(errno));
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return;
  }
  if (child > 0)
    Watch(child, before);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (getppid() != watcher)
    raise(SIGTERM);
}

} // namespace ModuleWatcher
