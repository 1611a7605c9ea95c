#include "platform/HostLibrary/Host/CModuleStep.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "platform/HostLibrary/Host/SStepShared.h"

namespace Tessel::Platform::HostLibrary {

namespace {

SStepShared g_shared;

// The signals by which a fault ends the process.
constexpr int kDeadlySignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kDeadlyCount = std::size(kDeadlySignals);
// The handlers there before the child's first step, which it hands the
// signals outside a step.
struct sigaction g_before[kDeadlyCount];

// Only async-signal-safe calls. In a step, or where nothing handled the
// signal before, the signal raised again ends the process once the handler
// returns (a fault returns to the faulting instruction, which faults again
// under the standard action).
void RecordSignal(int signal, siginfo_t* info, void* context)
{
  g_shared.record->signal.store(signal);
  std::size_t index = 0;
  while (index + 1 < kDeadlyCount && kDeadlySignals[index] != signal)
    ++index;
  const struct sigaction& before = g_before[index];
  const bool inStep = g_shared.record->kind.load() != static_cast<int>(CModuleStep::EKind::kNone);
  if (!inStep && (before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr)
  {
    before.sa_sigaction(signal, info, context);
    return;
  }
  if (!inStep && (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN)
  {
    before.sa_handler(signal);
    return;
  }
  // An ignored signal sent by a process stays ignored; a fault cannot be.
  if (!inStep && before.sa_handler == SIG_IGN && info->si_code <= 0)
    return;
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

// Once a process: from its first step on, for the rest of its run. On the
// alternate stack where a thread has one (a sanitizer's, for a stack
// overflow).
void RecordDeadlySignals()
{
  static bool s_recording = false;
  if (s_recording)
    return;
  s_recording = true;
  struct sigaction record{};
  record.sa_sigaction = RecordSignal;
  record.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&record.sa_mask);
  for (std::size_t i = 0; i < kDeadlyCount; ++i)
    sigaction(kDeadlySignals[i], &record, &g_before[i]);
}

// Copied whole when it fits; else its beginning and its end, which holds a
// path's file name.
void Copy(char* to, std::size_t size, const std::string& from)
{
  if (from.size() < size)
  {
    std::memcpy(to, from.c_str(), from.size() + 1);
    return;
  }
  constexpr char kCut[] = "...";
  const std::size_t end = size / 2;
  const std::size_t begin = size - 1 - end - (sizeof(kCut) - 1);
  std::memcpy(to, from.data(), begin);
  std::memcpy(to + begin, kCut, sizeof(kCut) - 1);
  std::memcpy(to + begin + sizeof(kCut) - 1, from.data() + from.size() - end, end);
  to[size - 1] = 0;
}

// Tells the watcher that the step is over and waits until it has passed the
// step's words on. A watcher gone (the socket closed) waits for nothing.
void HandOver()
{
  const char over = 'o';
  ssize_t n;
  while ((n = send(g_shared.childEnd, &over, 1, MSG_NOSIGNAL)) < 0 && errno == EINTR)
  {
  }
  char passed = 0;
  while (n == 1 && (n = recv(g_shared.childEnd, &passed, 1, 0)) < 0 && errno == EINTR)
  {
  }
}

void CloseAll(std::initializer_list<int> descriptors)
{
  for (int descriptor : descriptors)
    if (descriptor >= 0)
      close(descriptor);
}

} // namespace

SStepShared& GetStepShared()
{
  return g_shared;
}

CModuleStep::CModuleStep(EKind kind, const std::string& path, const std::string& loaderName) : m_kind(kind)
{
  // A step inside another (a module's initialiser loading one) is the
  // outer step's.
  SStepRecord* record = g_shared.record;
  if (record == nullptr || record->kind.load() != static_cast<int>(EKind::kNone))
    return;
  Copy(record->path, sizeof(record->path), path);
  Copy(record->loaderName, sizeof(record->loaderName), loaderName);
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
  RecordDeadlySignals();
  g_shared.record->signal.store(0);
  g_shared.record->kind.store(static_cast<int>(m_kind));
  std::fflush(stderr);
  m_savedError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (m_savedError >= 0 && dup2(g_shared.wordsWrite, STDERR_FILENO) < 0)
  {
    close(m_savedError);
    m_savedError = -1;
  }
}

void CModuleStep::End()
{
  g_shared.record->kind.store(static_cast<int>(EKind::kNone));
  if (m_savedError < 0)
    return;
  // What the loader or the module's code said meanwhile is theirs to say:
  // the watcher passes it on before anything said from now on.
  std::fflush(stderr);
  dup2(m_savedError, STDERR_FILENO);
  close(m_savedError);
  HandOver();
}

bool CModuleStep::Watch()
{
  if (g_shared.record != nullptr)
    return true;
  void* page = mmap(nullptr, sizeof(SStepRecord), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED)
    return false;
  int words[2] = {-1, -1};
  int control[2] = {-1, -1};
  if (pipe2(words, O_CLOEXEC) != 0 || fcntl(words[0], F_SETFL, O_NONBLOCK) != 0 ||
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0)
  {
    CloseAll({words[0], words[1], control[0], control[1]});
    munmap(page, sizeof(SStepRecord));
    return false;
  }
  // A shared anonymous page starts zeroed: no step, no name.
  g_shared.record = static_cast<SStepRecord*>(page);
  g_shared.wordsRead = words[0];
  g_shared.wordsWrite = words[1];
  g_shared.watcherEnd = control[0];
  g_shared.childEnd = control[1];
  return true;
}

void CModuleStep::NameModules(const std::string& name)
{
  if (g_shared.record != nullptr)
    Copy(g_shared.record->name, sizeof(g_shared.record->name), name);
}

} // namespace Tessel::Platform::HostLibrary
