#include "tests/support/CTerminalJob.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/PollUntil.h"
#include "tests/support/ProcessFiles.h"

extern char** environ;

namespace Tessel::Testing {

namespace {

// The signals a shell ignores (its job gets them back).
constexpr int kShellIgnores[] = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU};
// The signals the shell reads from a descriptor (its job gets them back):
// its job's changes; the test program's end, sent as the shell's death
// signal; the terminal's hang-up, which the system sends the session's
// leader as the test program's side closes, and which must not end the
// shell before it has ended its job.
constexpr int kTestProgramEnded = SIGTERM;
constexpr int kShellReads[] = {SIGCHLD, kTestProgramEnded, SIGHUP};

// Whether every byte was written; false on an error, EPIPE among them once
// the reader has gone.
bool WriteAll(int descriptor, const void* data, std::size_t size)
{
  const char* at = static_cast<const char*>(data);
  while (size > 0)
  {
    const ssize_t n = write(descriptor, at, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A command to the shell, which ends as soon as its job has ended, at any
// moment between the test's decision to write and the write: a pipe with no
// reader then answers with SIGPIPE, which would end the test program. The
// signal is held back in this thread for the write and taken if the write
// raised it; false then, the shell (and so its job) having ended.
bool WriteToShell(int commands, char command)
{
  sigset_t brokenPipe;
  sigset_t previous;
  sigemptyset(&brokenPipe);
  sigaddset(&brokenPipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
  const bool written = WriteAll(commands, &command, 1);
  if (!written && errno == EPIPE)
  {
    const timespec now{0, 0};
    while (sigtimedwait(&brokenPipe, nullptr, &now) < 0 && errno == EINTR)
    {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return written;
}

// What the shell needs once forked: nothing is allocated after the fork.
struct SShellSetUp
{
  pid_t testProgram;
  const char* terminal;
  char* const* argv;
  char* const* envp;
  int error;
  int reports;
  int commands;
};

// The shell keeps of the test program's descriptors those its job is to
// inherit (not closed on exec) and its own. Any other, held here, would
// outlive the test program while the shell ends its job: the end of a pipe
// whose other side waits for it (the shell's own commands, another job's,
// a display's life), the terminal's other side. The standard ones are the
// test program's output, which a reader (CTest) follows to its end: the
// shell's are /dev/null, the job gets its own. Only calls safe after a fork.
void LeaveTheTestProgramsDescriptors(const SShellSetUp& setUp)
{
  const int folder = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    _exit(126);
  alignas(dirent64) char entries[4096];
  ssize_t size = 0;
  while ((size = getdents64(folder, entries, sizeof(entries))) > 0)
  {
    for (ssize_t at = 0; at < size;)
    {
      const dirent64* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      int descriptor = 0;
      const char* digit = entry->d_name;
      for (; *digit >= '0' && *digit <= '9'; ++digit)
        descriptor = descriptor * 10 + (*digit - '0');
      const int flags = fcntl(descriptor, F_GETFD);
      if (*digit == '\0' && digit != entry->d_name && descriptor > STDERR_FILENO && descriptor != folder &&
          descriptor != setUp.error && descriptor != setUp.reports && descriptor != setUp.commands && flags >= 0 &&
          (flags & FD_CLOEXEC) != 0)
        close(descriptor);
    }
  }
  close(folder);
  const int nothing = open("/dev/null", O_RDWR);
  if (nothing < 0)
    _exit(126);
  for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    dup2(nothing, standard);
  if (nothing > STDERR_FILENO)
    close(nothing);
}

// The job's part: a group of its own, the terminal's foreground once the
// shell gave it, the signals as a program expects them. Only calls safe
// after a fork, then the exec.
[[noreturn]] void BecomeJob(const SShellSetUp& setUp, int terminal, int go, const sigset_t& mask)
{
  setpgid(0, 0);
  char given = 0;
  while (read(go, &given, 1) < 0 && errno == EINTR)
  {
  }
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  for (int signal : kShellIgnores)
    sigaction(signal, &standard, nullptr);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  dup2(terminal, STDIN_FILENO);
  dup2(terminal, STDOUT_FILENO);
  dup2(setUp.error, STDERR_FILENO);
  execve(setUp.argv[0], setUp.argv, setUp.envp);
  _exit(127);
}

// Tells the test what became of the job; true once it ended.
bool ReportChanges(pid_t job, int terminal, int reports)
{
  int status = 0;
  pid_t changed;
  while ((changed = waitpid(job, &status, WNOHANG | WUNTRACED)) == job)
  {
    if (WIFSTOPPED(status))
    {
      // As a shell does: the terminal is its own again.
      tcsetpgrp(terminal, getpgrp());
      WriteAll(reports, "s", 1);
      continue;
    }
    char ended[1 + sizeof(int)] = {'e'};
    std::memcpy(ended + 1, &status, sizeof(int));
    WriteAll(reports, ended, sizeof(ended));
    return true;
  }
  return changed < 0 && errno == ECHILD;
}

// The shell: the session's leader, the terminal its controlling one; starts
// the job in the foreground and reports its changes, and obeys the test's
// commands. It kills its job and ends as soon as the test program has
// ended, whatever ended it (SIGKILL, a crash): at the death signal, which
// the system sends as the thread that forked the shell ends (a test's
// thread, which outlives its jobs), or at the end of the commands, which
// only the test program writes. Only calls safe after a fork.
[[noreturn]] void RunShell(const SShellSetUp& setUp)
{
  sigset_t readSignals;
  sigset_t mask;
  sigemptyset(&readSignals);
  for (int signal : kShellReads)
    sigaddset(&readSignals, signal);
  sigprocmask(SIG_BLOCK, &readSignals, &mask);
  prctl(PR_SET_PDEATHSIG, kTestProgramEnded);
  // The test program ended before the death signal was set: the shell is
  // another's child already, and starts nothing.
  if (getppid() != setUp.testProgram)
    _exit(0);
  LeaveTheTestProgramsDescriptors(setUp);
  setsid();
  const int terminal = open(setUp.terminal, O_RDWR | O_CLOEXEC);
  if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0)
    _exit(126);
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  for (int signal : kShellIgnores)
    sigaction(signal, &ignore, nullptr);
  const int signals = signalfd(-1, &readSignals, SFD_CLOEXEC);
  int go[2];
  if (signals < 0 || pipe2(go, O_CLOEXEC) != 0)
    _exit(126);
  const pid_t job = fork();
  if (job == 0)
    BecomeJob(setUp, terminal, go[0], mask);
  setpgid(job, job);
  tcsetpgrp(terminal, job);
  WriteAll(go[1], "g", 1);
  WriteAll(setUp.reports, &job, sizeof(job));
  for (;;)
  {
    struct pollfd events[] = {{signals, POLLIN, 0}, {setUp.commands, POLLIN, 0}};
    if (poll(events, 2, -1) < 0)
      continue;
    signalfd_siginfo taken{};
    while ((events[0].revents & POLLIN) != 0 && read(signals, &taken, sizeof(taken)) < 0 && errno == EINTR)
    {
    }
    if (ReportChanges(job, terminal, setUp.reports))
      _exit(0);
    char command = 0;
    if (taken.ssi_signo == static_cast<unsigned>(kTestProgramEnded) ||
        ((events[1].revents & (POLLIN | POLLHUP)) != 0 && read(setUp.commands, &command, 1) <= 0))
    {
      kill(-job, SIGKILL);
      _exit(0);
    }
    if (command == 'f')
    {
      tcsetpgrp(terminal, job);
      kill(-job, SIGCONT);
    }
    else if (command == 'h')
    {
      // The leader gives the terminal up: the system sends its foreground
      // group SIGHUP and SIGCONT.
      ioctl(terminal, TIOCNOTTY);
      WriteAll(setUp.reports, "h", 1);
    }
  }
}

// Whether the process reads the signal from a descriptor (signalfd), which
// shows the signals it takes as a mask.
bool ReadsFromDescriptor(const std::filesystem::path& process, int signal)
{
  std::error_code error;
  for (const std::filesystem::directory_entry& descriptor :
       std::filesystem::directory_iterator(process / "fdinfo", error))
    if (HasSignal(ReadProcessFile(descriptor.path()), "sigmask", signal))
      return true;
  return false;
}

// Whether a process of the group has the signal pending and will take it:
// it does not hold it back, or holds it back to read it from a descriptor.
bool AboutToTake(pid_t group, int signal)
{
  std::error_code error;
  for (const std::filesystem::directory_entry& process : std::filesystem::directory_iterator("/proc", error))
  {
    SProcessStat stat;
    if (!ReadProcessStat(process.path(), stat) || stat.group != group || stat.state == 'Z')
      continue;
    const std::string status = ReadProcessFile(process.path() / "status");
    if ((HasSignal(status, "ShdPnd", signal) || HasSignal(status, "SigPnd", signal)) &&
        (!HasSignal(status, "SigBlk", signal) || ReadsFromDescriptor(process.path(), signal)))
      return true;
  }
  return false;
}

} // namespace

CTerminalJob::CTerminalJob(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                           const std::string& errorPath)
{
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    variables.emplace_back(*variable);
  std::vector<char*> argv, envp;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  for (std::string& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);

  m_terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  const char* terminal = m_terminal >= 0 && grantpt(m_terminal) == 0 && unlockpt(m_terminal) == 0
                           ? ptsname(m_terminal)
                           : nullptr;
  const std::string terminalPath = terminal != nullptr ? terminal : "";
  int reports[2] = {-1, -1}, commands[2] = {-1, -1};
  const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (terminalPath.empty() || error < 0 || pipe2(reports, O_CLOEXEC) != 0 || pipe2(commands, O_CLOEXEC) != 0)
    return;
  const SShellSetUp setUp{getpid(), terminalPath.c_str(), argv.data(), envp.data(), error, reports[1], commands[0]};
  m_shell = fork();
  if (m_shell == 0)
    RunShell(setUp);
  close(error);
  close(reports[1]);
  close(commands[0]);
  m_reports = reports[0];
  m_commands = commands[1];
  pid_t job = -1;
  if (m_shell > 0 && read(m_reports, &job, sizeof(job)) == static_cast<ssize_t>(sizeof(job)))
    m_job = job;
}

CTerminalJob::~CTerminalJob()
{
  if (m_job > 0 && !m_ended)
    kill(-m_job, SIGKILL);
  if (m_commands >= 0)
    close(m_commands);
  if (m_shell > 0)
  {
    kill(m_shell, SIGKILL);
    while (waitpid(m_shell, nullptr, 0) < 0 && errno == EINTR)
    {
    }
  }
  for (int descriptor : {m_reports, m_terminal})
    if (descriptor >= 0)
      close(descriptor);
}

void CTerminalJob::Type(const std::string& keys) const
{
  WriteAll(m_terminal, keys.data(), keys.size());
}

bool CTerminalJob::Foreground() const
{
  return WriteToShell(m_commands, 'f');
}

CTerminalJob::EHangUp CTerminalJob::HangUp()
{
  if (m_job <= 0 || kill(-m_job, SIGHUP) != 0 ||
      !PollUntil([&] { return !AboutToTake(m_job, SIGHUP); }, std::chrono::seconds(kDeadlineSeconds),
                 std::chrono::milliseconds(10)))
    return EHangUp::kNotSent;
  // The job may end at the shell's signal, and the shell with it, before
  // or as the command reaches the shell: the terminal then has no
  // foreground group left to signal.
  if (WriteToShell(m_commands, 'h') && TakeReport('h'))
    return EHangUp::kBoth;
  return WaitForEnd() ? EHangUp::kEndedAtTheShells : EHangUp::kNotSent;
}

bool CTerminalJob::WaitForStop()
{
  return TakeReport('s');
}

bool CTerminalJob::WaitForEnd()
{
  return WaitUntil([&] { return m_ended; });
}

bool CTerminalJob::WaitForShown(const std::string& text)
{
  return WaitUntil([&] { return m_shown.find(text) != std::string::npos; });
}

int CTerminalJob::GetExitCode() const
{
  return m_ended && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
}

int CTerminalJob::GetSignal() const
{
  return m_ended && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

// Waits for a stop ('s') or a hang-up ('h') reported since the last taken.
bool CTerminalJob::TakeReport(char wanted)
{
  int& unread = wanted == 's' ? m_stopsUnread : m_hangUpsUnread;
  if (!WaitUntil([&] { return unread > 0; }))
    return false;
  --unread;
  return true;
}

// Reads the shell's reports and what the job writes to the terminal until
// done holds; the job's end ends any wait.
bool CTerminalJob::WaitUntil(const std::function<bool()>& done)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
  while (m_reports >= 0 && !done() && !m_ended)
  {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    // Once no process holds the terminal, reading it fails at once.
    struct pollfd events[] = {{m_reports, POLLIN, 0}, {m_terminalOpen ? m_terminal : -1, POLLIN, 0}};
    if (poll(events, 2, static_cast<int>(left.count())) <= 0)
      continue;
    char shown[4096];
    ssize_t n = 0;
    if ((events[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
    {
      if ((n = read(m_terminal, shown, sizeof(shown))) > 0)
        m_shown.append(shown, static_cast<std::size_t>(n));
      else
        m_terminalOpen = false;
    }
    if ((events[0].revents & (POLLIN | POLLHUP)) == 0)
      continue;
    char report = 0;
    if (read(m_reports, &report, 1) != 1)
      return false;
    m_stopsUnread += report == 's' ? 1 : 0;
    m_hangUpsUnread += report == 'h' ? 1 : 0;
    int status = 0;
    if (report == 'e' && read(m_reports, &status, sizeof(status)) == static_cast<ssize_t>(sizeof(status)))
      m_status = status;
    if (report == 'e' && !m_ended)
    {
      m_ended = true;
      // The shell ends as it reports its job's end: gone once the end is
      // known, so that a command to it after that finds nobody.
      while (waitpid(m_shell, nullptr, 0) < 0 && errno == EINTR)
      {
      }
      m_shell = -1;
    }
  }
  return done();
}

} // namespace Tessel::Testing
