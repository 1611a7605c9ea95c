#include "tools/tessel_host/CPrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include <thread>

extern char** environ;

namespace {

// What was started, for the signal handler: a PID is written before the
// count that makes it seen, and cleared (0) once it was stopped.
constexpr int kMostChildren = 8;
volatile pid_t g_children[kMostChildren];
volatile sig_atomic_t g_childCount = 0;

constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kStoppingSignals)];

// Only kill, waitpid and raise, which are safe in a signal handler: the
// children are stopped newest first (the program's run before the servers
// it uses); then whatever handled the signal before runs, and the signal
// ends the process (the handler was reset on entry).
void StopChildren(int signal)
{
  for (sig_atomic_t i = g_childCount; i-- > 0;)
  {
    const pid_t pid = g_children[i];
    if (pid > 0)
    {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  for (std::size_t i = 0; i < std::size(kStoppingSignals); ++i)
  {
    if (kStoppingSignals[i] == signal && g_previous[i].sa_handler != SIG_DFL &&
        g_previous[i].sa_handler != SIG_IGN && g_previous[i].sa_handler != nullptr)
    {
      g_previous[i].sa_handler(signal);
      return;
    }
  }
  raise(signal);
}

void StopChildrenOnSignals()
{
  static bool installed = false;
  if (installed)
    return;
  installed = true;
  for (std::size_t i = 0; i < std::size(kStoppingSignals); ++i)
  {
    const int signal = kStoppingSignals[i];
    // A signal ignored by whoever started the process (nohup) stays so.
    if (sigaction(signal, nullptr, &g_previous[i]) != 0 || g_previous[i].sa_handler == SIG_IGN)
      continue;
    struct sigaction action = {};
    action.sa_handler = StopChildren;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal, &action, nullptr);
  }
}

void Remember(pid_t pid)
{
  if (g_childCount < kMostChildren)
  {
    g_children[g_childCount] = pid;
    g_childCount = g_childCount + 1;
  }
}

// Stops one child (its slot cleared first, so the handler leaves it).
void StopChild(pid_t pid)
{
  if (pid <= 0)
    return;
  for (sig_atomic_t i = 0; i < g_childCount; ++i)
  {
    if (g_children[i] == pid)
      g_children[i] = 0;
  }
  kill(pid, SIGTERM);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
  {
  }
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

// Starts the program found on PATH with its output into the log; -1 when it
// cannot be started. keep, when not -1, becomes the child's descriptor 3.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& log, int keep = -1)
{
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (keep >= 0)
    posix_spawn_file_actions_adddup2(&actions, keep, 3);
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

std::string ReadLog(const std::string& path)
{
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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

} // namespace

CPrivateDisplay::~CPrivateDisplay()
{
  Stop();
}

bool CPrivateDisplay::Start()
{
  if (FindOnPath("Xvfb").empty())
  {
    std::fprintf(stderr,
                 "tessel_host: DISPLAY is not set and Xvfb is not installed (package xvfb): install it, or run "
                 "on a display\n");
    return false;
  }
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr && temporary[0] != 0 ? temporary : "/tmp") +
                        "/tessel_host-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot make a folder for the display: %s\n", std::strerror(errno));
    return false;
  }
  m_folder = pattern;
  StopChildrenOnSignals();
  if (!StartServer())
  {
    Stop();
    return false;
  }
  StartHelpers();
  return true;
}

bool CPrivateDisplay::StartServer()
{
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0)
  {
    std::fprintf(stderr, "tessel_host: cannot start Xvfb: %s\n", std::strerror(errno));
    return false;
  }
  // Above 3, so that moving the write end onto 3 in the server clears its
  // close-on-exec flag.
  const int reading = fcntl(ends[0], F_DUPFD_CLOEXEC, 10);
  const int writing = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
  close(ends[0]);
  close(ends[1]);
  const std::string log = m_folder + "/Xvfb.log";
  m_server = writing < 0 ? -1
                         : Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                                 log, writing);
  if (m_server > 0)
    Remember(m_server);
  if (writing >= 0)
    close(writing);

  // The display's number and a new line, once the server takes connections;
  // nothing once it died.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
  bool complete = false;
  while (m_server > 0 && reading >= 0 && !complete && std::chrono::steady_clock::now() < deadline)
  {
    pollfd entry{reading, POLLIN, 0};
    if (poll(&entry, 1, 100) <= 0)
      continue;
    char buffer[32];
    const ssize_t n = read(reading, buffer, sizeof(buffer));
    if (n <= 0)
      break;
    number.append(buffer, static_cast<std::size_t>(n));
    complete = number.find('\n') != std::string::npos;
  }
  if (reading >= 0)
    close(reading);
  if (number.find('\n') != std::string::npos)
    number.erase(number.find('\n'));
  if (!complete || number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
  {
    std::fprintf(stderr, "tessel_host: Xvfb gave no display within %d s%s\n%s", kStartSeconds,
                 m_server > 0 ? ":" : " (it did not start)", ReadLog(log).c_str());
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return true;
}

// GNUstep starts its notification and pasteboard servers on first use, in
// a mode that exits when idle, and finds them through a folder every process
// of the user shares: one exiting while another connects makes the next
// message raise. The run gets its own folder, and servers that live as long
// as it does.
void CPrivateDisplay::StartHelpers()
{
  KeepGNUstepInHome(m_folder);
  // A program that finds no service lists in its home runs make_services
  // from inside its event handling, which breaks a menu being popped up: the
  // home gets them first.
  if (!FindOnPath("make_services").empty())
  {
    const pid_t lists = Spawn({"make_services"}, m_folder + "/make_services.log");
    if (lists > 0)
    {
      Remember(lists);
      while (waitpid(lists, nullptr, 0) < 0 && errno == EINTR)
      {
      }
      for (sig_atomic_t i = 0; i < g_childCount; ++i)
      {
        if (g_children[i] == lists)
          g_children[i] = 0;
      }
    }
  }
  const std::string folder = m_folder + "/gnustep";
  if (mkdir(folder.c_str(), 0700) != 0)
    return;
  setenv("TEMP", folder.c_str(), 1);
  std::vector<std::string> names;
  const std::pair<const char*, const char*> helpers[] = {{"gdnc", "GDNCServer"},
                                                         {"gpbs", "GNUstepGSPasteboardServer"}};
  for (const auto& [program, name] : helpers)
  {
    if (FindOnPath(program).empty())
      continue;
    const pid_t pid = Spawn({program, "--no-fork"}, m_folder + "/" + program + ".log");
    if (pid <= 0)
      continue;
    Remember(pid);
    m_helpers.push_back(pid);
    names.push_back(folder + "/NSMessagePort/names/" + Base64(name));
  }
  // They may take a moment to register; without them GNUstep starts its own.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (const std::string& name : names)
  {
    std::error_code error;
    while (!std::filesystem::exists(name, error) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int CPrivateDisplay::Run(char** arguments)
{
  if (!Start())
    return 1;
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
  pid_t child = -1;
  if (length > 0)
  {
    self[length] = '\0';
    if (posix_spawn(&child, self, nullptr, nullptr, arguments, environ) != 0)
      child = -1;
  }
  if (child <= 0)
  {
    std::fprintf(stderr, "tessel_host: cannot run itself on the display: %s\n", std::strerror(errno));
    Stop();
    return 1;
  }
  Remember(child);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR)
  {
  }
  for (sig_atomic_t i = 0; i < g_childCount; ++i)
  {
    if (g_children[i] == child)
      g_children[i] = 0;
  }
  Stop();
  if (WIFSIGNALED(status))
  {
    std::fprintf(stderr, "tessel_host: the run on the display ended by signal %d\n", WTERMSIG(status));
    return 128 + WTERMSIG(status);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void CPrivateDisplay::Stop()
{
  for (pid_t pid : m_helpers)
    StopChild(pid);
  m_helpers.clear();
  StopChild(m_server);
  m_server = -1;
  if (!m_folder.empty())
  {
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
    m_folder.clear();
  }
}
