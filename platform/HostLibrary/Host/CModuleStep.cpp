#include "platform/HostLibrary/Host/CModuleStep.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace Tessel::Platform::HostLibrary {

namespace {

// What the child is doing, in a page shared with its watcher: written by the
// child only, read by the watcher once the child has ended.
struct SRecord
{
  std::atomic<int> kind;
  std::atomic<int> signal;
  char name[1024];
  char path[4096];
  char loaderName[128];
};

static_assert(std::atomic<int>::is_always_lock_free, "the record is written from a signal handler");

SRecord* g_record = nullptr;
// The file the standard error goes to during a step; the watcher reads the
// loader's last words there.
int g_capture = -1;

// The signals by which a step's fault ends the process.
constexpr int kDeadlySignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kDeadlyCount = std::size(kDeadlySignals);
struct sigaction g_before[kDeadlyCount];

// The last line of the loader's words quoted in the watcher's line at most.
constexpr std::size_t kLongestWords = 400;
// What is read of the standard error taken during a step, from its end.
constexpr off_t kLastWords = 64 * 1024;

// Only async-signal-safe calls: the handler resets itself (SA_RESETHAND),
// so the signal raised again ends the process once the handler returns.
void RecordSignal(int signal)
{
  g_record->signal.store(signal);
  raise(signal);
}

void Copy(char* to, std::size_t size, const std::string& from)
{
  const std::size_t length = std::min(size - 1, from.size());
  std::memcpy(to, from.data(), length);
  to[length] = 0;
}

void WriteAll(int descriptor, const std::string& text)
{
  for (std::size_t done = 0; done < text.size();)
  {
    const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    done += static_cast<std::size_t>(n);
  }
}

// What the step wrote to the standard error, its last kLastWords bytes.
std::string Captured()
{
  struct stat info;
  if (fstat(g_capture, &info) != 0 || info.st_size <= 0)
    return "";
  const off_t from = std::max<off_t>(0, info.st_size - kLastWords);
  std::string text(static_cast<std::size_t>(info.st_size - from), '\0');
  const ssize_t n = pread(g_capture, text.data(), text.size(), from);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// The line that says what ended the step: a sanitizer's error line where
// there is one (its report ends with its stack and "ABORTING"), else the
// last line holding more than blanks (the loader's assertion or fatal
// error); the loader's name of the module replaced by its path, cut to
// kLongestWords.
std::string LastWords(std::string text)
{
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.pop_back();
  std::size_t start = text.find("ERROR: ");
  start = start != std::string::npos ? text.rfind('\n', start) : text.rfind('\n');
  std::string line = start == std::string::npos ? text : text.substr(start + 1);
  line = line.substr(0, line.find('\n'));
  const std::string name = g_record->loaderName;
  for (std::size_t at = 0; !name.empty() && (at = line.find(name, at)) != std::string::npos;)
  {
    line.replace(at, name.size(), g_record->path);
    at += std::strlen(g_record->path);
  }
  if (line.size() > kLongestWords)
    line = line.substr(0, kLongestWords) + "...";
  return line;
}

std::string SignalText(int signal)
{
  std::string text = strsignal(signal);
  if (!text.empty())
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return "signal " + std::to_string(signal) + " (" + text + ")";
}

} // namespace

CModuleStep::CModuleStep(EKind kind, const std::string& path, const std::string& loaderName) : m_kind(kind)
{
  // A step inside another (a module's initialiser loading one) is the
  // outer step's.
  if (g_record == nullptr || g_record->kind.load() != static_cast<int>(EKind::kNone))
    return;
  Copy(g_record->path, sizeof(g_record->path), path);
  Copy(g_record->loaderName, sizeof(g_record->loaderName), loaderName);
  Begin();
}

CModuleStep::~CModuleStep()
{
  if (m_recording)
    End();
}

void CModuleStep::Begin()
{
  m_recording = true;
  g_record->signal.store(0);
  g_record->kind.store(static_cast<int>(m_kind));
  std::fflush(stderr);
  if (ftruncate(g_capture, 0) == 0 && lseek(g_capture, 0, SEEK_SET) == 0)
  {
    m_savedError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (m_savedError >= 0 && dup2(g_capture, STDERR_FILENO) < 0)
    {
      close(m_savedError);
      m_savedError = -1;
    }
  }
  struct sigaction record{};
  record.sa_handler = RecordSignal;
  record.sa_flags = SA_RESETHAND;
  sigemptyset(&record.sa_mask);
  for (std::size_t i = 0; i < kDeadlyCount; ++i)
    sigaction(kDeadlySignals[i], &record, &g_before[i]);
}

void CModuleStep::End()
{
  for (std::size_t i = 0; i < kDeadlyCount; ++i)
    sigaction(kDeadlySignals[i], &g_before[i], nullptr);
  g_record->kind.store(static_cast<int>(EKind::kNone));
  if (m_savedError < 0)
    return;
  // What the loader or the module's code said meanwhile is theirs to say.
  std::fflush(stderr);
  const std::string said = Captured();
  dup2(m_savedError, STDERR_FILENO);
  close(m_savedError);
  WriteAll(STDERR_FILENO, said);
}

bool CModuleStep::Watch()
{
  if (g_record != nullptr)
    return true;
  void* page = mmap(nullptr, sizeof(SRecord), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED)
    return false;
  const int capture = memfd_create("tessel module step", MFD_CLOEXEC);
  if (capture < 0)
  {
    munmap(page, sizeof(SRecord));
    return false;
  }
  // A shared anonymous page starts zeroed: no step, no name.
  g_record = static_cast<SRecord*>(page);
  g_capture = capture;
  return true;
}

void CModuleStep::NameModules(const std::string& name)
{
  if (g_record != nullptr)
    Copy(g_record->name, sizeof(g_record->name), name);
}

std::string CModuleStep::Outcome(int status)
{
  if (g_record == nullptr)
    return "";
  const auto kind = static_cast<EKind>(g_record->kind.load());
  if (kind == EKind::kNone)
    return "";
  const std::string name =
    g_record->name[0] != 0 ? std::string(g_record->name) : "\"" + std::string(g_record->path) + "\"";
  int signal = g_record->signal.load();
  if (signal == 0 && WIFSIGNALED(status))
    signal = WTERMSIG(status);
  std::string how;
  if (signal != 0)
  {
    how = "ended by " + SignalText(signal);
  }
  else
  {
    how = "ended the process with exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    const std::string words = LastWords(Captured());
    if (!words.empty())
      how += ": " + words;
  }
  switch (kind)
  {
    case EKind::kLoading:
      return "cannot load " + name + ": it is damaged: loading it " + how;
    case EKind::kLookingUp:
      return "cannot load " + name + ": it is damaged: looking its entry up in it " + how;
    case EKind::kCallingEntry:
      return "cannot load " + name + ": it is damaged: calling its entry " + how;
    case EKind::kClosing:
    case EKind::kNone:
      break;
  }
  return name + " is damaged: closing it " + how;
}

} // namespace Tessel::Platform::HostLibrary
