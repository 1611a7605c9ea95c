#include "platform/HostLibrary/Host/CModuleStep.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <ucontext.h>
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

// Where the faulting thread was, from the context a handler is given: its
// instruction (0 after a call through a null pointer) and the top of its
// stack; not read on a machine whose context is not read here.
struct SFaultPlace
{
  bool read = false;
  std::uintptr_t counter = 0;
  std::uintptr_t stack = 0;
};

SFaultPlace PlaceOf(const void* context)
{
  const auto& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
  return {true, static_cast<std::uintptr_t>(machine.gregs[REG_RIP]),
          static_cast<std::uintptr_t>(machine.gregs[REG_RSP])};
#elif defined(__aarch64__)
  return {true, static_cast<std::uintptr_t>(machine.pc), static_cast<std::uintptr_t>(machine.sp)};
#else
  (void)machine;
  return {};
#endif
}

// 1 + the index of the loaded module whose image holds address; 0: none.
int ModuleAt(std::uintptr_t address)
{
  const SStepRecord& record = *g_shared.record;
  const int count = std::min(record.moduleCount.load(), SStepRecord::kMostModules);
  for (int i = 0; i < count; ++i)
  {
    const std::uintptr_t begin = record.modules[i].begin.load();
    if (begin != 0 && address >= begin && address < record.modules[i].end.load())
      return i + 1;
  }
  return 0;
}

// A word of this process's memory, read by the system: an address that
// holds none fails the read, not the process.
bool ReadWord(std::uintptr_t address, std::uintptr_t& word)
{
  struct iovec local = {&word, sizeof(word)};
  struct iovec remote = {reinterpret_cast<void*>(address), sizeof(word)};
  return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(sizeof(word));
}

// Which module's code a fault was in: the one holding the faulting
// instruction, or, where the instruction was fetched from nowhere (a call
// through a pointer gone bad, a null one too: address 0 is nowhere, not
// unknown), the one the call returns to. A signal a process sent (kill,
// abort's) is in nobody's code.
void RecordFaultModule(const siginfo_t* info, const void* context)
{
  int module = 0;
  const SFaultPlace place = PlaceOf(context);
  if (info->si_code > 0 && place.read)
  {
    module = ModuleAt(place.counter);
    std::uintptr_t returnAddress = 0;
    if (module == 0 && info->si_signo == SIGSEGV && reinterpret_cast<std::uintptr_t>(info->si_addr) == place.counter &&
        ReadWord(place.stack, returnAddress))
      module = ModuleAt(returnAddress);
  }
  g_shared.record->faultModule.store(module);
}

// Only async-signal-safe calls. In a step, or where nothing handled the
// signal before, the signal raised again ends the process once the handler
// returns (a fault returns to the faulting instruction, which faults again
// under the standard action).
void RecordSignal(int signal, siginfo_t* info, void* context)
{
  g_shared.record->signal.store(signal);
  RecordFaultModule(info, context);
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

void CModuleStep::NameModule(const std::string& name)
{
  SStepRecord* record = g_shared.record;
  if (record == nullptr)
    return;
  const int count = record->moduleCount.load();
  int index = 0;
  while (index < count && name != record->modules[index].name)
    ++index;
  // Past the last room, the last module's is taken.
  index = std::min(index, SStepRecord::kMostModules - 1);
  if (index >= count)
  {
    SStepModule& module = record->modules[index];
    module.begin.store(0);
    Copy(module.name, sizeof(module.name), name);
    record->moduleCount.store(index + 1);
  }
  record->current.store(index + 1);
}

namespace {

// The extent of the loaded object whose load bias and name a link map
// gives, from the loader's list of program headers.
struct SImageSearch
{
  const struct link_map* map;
  std::uintptr_t begin = 0;
  std::uintptr_t end = 0;
};

int FindImage(struct dl_phdr_info* info, std::size_t, void* data)
{
  auto* search = static_cast<SImageSearch*>(data);
  if (info->dlpi_addr != search->map->l_addr || info->dlpi_name == nullptr || search->map->l_name == nullptr ||
      std::strcmp(info->dlpi_name, search->map->l_name) != 0)
    return 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
  {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD)
      continue;
    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    const std::uintptr_t end = begin + segment.p_memsz;
    search->begin = search->begin == 0 ? begin : std::min(search->begin, begin);
    search->end = std::max(search->end, end);
  }
  return 1;
}

// Whether an object's image still begins at begin.
int FindBegin(struct dl_phdr_info* info, std::size_t, void* data)
{
  const std::uintptr_t begin = *static_cast<const std::uintptr_t*>(data);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
  {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type == PT_LOAD && info->dlpi_addr + segment.p_vaddr == begin)
      return 1;
  }
  return 0;
}

} // namespace

void CModuleStep::NoteLoaded(void* handle)
{
  SStepRecord* record = g_shared.record;
  struct link_map* map = nullptr;
  if (record == nullptr || record->current.load() == 0 || handle == nullptr ||
      dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
    return;
  SImageSearch search{map};
  if (dl_iterate_phdr(FindImage, &search) == 0 || search.begin == 0)
    return;
  SStepModule& module = record->modules[record->current.load() - 1];
  // The end first: a handler that sees the beginning sees a whole image.
  module.end.store(search.end);
  module.begin.store(search.begin);
}

void CModuleStep::NoteClosed()
{
  SStepRecord* record = g_shared.record;
  if (record == nullptr)
    return;
  for (int i = 0; i < std::min(record->moduleCount.load(), SStepRecord::kMostModules); ++i)
  {
    std::uintptr_t begin = record->modules[i].begin.load();
    if (begin != 0 && dl_iterate_phdr(FindBegin, &begin) == 0)
      record->modules[i].begin.store(0);
  }
}

} // namespace Tessel::Platform::HostLibrary
