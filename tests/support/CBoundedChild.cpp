#include "tests/support/CBoundedChild.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace Tessel::Testing {

namespace {

// The child's exit status when it passed its memory bound.
constexpr int kOverMemoryStatus = 97;
// The address space the child may add, in bounds: a backstop far above the
// bound, for the allocations that the heap count does not see.
constexpr std::size_t kAddressSpaceBounds = 8;
// The wall-clock backstop: a loaded machine stretches the wall clock of a
// child well within its processor time.
constexpr int kWallTimes = 6;
constexpr std::chrono::seconds kWallMargin(30);

struct SHeader
{
  std::size_t peakBytes;
  double cpuSeconds;
};

// A "VmXXX:" line of /proc/self/status, in bytes; 0 when absent.
std::size_t ReadStatusBytes(const char* field)
{
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, length, field) == 0)
      return std::strtoull(line.c_str() + length, nullptr, 10) * 1024;
  return 0;
}

double ProcessSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
  const char* bytes = static_cast<const char*>(data);
  while (size > 0)
  {
    const ssize_t written = write(fd, bytes, size);
    if (written <= 0)
      return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The heap held since the hooks went in (frees of older blocks may take it
// below zero), its peak, and the bound that ends the child.
std::atomic<long long> g_heldBytes{0};
std::atomic<long long> g_peakBytes{0};
long long g_boundBytes = 0;

[[maybe_unused]] void OnMalloc(const volatile void*, std::size_t size)
{
  const long long held = g_heldBytes.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
  long long peak = g_peakBytes.load();
  while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held))
  {
  }
  if (held > g_boundBytes)
  {
    static const char message[] = "CBoundedChild: the memory bound is passed\n";
    WriteAll(2, message, sizeof message - 1);
    _exit(kOverMemoryStatus);
  }
}

#if defined(__SANITIZE_ADDRESS__)
void OnFree(const volatile void* p)
{
  g_heldBytes.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(p)));
}
#endif

} // namespace

void CBoundedChild::RunChild(pid_t parent, int output, const std::function<std::string()>& function) const
{
  // Killed with the thread that forked it, the test's; should the test
  // program have ended before, the child is another's already.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent)
    _exit(1);
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = ReadStatusBytes("VmSize:") + kAddressSpaceBounds * m_memoryBytes;
  setrlimit(RLIMIT_AS, &limit);
  // The deadline is the child's processor time: SIGXCPU at it, SIGKILL a
  // second later.
  rlimit cpu{};
  cpu.rlim_cur = static_cast<rlim_t>((m_deadline.count() + 999) / 1000);
  cpu.rlim_max = cpu.rlim_cur + 1;
  setrlimit(RLIMIT_CPU, &cpu);
#if defined(__SANITIZE_ADDRESS__)
  g_boundBytes = static_cast<long long>(m_memoryBytes);
  __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree);
#else
  // The peak resident set starts again from here.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t startBytes = ReadStatusBytes("VmRSS:");
#endif
  const double start = ProcessSeconds();
  std::string result;
  try
  {
    result = function();
  }
  catch (const std::bad_alloc&)
  {
    _exit(kOverMemoryStatus);
  }
  SHeader header{};
  header.cpuSeconds = ProcessSeconds() - start;
#if defined(__SANITIZE_ADDRESS__)
  header.peakBytes = static_cast<std::size_t>(g_peakBytes.load());
#else
  const std::size_t peak = ReadStatusBytes("VmHWM:");
  header.peakBytes = peak > startBytes ? peak - startBytes : 0;
#endif
  const bool written = WriteAll(output, &header, sizeof header) && WriteAll(output, result.data(), result.size());
  _exit(written ? 0 : 1);
}

CBoundedChild::SOutcome CBoundedChild::Run(const std::function<std::string()>& function) const
{
  SOutcome outcome;
  int fds[2];
  if (pipe(fds) != 0)
  {
    outcome.failure = "pipe";
    return outcome;
  }
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0)
  {
    close(fds[0]);
    close(fds[1]);
    outcome.failure = "fork";
    return outcome;
  }
  if (child == 0)
  {
    close(fds[0]);
    RunChild(parent, fds[1], function);
  }
  close(fds[1]);

  // Read until the child closes its end. Until its first bytes, written once
  // the function has returned, a wall-clock backstop ends a child that waits
  // without using the processor; past it the pipe is looked at once more
  // without waiting, so that a parent held past it does not call late a
  // child that finished meanwhile.
  std::string received;
  const auto deadline = std::chrono::steady_clock::now() + kWallTimes * m_deadline + kWallMargin;
  bool late = false;
  for (;;)
  {
    if (received.empty())
    {
      const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd ready{fds[0], POLLIN, 0};
      const int seen = poll(&ready, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
      if (seen == 0 && left <= 0)
      {
        late = true;
        break;
      }
      if (seen <= 0)
        continue;
    }
    char buffer[65536];
    const ssize_t count = read(fds[0], buffer, sizeof buffer);
    if (count <= 0)
      break;
    received.append(buffer, static_cast<std::size_t>(count));
  }
  close(fds[0]);
  if (late)
    kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR)
  {
  }

  if (late || (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)))
    outcome.failure = "deadline";
  else if (WIFSIGNALED(status))
    outcome.failure = "signal " + std::to_string(WTERMSIG(status));
  else if (WIFEXITED(status) && WEXITSTATUS(status) == kOverMemoryStatus)
    outcome.failure = "memory";
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || received.size() < sizeof(SHeader))
    outcome.failure = "exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  else
  {
    SHeader header{};
    std::memcpy(&header, received.data(), sizeof header);
    outcome.completed = true;
    outcome.peakBytes = header.peakBytes;
    outcome.cpuSeconds = header.cpuSeconds;
    outcome.output = received.substr(sizeof header);
  }
  return outcome;
}

} // namespace Tessel::Testing
