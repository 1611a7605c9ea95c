// Loaded into a test program with LD_PRELOAD, it holds each short write to a
// pipe for a while before making it, as a loaded machine may hold a test
// program between deciding to write and writing: a race the test cannot win
// (a write to a process that may have ended meanwhile) then shows every
// time instead of once in a while.
//
//   TESSEL_TEST_SLOW_WRITES_PROGRAM  the program slowed (its file's name);
//                                    others that load this (the launcher's
//                                    shell) pass it on untouched
//   TESSEL_TEST_SLOW_WRITES_MS       how long each write is held
//
// Only that program's own process is slowed, not one it forks (which
// writes as it always does) nor one it runs: it takes itself out of its
// environment. Short means at most kShortBytes, to descriptors above the
// standard ones (the test's own report goes on at its pace).
//
// Built without the sanitizers: it is loaded before their run time, which
// is told not to mind (verify_asan_link_order=0).

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

constexpr size_t kShortBytes = 64;

using WriteFunction = ssize_t (*)(int, const void*, size_t);

WriteFunction g_write = nullptr;
pid_t g_slowed = -1;
long g_milliseconds = 0;

// The next definition after this one: the sanitizer's, or the C library's.
WriteFunction NextWrite()
{
  if (g_write == nullptr)
    g_write = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
  return g_write;
}

bool IsPipe(int descriptor)
{
  struct stat status;
  return fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode);
}

void Hold()
{
  timespec left{g_milliseconds / 1000, (g_milliseconds % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR)
  {
  }
}

// LD_PRELOAD without this library's own entry.
void LeaveTheEnvironment()
{
  Dl_info self{};
  const char* preloaded = getenv("LD_PRELOAD");
  if (preloaded != nullptr && dladdr(reinterpret_cast<void*>(&Hold), &self) != 0 && self.dli_fname != nullptr)
  {
    std::string kept;
    const std::string entries = preloaded;
    std::size_t at = 0;
    while (at <= entries.size())
    {
      const std::size_t end = std::min(entries.find_first_of(": ", at), entries.size());
      const std::string entry = entries.substr(at, end - at);
      if (!entry.empty() && entry != self.dli_fname)
        kept += (kept.empty() ? "" : ":") + entry;
      at = end + 1;
    }
    if (kept.empty())
      unsetenv("LD_PRELOAD");
    else
      setenv("LD_PRELOAD", kept.c_str(), 1);
  }
  unsetenv("TESSEL_TEST_SLOW_WRITES_PROGRAM");
  unsetenv("TESSEL_TEST_SLOW_WRITES_MS");
}

__attribute__((constructor)) void Start()
{
  NextWrite();
  const char* program = getenv("TESSEL_TEST_SLOW_WRITES_PROGRAM");
  const char* milliseconds = getenv("TESSEL_TEST_SLOW_WRITES_MS");
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (program == nullptr || milliseconds == nullptr || length <= 0)
    return;
  path[length] = '\0';
  const char* name = strrchr(path, '/');
  if (strcmp(name != nullptr ? name + 1 : path, program) != 0)
    return;
  g_milliseconds = strtol(milliseconds, nullptr, 10);
  g_slowed = getpid();
  LeaveTheEnvironment();
}

} // namespace

extern "C" ssize_t write(int descriptor, const void* data, size_t size)
{
  const WriteFunction next = NextWrite();
  if (next == nullptr)
  {
    errno = ENOSYS;
    return -1;
  }
  if (g_milliseconds > 0 && descriptor > STDERR_FILENO && size <= kShortBytes && getpid() == g_slowed &&
      IsPipe(descriptor))
    Hold();
  return next(descriptor, data, size);
}
