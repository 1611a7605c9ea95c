#include "tools/tessel_host/CChildWatcher.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "tools/tessel_host/CHeldOutputs.h"
#include "tools/tessel_host/COutputChannel.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/StandardAction.h"
#include "tools/tessel_host/StandardOutput.h"
#include "tools/tessel_host/StopRelay.h"

using Tessel::Platform::HostLibrary::CStepWatch;

namespace {

constexpr int kPassedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP};

void Say(const std::string& line)
{
  std::fprintf(stderr, "tessel_host: %s\n", line.c_str());
}

} // namespace

sigset_t CChildWatcher::Signals()
{
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGCHLD);
  sigaddset(&signals, SIGCONT);
  for (int signal : kPassedSignals)
  {
    // A signal ignored by whoever started the process (nohup) stays so: a
    // blocked one would be taken all the same.
    struct sigaction previous{};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
      sigaddset(&signals, signal);
  }
  return signals;
}

CChildWatcher::CChildWatcher(pid_t child, std::string command, int signals, const std::atomic<int>& returned,
                             COutputChannel& channel)
  : m_child(child), m_command(std::move(command)), m_returned(returned), m_steps("tessel_host"), m_signals(signals),
    m_channel(channel)
{
}

void CChildWatcher::Run()
{
  for (;;)
  {
    const std::array<int, 2> steps = CStepWatch::GetDescriptors();
    struct pollfd events[] = {{m_signals, POLLIN, 0},
                              {steps[0], POLLIN, 0},
                              {steps[1], POLLIN, 0},
                              {m_channel.GetDescriptor(), POLLIN, 0}};
    poll(events, 4, MillisecondsToKill());
    m_steps.Serve();
    m_channel.Serve(m_held);
    TakeSignals();
    if (m_childStopped && !m_ended)
      StopWithChild();
    if (m_passed != 0 && !m_ended && std::chrono::steady_clock::now() >= m_killAt)
      Kill();
    if (m_ended)
      End();
  }
}

// How long the child may still take to end on the signal passed on; -1:
// none was.
int CChildWatcher::MillisecondsToKill() const
{
  if (m_passed == 0 || m_killed)
    return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_killAt - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

void CChildWatcher::TakeSignals()
{
  struct signalfd_siginfo taken;
  while (read(m_signals, &taken, sizeof(taken)) == static_cast<ssize_t>(sizeof(taken)))
  {
    const int signal = static_cast<int>(taken.ssi_signo);
    if (signal == SIGCHLD)
      TakeChildChange();
    else if (signal == SIGCONT)
      TakeContinue(taken);
    else if (signal == SIGTSTP)
      kill(m_child, signal);
    else
      TakeStop(signal, StopRelay::CountOf(taken, getppid()));
  }
}

// The watcher continued by anyone but its child (fg, kill %1, a SIGCONT to
// the host) continues the child. The child's own SIGCONT only says that it
// was continued (ModuleWatcher): it has woken the watcher, and passing it
// back would be heard again.
void CChildWatcher::TakeContinue(const struct signalfd_siginfo& taken)
{
  if (taken.ssi_code == SI_USER && static_cast<pid_t>(taken.ssi_pid) == m_child)
    return;
  kill(m_child, SIGCONT);
  m_childStopped = false;
}

// A stop heard twice, as the user's own signal and as a relay of it, is one:
// only a higher count is a further stop. A hang-up is one stop however many
// tell it: a closed terminal's SIGHUP to its foreground group and the
// shell's to its jobs both come, and a relay of either.
void CChildWatcher::TakeStop(int signal, int relayed)
{
  if (signal == SIGHUP && std::exchange(m_hungUp, true))
    return;
  const int before = std::max(m_ownStops, m_relayedStops);
  if (relayed > 0)
    m_relayedStops = std::max(m_relayedStops, relayed);
  else
    ++m_ownStops;
  const int stops = std::max(m_ownStops, m_relayedStops);
  if (stops > before)
    PassOn(signal, stops);
}

void CChildWatcher::PassOn(int signal, int stops)
{
  if (m_ended)
  {
    // Sent to the whole group as the child ended (a terminal's Ctrl-C):
    // the run ends by it all the same.
    if (m_passed == 0)
      m_passed = signal;
    return;
  }
  kill(m_child, signal);
  if (m_passed == 0)
  {
    m_passed = signal;
    m_killAt = std::chrono::steady_clock::now() + std::chrono::seconds(kGraceSeconds);
  }
  if (stops > 1)
    Kill();
}

void CChildWatcher::TakeChildChange()
{
  for (;;)
  {
    int status = 0;
    const pid_t changed = waitpid(m_child, &status, WNOHANG | WUNTRACED | WCONTINUED);
    if (changed < 0 && errno == EINTR)
      continue;
    if (changed != m_child)
      return;
    if (WIFSTOPPED(status) || WIFCONTINUED(status))
    {
      m_childStopped = WIFSTOPPED(status);
    }
    else if (WIFEXITED(status) || WIFSIGNALED(status))
    {
      m_ended = true;
      m_status = status;
      return;
    }
  }
}

// Stopped as the child is, the watcher is a stopped job to a shell. It goes
// on when it is continued (the child then too, TakeContinue) or when the
// child is, by whoever continued it (a debugger's SIGCONT to it alone),
// which the child tells it: a stopped watcher hears nothing else. A
// continue that came since the signals were taken is taken first (the
// whole group continued by a shell's fg).
void CChildWatcher::StopWithChild()
{
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGCONT))
    return;
  raise(SIGSTOP);
}

void CChildWatcher::Kill()
{
  if (m_killed)
    return;
  m_killed = true;
  kill(m_child, SIGKILL);
}

void CChildWatcher::End()
{
  // A signal sent with the child's end (to the whole group) is one passed;
  // what the child said of its files before it ended is heard.
  TakeSignals();
  m_channel.Serve(m_held);
  const std::string outcome = m_steps.Outcome(m_status);
  const bool ownEnd = WIFEXITED(m_status) && WEXITSTATUS(m_status) == m_returned.load();
  // The files are put in place only now that the run has ended well, its
  // finalisers and the process's exit too.
  if (ownEnd && WEXITSTATUS(m_status) == 0)
    _exit(m_held.PlaceAll() ? 0 : HostLimits::kExitFailure);
  const std::vector<std::string> unwritten = m_held.DiscardAll();
  if (m_passed != 0 && !ownEnd)
  {
    // A run stopped by a signal passed on ends by it, whatever it was doing.
    if (m_killed)
      Say(Naming() + " did not end on " + CStepWatch::SignalText(m_passed) + ": it was killed");
    EndBySignal(m_passed);
  }
  if (!outcome.empty())
  {
    Say(outcome);
    _exit(HostLimits::kExitFailure);
  }
  if (ownEnd)
    _exit(WEXITSTATUS(m_status));
  if (WIFSIGNALED(m_status) && WTERMSIG(m_status) == SIGPIPE && StandardOutput::ReaderGone())
    EndBySignal(SIGPIPE);
  Say(EndingLine() + (unwritten.empty() ? "" : "; " + CHeldOutputs::ListTargets(unwritten) +
                                                    (unwritten.size() == 1 ? " was" : " were") + " not written"));
  _exit(HostLimits::kExitFailure);
}

std::string CChildWatcher::Naming() const
{
  return m_command + ": the run with " + m_steps.GetModulesAtFault();
}

// How the child ended, though not in a step: the signal it took (also where
// a sanitizer's handler made it an exit) or its exit status, before its
// command was done or after (as its modules' finalisers and the process's
// exit ran).
std::string CChildWatcher::EndingLine() const
{
  const int signal = WIFSIGNALED(m_status) ? WTERMSIG(m_status) : m_steps.GetRecordedSignal();
  const std::string how =
    signal != 0 ? "ended by " + CStepWatch::SignalText(signal)
                : "ended with exit status " + std::to_string(WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1);
  const std::string when =
    m_returned.load() < 0 ? "before the command was done" : "as the process exited, after the command was done";
  return Naming() + " " + how + " " + when;
}

// Ended by the signal that ended the child, whose core (if any) is the one
// to read: none of the watcher's.
void CChildWatcher::EndBySignal(int signal)
{
  const struct rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  EndByStandardAction(signal);
}
