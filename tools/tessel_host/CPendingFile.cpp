#include "tools/tessel_host/CPendingFile.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/System/UnnamedFile.h"

namespace UnnamedFile = Tessel::System::UnnamedFile;

namespace {

// The hidden files not yet renamed or removed, for the signal handler: a
// path is written before its slot is marked used and the mark is cleared
// only once the file is renamed or removed.
struct SPendingSlot
{
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};
constexpr int kSlots = 8;
SPendingSlot g_slots[kSlots];

constexpr int kRemovingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The thread that makes the pending files (the one that installed the
// handlers).
pthread_t g_making;

// Only async-signal-safe calls. The signals are held back only in the
// thread making a file, so one sent to the process while it makes it goes
// to another thread, which would find the file not yet named: it is handed
// to the making thread, which takes it once the file is named. The handler
// is then reset, so the raised signal ends the process once it returns,
// with the status a shell shows for that signal.
void RemoveTemporaries(int signal)
{
  if (!pthread_equal(pthread_self(), g_making))
  {
    pthread_kill(g_making, signal);
    return;
  }
  for (SPendingSlot& slot : g_slots)
  {
    if (slot.used != 0)
      unlink(slot.path);
  }
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

// Holds the stopping signals back on this thread; the mask before, for
// ReleaseSignals.
sigset_t HoldSignals()
{
  sigset_t signals;
  sigset_t before;
  sigemptyset(&signals);
  for (int signal : kRemovingSignals)
    sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, &before);
  return before;
}

void ReleaseSignals(const sigset_t& before)
{
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

int TakeSlot(const std::string& path)
{
  if (path.size() >= PATH_MAX)
    return -1;
  for (int i = 0; i < kSlots; ++i)
  {
    if (g_slots[i].used == 0)
    {
      std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
      g_slots[i].used = 1;
      return i;
    }
  }
  return -1;
}

void ReleaseSlot(int& slot)
{
  if (slot >= 0)
    g_slots[slot].used = 0;
  slot = -1;
}

// The folder part of a path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& path)
{
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path with its symbolic links followed to the file they name (which
// may not exist yet); errno set and false when they loop.
bool FollowLinks(std::string& path)
{
  constexpr int kMostLinks = 40;
  for (int i = 0; i < kMostLinks; ++i)
  {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return true;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof(target) - 1);
    if (length < 0)
      return false;
    target[length] = '\0';
    path = target[0] == '/' ? std::string(target) : FolderOf(path) + target;
  }
  errno = ELOOP;
  return false;
}

// Why the existing file at destination may not be replaced; null when it
// may.
const char* RefusalOf(const std::string& destination, const struct stat& existing)
{
  if (S_ISDIR(existing.st_mode))
    return "it is a folder";
  if (!S_ISREG(existing.st_mode))
    return "it is not a regular file (a device, a pipe or a socket): give a file";
  // As root the system would let any file be replaced: one that nobody may
  // write is refused all the same, as it is for any other user.
  if (geteuid() == 0 ? (existing.st_mode & 0222) == 0 : access(destination.c_str(), W_OK) != 0)
    return std::strerror(EACCES);
  return nullptr;
}

} // namespace

CPendingFile::CPendingFile(std::string target) : m_target(std::move(target)) {}

CPendingFile::~CPendingFile()
{
  Discard();
}

void CPendingFile::RemoveTemporariesOnSignals()
{
  g_making = pthread_self();
  for (int signal : kRemovingSignals)
  {
    struct sigaction action = {};
    struct sigaction previous = {};
    // A signal ignored by whoever started the process (nohup) stays so.
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
      continue;
    action.sa_handler = RemoveTemporaries;
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

int CPendingFile::Open()
{
  m_destination = m_target;
  if (!FollowLinks(m_destination))
  {
    Report(std::strerror(errno));
    return -1;
  }
  struct stat existing;
  const bool exists = stat(m_destination.c_str(), &existing) == 0;
  if (const char* refusal = exists ? RefusalOf(m_destination, existing) : nullptr)
  {
    Report(refusal);
    return -1;
  }
  // Made as any new file there (the umask applies), then given the mode of
  // the file it replaces.
  m_descriptor = UnnamedFile::Open(m_destination);
  if (m_descriptor < 0 && errno == EOPNOTSUPP)
    OpenNamed();
  if (m_descriptor < 0)
  {
    Report(std::strerror(errno));
    return -1;
  }
  if (exists)
    fchmod(m_descriptor, existing.st_mode & 07777);
  return m_descriptor;
}

// The file under a hidden name, which the signal handler removes: the
// signals wait while it is made and recorded, so that none finds a file
// that it cannot name.
void CPendingFile::OpenNamed()
{
  const sigset_t before = HoldSignals();
  int descriptor = -1;
  std::string path;
  UnnamedFile::NameBeside(m_destination, path, [&descriptor](const std::string& name) {
    descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor >= 0;
  });
  const int error = errno;
  if (descriptor >= 0)
  {
    m_descriptor = descriptor;
    m_temporary = path;
    m_slot = TakeSlot(m_temporary);
  }
  ReleaseSignals(before);
  errno = error;
}

bool CPendingFile::Write(const std::vector<uint8_t>& bytes)
{
  for (std::size_t at = 0; at < bytes.size();)
  {
    const ssize_t n = write(m_descriptor, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return Report(std::strerror(errno));
    at += static_cast<std::size_t>(n);
  }
  return true;
}

bool CPendingFile::Commit()
{
  if (m_temporary.empty())
  {
    // The signals wait while the file may have a hidden name of its own: one
    // that comes is handed to this thread, and so waits until the name is
    // gone.
    const sigset_t before = HoldSignals();
    const bool placed = UnnamedFile::Place(m_descriptor, m_destination);
    const int error = errno;
    ReleaseSignals(before);
    if (!placed)
      return Report(std::strerror(error));
    // A close fails only on file systems that write late (NFS), which
    // cannot hold an unnamed file.
    if (close(std::exchange(m_descriptor, -1)) != 0)
      return Report(std::strerror(errno));
    return true;
  }
  const int descriptor = std::exchange(m_descriptor, -1);
  if (close(descriptor) != 0 || rename(m_temporary.c_str(), m_destination.c_str()) != 0)
    return Report(std::strerror(errno));
  m_temporary.clear();
  ReleaseSlot(m_slot);
  return true;
}

bool CPendingFile::Report(const char* problem) const
{
  std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", m_target.c_str(), problem);
  return false;
}

void CPendingFile::Discard()
{
  if (m_descriptor >= 0)
    close(m_descriptor);
  if (!m_temporary.empty())
    unlink(m_temporary.c_str());
  ReleaseSlot(m_slot);
}
