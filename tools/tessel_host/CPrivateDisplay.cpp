#include "tools/tessel_host/CPrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/HostLibrary/Host/CStepWatch.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/HostText.h"
#include "tools/tessel_host/StandardOutput.h"
#include "tools/tessel_host/StopRelay.h"
#include "tools/tessel_host/UnixSockets.h"

extern char** environ;

namespace {

// What was started, for the signal handler: a PID is written before the
// count that makes it seen, and cleared (0) once it was waited for.
constexpr int kMostChildren = 8;
volatile pid_t g_children[kMostChildren];
volatile sig_atomic_t g_childCount = 0;

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kStoppingSignals)];
// The signal mask the process had: the one its waits let the stopping
// signals through with, and its children get.
sigset_t g_unheld;
// The first stopping signal taken, the last, and how many came; whether a
// hang-up was one.
volatile sig_atomic_t g_stopSignal = 0;
volatile sig_atomic_t g_lastStop = 0;
volatile sig_atomic_t g_stops = 0;
volatile sig_atomic_t g_hungUp = 0;

// Records the stop only: the main thread, whose wait the signal ends, passes
// it on and stops what was started (a second stop at once). A hang-up is one
// stop however many tell it: a closed terminal's SIGHUP to its foreground
// group and the shell's to its jobs both come.
void NoteStop(int signal)
{
  if (signal == SIGHUP)
  {
    if (g_hungUp != 0)
      return;
    g_hungUp = 1;
  }
  if (g_stopSignal == 0)
    g_stopSignal = signal;
  g_lastStop = signal;
  g_stops = g_stops + 1;
}

// The stopping signals are held back but while the process waits (WaitFor),
// so that none comes between a look at g_stopSignal and a wait.
void StopOnSignals()
{
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  sigset_t held;
  sigemptyset(&held);
  for (std::size_t i = 0; i < std::size(kStoppingSignals); ++i)
  {
    const int signal = kStoppingSignals[i];
    // A signal ignored by whoever started the process (nohup) stays so.
    if (sigaction(signal, nullptr, &g_previous[i]) != 0 || g_previous[i].sa_handler == SIG_IGN)
      continue;
    struct sigaction action = {};
    action.sa_handler = NoteStop;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigaddset(&held, signal);
  }
  sigprocmask(SIG_BLOCK, &held, &g_unheld);
}

// Ends the process by the signal, as whatever handled it before would (the
// host's pending files' handler, or the system's default).
[[noreturn]] void EndBy(int signal)
{
  for (std::size_t i = 0; i < std::size(kStoppingSignals); ++i)
  {
    if (kStoppingSignals[i] == signal)
      sigaction(signal, &g_previous[i], nullptr);
  }
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);
  _exit(128 + signal);
}

// How the host ends as the run ended: with its exit status; by a stopping
// signal sent to the run alone, or by SIGPIPE as the reader of the output
// left, by that signal too, as the run's own watcher does. Any other signal
// (the run killed, or crashing where it was not watched) is told in one
// line naming the run, exit status 1, as a watched run's ending is.
int EndAsTheRunEnded(int status, const std::string& naming)
{
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  if (std::find(std::begin(kStoppingSignals), std::end(kStoppingSignals), signal) != std::end(kStoppingSignals) ||
      (signal == SIGPIPE && StandardOutput::ReaderGone()))
    EndBy(signal);
  std::fprintf(stderr, "tessel_host: %s ended by %s\n", naming.c_str(),
               Tessel::Platform::HostLibrary::CStepWatch::SignalText(signal).c_str());
  return HostLimits::kExitFailure;
}

// Waits until the descriptor is readable (-1: none, a pause), the stopping
// signals let through meanwhile, for milliseconds at most (-1: no limit);
// true when it is readable, false when the time passed or a signal came.
bool WaitFor(int descriptor, int milliseconds)
{
  pollfd entry{descriptor, POLLIN, 0};
  timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  return ppoll(&entry, 1, milliseconds < 0 ? nullptr : &limit, &g_unheld) > 0;
}

int OpenProcess(pid_t pid)
{
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

void Remember(pid_t pid)
{
  if (g_childCount < kMostChildren)
  {
    g_children[g_childCount] = pid;
    g_childCount = g_childCount + 1;
  }
}

void Forget(pid_t pid)
{
  for (sig_atomic_t i = 0; i < g_childCount; ++i)
  {
    if (g_children[i] == pid)
      g_children[i] = 0;
  }
}

// How long a child told to stop has before it is killed: a server told
// SIGTERM, and the run, whose own watcher kills a plug-in that does not end
// on a stop within its grace time and then ends.
constexpr int kStopMilliseconds = 5000;
// How long a server whose sockets closed may take to end.
constexpr int kServerEndMilliseconds = 200;

// Waits until the process (a descriptor of it) has ended, the deadline has
// passed, or, with stopAtSecond, a second stop came.
void WaitUntilEnded(int process, std::chrono::steady_clock::time_point deadline, bool stopAtSecond)
{
  for (;;)
  {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || (stopAtSecond && g_stops >= 2) || WaitFor(process, static_cast<int>(left.count())))
      return;
  }
}

// The child's status once it has ended; killed first (SIGKILL), should it
// still be there.
int Reap(pid_t pid)
{
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
  {
  }
  Forget(pid);
  return status;
}

// Tells each child SIGTERM, and waits until each has ended, kStopMilliseconds
// have passed since, or a second stopping signal came: one wait for all of
// them, however many do not end.
void TellToStop(const std::vector<pid_t>& pids)
{
  for (pid_t pid : pids)
    kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopMilliseconds);
  for (pid_t pid : pids)
  {
    const int process = OpenProcess(pid);
    if (process >= 0)
    {
      WaitUntilEnded(process, deadline, true);
      close(process);
    }
  }
}

// Waits for a child to end; true once it has (reaped), false at a stop
// that came first: the child is then stopped with the others (Stop).
bool Await(pid_t pid)
{
  const int process = OpenProcess(pid);
  while (process >= 0 && g_stopSignal == 0 && !WaitFor(process, -1))
  {
  }
  if (process >= 0)
    close(process);
  if (g_stopSignal != 0)
    return false;
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
  {
  }
  Forget(pid);
  return true;
}

// Waits for the run to end. Each stop taken is relayed to it, numbered
// (StopRelay): it ends as the stop asks, and tells what it had to kill
// itself; one still there kStopMilliseconds after the first stop is
// killed. Its status.
int AwaitRun(pid_t run)
{
  const int process = OpenProcess(run);
  int relayed = 0;
  std::chrono::steady_clock::time_point deadline;
  while (process >= 0)
  {
    while (relayed < g_stops)
    {
      StopRelay::Send(run, g_lastStop, ++relayed);
      if (relayed == 1)
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopMilliseconds);
    }
    const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (WaitFor(process, relayed == 0 ? -1 : static_cast<int>(std::max<long long>(0, left.count()))))
      break;
    if (relayed > 0 && std::chrono::steady_clock::now() >= deadline)
      break;
  }
  if (process >= 0)
    close(process);
  return Reap(run);
}

// A descriptor moved above the standard ones and 3, which a child is given.
int MovedUp(int descriptor)
{
  if (descriptor < 0)
    return descriptor;
  const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, 10);
  close(descriptor);
  return moved;
}

// The descriptors a program started with a log gets: /dev/null to read,
// the log to write, both above 3; false (none open) when either cannot be.
bool OpenLogStreams(const std::string& log, int& input, int& output)
{
  input = MovedUp(open("/dev/null", O_RDONLY | O_CLOEXEC));
  output = MovedUp(open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (input >= 0 && output >= 0)
    return true;
  for (int descriptor : {input, output})
    if (descriptor >= 0)
      close(descriptor);
  input = output = -1;
  return false;
}

// Whose terminal signals a program started takes: the run's are the user's
// (a Ctrl-C, a hang-up, a kill of the host's group reach it as they reach
// the host); a server of the display takes none, in a process group of its
// own, for the host stops it (a server that takes a signal its own way,
// Xvfb's SIGINT, would otherwise end the display under a run the user's
// signal did not stop, one ignored by whoever started the host).
enum class EGroup
{
  kHost,
  kOwn,
};

// The descriptors a child is given: its input and output (-1: this
// process's), the one that becomes its descriptor 3 (-1: none), and the
// write end of the pipe on which it tells why its exec failed.
struct SChildStreams
{
  int input = -1;
  int output = -1;
  int keep = -1;
  int failed = -1;
};

// The child's part of SpawnBound, until the exec: only calls that are safe
// in a signal handler. The death signal is the parent thread's: this
// process starts children on its one thread. Should the parent have ended
// before it was set, the child is the init process's already. An exec that
// fails is told to the parent (its errno), which would otherwise see only
// an exit with status 127.
[[noreturn]] void ExecBound(pid_t parent, const std::string& program, char* const* argv, const SChildStreams& streams,
                            int deathSignal, EGroup group)
{
  if (group == EGroup::kOwn)
    setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, deathSignal);
  if (getppid() != parent)
    _exit(127);
  if (streams.input >= 0)
  {
    dup2(streams.input, STDIN_FILENO);
    dup2(streams.output, STDOUT_FILENO);
    dup2(streams.output, STDERR_FILENO);
  }
  if (streams.keep >= 0)
    dup2(streams.keep, 3);
  for (int signal : kStoppingSignals)
  {
    struct sigaction current = {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
    {
      struct sigaction standard = {};
      standard.sa_handler = SIG_DFL;
      sigaction(signal, &standard, nullptr);
    }
  }
  sigprocmask(SIG_SETMASK, &g_unheld, nullptr);
  execve(program.c_str(), argv, environ);
  const int error = errno;
  if (streams.failed >= 0)
    (void)!write(streams.failed, &error, sizeof(error));
  _exit(127);
}

// Whether the child's exec failed, as it tells on the pipe (reading, whose
// write end this process closed): then reaped, and errno its error.
bool ExecFailed(pid_t pid, int reading)
{
  int error = 0;
  ssize_t n = -1;
  while ((n = read(reading, &error, sizeof(error))) < 0 && errno == EINTR)
  {
  }
  if (n != static_cast<ssize_t>(sizeof(error)))
    return false;
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
  {
  }
  errno = error;
  return true;
}

// Starts the program (a path) with the arguments, sent the death signal
// should this process end first, whatever ended it, in the group asked for.
// With a log, its input is /dev/null and its output and errors go to the
// log; keep, when not -1 (above 3), becomes its descriptor 3. -1 (errno
// telling why) when it cannot be started, its exec failing too.
pid_t SpawnBound(const std::string& program, const std::vector<std::string>& arguments, EGroup group,
                 const std::string& log = "", int keep = -1, int deathSignal = SIGKILL)
{
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SChildStreams streams;
  streams.keep = keep;
  if (!log.empty() && !OpenLogStreams(log, streams.input, streams.output))
    return -1;
  int failure[2] = {-1, -1};
  if (pipe2(failure, O_CLOEXEC) == 0)
  {
    failure[0] = MovedUp(failure[0]);
    streams.failed = MovedUp(failure[1]);
  }
  // No handler of this process's may run in the child before it execs.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0)
    ExecBound(parent, program, argv.data(), streams, deathSignal, group);
  int error = errno;
  // Out of the host's group at once too, as the child moves itself, so that
  // no signal to that group reaches it from here on.
  if (pid > 0 && group == EGroup::kOwn)
    setpgid(pid, pid);
  for (int descriptor : {streams.input, streams.output, streams.failed})
    if (descriptor >= 0)
      close(descriptor);
  if (pid > 0 && failure[0] >= 0 && ExecFailed(pid, failure[0]))
  {
    error = errno;
    pid = -1;
  }
  if (failure[0] >= 0)
    close(failure[0]);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return pid;
}

// The program's path on PATH; "" when it is not there.
std::string FindOnPath(const std::string& program)
{
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "";
  std::size_t start = 0;
  while (start <= folders.size())
  {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos)
      end = folders.size();
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + program;
    struct stat info;
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  return "";
}

std::string ReadLog(const std::string& path)
{
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The text's last line that holds more than blanks, without them at its
// end; "" when it has none.
std::string LastLine(const std::string& text)
{
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string::npos)
    return "";
  // npos, no new line before it, makes 0.
  const std::size_t start = text.rfind('\n', end) + 1;
  return text.substr(start, end + 1 - start);
}

std::string Base64(const std::string& text)
{
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (std::size_t i = 0; i < text.size(); i += 3)
  {
    unsigned value = static_cast<unsigned char>(text[i]) << 16;
    if (i + 1 < text.size())
      value |= static_cast<unsigned char>(text[i + 1]) << 8;
    if (i + 2 < text.size())
      value |= static_cast<unsigned char>(text[i + 2]);
    encoded += kDigits[(value >> 18) & 63];
    encoded += kDigits[(value >> 12) & 63];
    encoded += i + 1 < text.size() ? kDigits[(value >> 6) & 63] : '=';
    encoded += i + 2 < text.size() ? kDigits[value & 63] : '=';
  }
  return encoded;
}

// GNUstep reads the home folder from the account, whatever HOME says: the
// run's programs (the servers, this program's run, what GNUstep starts
// itself, such as make_services) would keep their defaults, the lock each
// write of them takes and their service lists in the account's ~/GNUstep,
// shared with every other run. A configuration of the run's own (the
// system's, with the user folders below HOME and without the account's own
// GNUstep settings file) keeps them in the run's home.
void KeepGNUstepInHome(const std::string& folder)
{
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/')
    return;
  const char* given = std::getenv("GNUSTEP_CONFIG_FILE");
  const std::string system = ReadLog(given != nullptr && given[0] == '/' ? given : "/etc/GNUstep/GNUstep.conf");
  std::string config = system + "\n";
  // The folders GNUstep takes below the home (its own defaults first, the
  // system's after them), made absolute.
  std::istringstream lines("GNUSTEP_USER_DEFAULTS_DIR=GNUstep/Defaults\nGNUSTEP_USER_DIR_LIBRARY=GNUstep/Library\n" +
                           system);
  for (std::string line; std::getline(lines, line);)
  {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals + 1 == line.size())
      continue;
    const std::string key = line.substr(0, equals);
    const char first = line[equals + 1];
    if ((key == "GNUSTEP_USER_DEFAULTS_DIR" || key.rfind("GNUSTEP_USER_DIR_", 0) == 0) && first != '/' &&
        first != '\'' && first != '"')
      config += key + "='" + home + "/" + line.substr(equals + 1) + "'\n";
  }
  config += "GNUSTEP_USER_CONFIG_FILE=\n";
  // GNUstep ignores a configuration that others may write.
  const std::string path = folder + "/GNUstep.conf";
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0)
    return;
  const bool written = write(file, config.data(), config.size()) == static_cast<ssize_t>(config.size());
  close(file);
  if (written)
    setenv("GNUSTEP_CONFIG_FILE", path.c_str(), 1);
}

// The pipe on which the server tells its display: both ends above 3, so
// that moving the write end onto 3 in the server clears its close-on-exec
// flag (an end that cannot be moved is -1); false when there is no pipe.
bool OpenDisplayChannel(int& reading, int& writing)
{
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
    return false;
  reading = fcntl(ends[0], F_DUPFD_CLOEXEC, 10);
  writing = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
  close(ends[0]);
  close(ends[1]);
  return true;
}

// Milliseconds until the deadline, 0 once it passed.
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
  return static_cast<int>(std::max<long long>(
    0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
}

// What the server wrote on its display descriptor: the display's number and
// a new line once it takes connections (complete; a line too long for a
// number is complete too); the end of the pipe (closed) once it ended.
struct SDisplayAnswer
{
  std::string number;
  bool complete = false;
  bool closed = false;
};

// More than a display's number and its new line.
constexpr std::size_t kLongestDisplayAnswer = 16;

// Reads the server's answer until it is complete, the pipe closes, a stop
// comes or the deadline passes; what the server wrote by then is read all
// the same, however late this process came to read it (stalled on a busy
// machine).
SDisplayAnswer ReadDisplayAnswer(int reading, std::chrono::steady_clock::time_point deadline)
{
  SDisplayAnswer answer;
  bool last = false;
  while (reading >= 0 && !answer.complete && !answer.closed && g_stopSignal == 0 && !last)
  {
    last = MillisecondsLeft(deadline) == 0;
    if (!WaitFor(reading, std::min(MillisecondsLeft(deadline), 100)))
      continue;
    char buffer[32];
    const ssize_t n = read(reading, buffer, sizeof(buffer));
    answer.closed = n <= 0;
    if (n > 0)
      answer.number.append(buffer, static_cast<std::size_t>(n));
    answer.complete = answer.number.find('\n') != std::string::npos || answer.number.size() > kLongestDisplayAnswer;
  }
  return answer;
}

// Whether the child ended before the deadline or a stop.
bool AwaitEndUntil(pid_t pid, std::chrono::steady_clock::time_point deadline)
{
  bool ended = false;
  const int process = OpenProcess(pid);
  while (process >= 0 && !ended && g_stopSignal == 0 && MillisecondsLeft(deadline) > 0)
    ended = WaitFor(process, MillisecondsLeft(deadline));
  if (process >= 0)
    close(process);
  return ended;
}

// DISPLAY set to the display the server gave; false (reported) when it
// gave none in time (with the server's log) or wrote something else.
bool TakeDisplay(SDisplayAnswer answer, const std::string& log)
{
  std::string& number = answer.number;
  if (number.find('\n') != std::string::npos)
    number.erase(number.find('\n'));
  const bool isNumber = !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
  if (answer.complete && !isNumber)
  {
    std::fprintf(stderr, "tessel_host: Xvfb wrote \"%s\" where its display's number was due: it gave no display\n",
                 HostText::Shown(number).c_str());
    return false;
  }
  if (!answer.complete)
  {
    std::fprintf(stderr, "tessel_host: Xvfb gave no display within %d s:\n%s", CPrivateDisplay::kStartSeconds,
                 ReadLog(log).c_str());
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

} // namespace

CPrivateDisplay::~CPrivateDisplay()
{
  Stop();
}

bool CPrivateDisplay::Start()
{
  const std::string server = FindOnPath("Xvfb");
  if (server.empty())
  {
    std::fprintf(stderr,
                 "tessel_host: DISPLAY is not set and Xvfb is not installed (package xvfb): install it, or run "
                 "on a display\n");
    return false;
  }
  if (!m_folders.Make())
  {
    Stop();
    return false;
  }
  if (!m_reaper.Start(m_folders.All()))
  {
    std::fprintf(stderr, "tessel_host: cannot start the display: %s\n", std::strerror(errno));
    Stop();
    return false;
  }
  EServerStart started = EServerStart::kAgain;
  for (int start = 1; started == EServerStart::kAgain; ++start)
    started = StartServer(server, start < kServerStarts);
  if (started != EServerStart::kStarted)
  {
    Stop();
    return false;
  }
  StartHelpers();
  return true;
}

void CPrivateDisplay::Adopt(pid_t child)
{
  Remember(child);
  m_reaper.Watch(child);
}

// Starts the server (SpawnBound) with the write end of a pipe as its
// display descriptor, and waits for its display: DISPLAY set (kStarted), or
// kFailed (reported, but at a stop) when it cannot start, ends first, or
// gives no display within kStartSeconds; kAgain, with again, when it exited
// before it gave a display.
CPrivateDisplay::EServerStart CPrivateDisplay::StartServer(const std::string& server, bool again)
{
  int reading = -1;
  int writing = -1;
  if (!OpenDisplayChannel(reading, writing))
  {
    std::fprintf(stderr, "tessel_host: cannot start Xvfb: %s\n", std::strerror(errno));
    return EServerStart::kFailed;
  }
  const std::string log = m_folders.ServerLog();
  // SIGTERM, on which the server removes its socket in /tmp/.X11-unix, as
  // it cannot once killed; the reaper kills it should it not end.
  m_server = writing < 0 ? -1
                         : SpawnBound(server, {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
                                               "tcp"},
                                      EGroup::kOwn, log, writing, SIGTERM);
  const int error = errno;
  if (m_server > 0)
    Adopt(m_server);
  if (writing >= 0)
    close(writing);
  if (m_server <= 0)
  {
    std::fprintf(stderr, "tessel_host: cannot start Xvfb \"%s\": %s\n", HostText::Shown(server).c_str(),
                 std::strerror(error));
    if (reading >= 0)
      close(reading);
    return EServerStart::kFailed;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
  const SDisplayAnswer answer = ReadDisplayAnswer(reading, deadline);
  if (reading >= 0)
    close(reading);
  const bool ended = answer.closed && !answer.complete && AwaitEndUntil(m_server, deadline);
  if (g_stopSignal != 0)
    return EServerStart::kFailed;
  if (ended)
  {
    const int status = Reap(m_server);
    m_server = -1;
    // One that exits as it starts may have met what another server left of
    // the number it took (a server killed as it started leaves its keymap
    // compiler to write that number's keymap file): started again, it takes
    // a number afresh.
    if (again && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      return EServerStart::kAgain;
    TellServerEnded(status, "before it gave a display");
    return EServerStart::kFailed;
  }
  return TakeDisplay(answer, log) ? EServerStart::kStarted : EServerStart::kFailed;
}

// The server ended with the status (when: before or after it gave its
// display), told in one line with the last line of its log.
void CPrivateDisplay::TellServerEnded(int status, const std::string& when)
{
  const std::string how =
    WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                      : "ended by " + Tessel::Platform::HostLibrary::CStepWatch::SignalText(WTERMSIG(status));
  const std::string last = LastLine(ReadLog(m_folders.ServerLog()));
  std::fprintf(stderr, "tessel_host: Xvfb %s %s%s%s\n", how.c_str(), when.c_str(), last.empty() ? "" : ": ",
               last.c_str());
}

// A run that failed may have failed as its display went away: a server
// that ended under it (killed) is told, else the run's own line ("cannot
// open the display") would be all. The run sees the server's sockets close
// a moment before the server's end can be waited for.
void CPrivateDisplay::TellServerEndedUnderRun()
{
  const int process = m_server > 0 ? OpenProcess(m_server) : -1;
  if (process < 0)
    return;
  const bool ended = WaitFor(process, kServerEndMilliseconds);
  close(process);
  if (!ended)
    return;
  const char* display = std::getenv("DISPLAY");
  const int status = Reap(m_server);
  m_server = -1;
  TellServerEnded(status, "after it gave display " + std::string(display != nullptr ? display : ""));
}

// GNUstep starts its notification and pasteboard servers on first use, in
// a mode that exits when idle, and finds them through a folder every process
// of the user shares: one exiting while another connects makes the next
// message raise. The run gets its own folder, and servers that live as long
// as it does.
void CPrivateDisplay::StartHelpers()
{
  const std::string& gnustep = m_folders.GNUstep();
  KeepGNUstepInHome(gnustep);
  // A program that finds no service lists in its home runs make_services
  // from inside its event handling, which breaks a menu being popped up: the
  // home gets them first.
  const std::string services = FindOnPath("make_services");
  if (!services.empty())
  {
    const pid_t lists = SpawnBound(services, {"make_services"}, EGroup::kOwn, gnustep + "/make_services.log");
    if (lists > 0)
    {
      Adopt(lists);
      if (!Await(lists))
        m_helpers.push_back(lists);
    }
  }
  setenv("TEMP", m_folders.Sockets().c_str(), 1);
  std::vector<std::string> names;
  const std::pair<const char*, const char*> helpers[] = {{"gdnc", "GDNCServer"},
                                                         {"gpbs", "GNUstepGSPasteboardServer"}};
  for (const auto& [program, name] : helpers)
  {
    const std::string path = FindOnPath(program);
    const pid_t pid = path.empty() || g_stopSignal != 0
                        ? -1
                        : SpawnBound(path, {program, "--no-fork"}, EGroup::kOwn, gnustep + "/" + program + ".log");
    if (pid <= 0)
      continue;
    Adopt(pid);
    m_helpers.push_back(pid);
    names.push_back(m_folders.Sockets() + "/NSMessagePort/names/" + Base64(name));
  }
  // They may take a moment to register; without them GNUstep starts its own.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (const std::string& name : names)
  {
    std::error_code error;
    while (!std::filesystem::exists(name, error) && g_stopSignal == 0 && std::chrono::steady_clock::now() < deadline)
      WaitFor(-1, 20);
  }
}

int CPrivateDisplay::Run(char** arguments, const std::string& naming)
{
  StopOnSignals();
  const bool started = Start();
  pid_t child = -1;
  if (started && g_stopSignal == 0)
  {
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length > 0)
    {
      self[length] = '\0';
      std::vector<std::string> argv;
      for (char** argument = arguments; *argument != nullptr; ++argument)
        argv.emplace_back(*argument);
      child = SpawnBound(self, argv, EGroup::kHost);
    }
    if (child <= 0)
      std::fprintf(stderr, "tessel_host: cannot run itself on the display: %s\n", std::strerror(errno));
  }
  int status = 0;
  if (child > 0)
  {
    Adopt(child);
    status = AwaitRun(child);
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && g_stopSignal == 0)
      TellServerEndedUnderRun();
  }
  Stop();
  sigprocmask(SIG_SETMASK, &g_unheld, nullptr);
  // The run places its files as it ends well (its watcher does, then exits
  // with status 0), and nothing takes them back: a run that did counts,
  // whatever stop came as it ended or as its display was stopped. A
  // stopping signal that came at any other time ends the process by that
  // signal, once everything is stopped and removed: the stop was the
  // user's, and the run was told of it.
  if (child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return 0;
  if (g_stopSignal != 0)
    EndBy(g_stopSignal);
  if (child <= 0)
    return HostLimits::kExitFailure;
  return EndAsTheRunEnded(status, naming);
}

void CPrivateDisplay::Stop()
{
  std::vector<pid_t> servers = m_helpers;
  if (m_server > 0)
    servers.push_back(m_server);
  TellToStop(servers);
  // Xvfb removes its socket as it ends on SIGTERM, but takes it only once
  // it has started: one still starting is killed, and its socket removed.
  const std::vector<std::string> sockets =
    m_server > 0 ? UnixSockets::PathsHeldBy(m_server) : std::vector<std::string>{};
  for (pid_t pid : servers)
    Reap(pid);
  for (const std::string& path : sockets)
    UnixSockets::RemoveUnheard(path);
  m_helpers.clear();
  m_server = -1;
  m_folders.Remove();
  m_reaper.Finish();
}
