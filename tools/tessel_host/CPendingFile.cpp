#include "tools/tessel_host/CPendingFile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "tools/tessel_host/Outputs.h"

namespace {

// The folder part of a path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& path)
{
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The descriptor of this process that path names through the system's
// folder of them (/proc/self/fd, which /dev/fd and /dev/stdout lead to);
// -1 for any other path.
int DescriptorNamed(const std::string& path)
{
  const std::string folder = FolderOf(path);
  char resolved[PATH_MAX];
  if (realpath(folder.empty() ? "." : folder.c_str(), resolved) == nullptr)
    return -1;
  const std::string own = "/proc/" + std::to_string(getpid());
  const std::string in = resolved;
  const bool descriptors =
    in == own + "/fd" || (in.compare(0, own.size() + 6, own + "/task/") == 0 && in.size() > 3 &&
                          in.compare(in.size() - 3, 3, "/fd") == 0);
  const std::string name = path.substr(folder.size());
  if (!descriptors || name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoi(name);
}

// Why the host does not write into its own descriptor: it writes files
// whole, by their names, and would drop what the shell opened it for (an
// append, a pipe's reader).
std::string DescriptorRefusal(int descriptor)
{
  static const char* const kStandard[] = {"standard input", "standard output", "standard error"};
  const std::string which = "it is the host's " + (descriptor <= 2 ? std::string(kStandard[descriptor])
                                                                   : "descriptor " + std::to_string(descriptor));
  // One the host opened itself is closed on exec: none the shell gave it.
  struct stat info;
  const int flags = fcntl(descriptor, F_GETFD);
  if (flags < 0 || (flags & FD_CLOEXEC) != 0 || fstat(descriptor, &info) != 0)
    return which + ", which is not open";
  if (!S_ISREG(info.st_mode))
  {
    const char* kind = S_ISFIFO(info.st_mode) ? "a pipe" : S_ISSOCK(info.st_mode) ? "a socket"
                                                : isatty(descriptor)           ? "a terminal"
                                                                               : "a device";
    return which + ", " + kind + ", not a regular file: give a file";
  }
  char opened[PATH_MAX];
  const ssize_t length =
    readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), opened, sizeof(opened) - 1);
  opened[std::max<ssize_t>(length, 0)] = '\0';
  return which + ", open on \"" + opened + "\": name that file, which the host replaces whole";
}

// The path with its symbolic links followed to the file they name (which
// may not exist yet); false with why not (the links loop, or one leads to a
// descriptor of the host's).
bool FollowLinks(std::string& path, std::string& problem)
{
  constexpr int kMostLinks = 40;
  for (int i = 0; i < kMostLinks; ++i)
  {
    const int descriptor = DescriptorNamed(path);
    if (descriptor >= 0)
    {
      problem = DescriptorRefusal(descriptor);
      return false;
    }
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return true;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof(target) - 1);
    if (length < 0)
    {
      problem = std::strerror(errno);
      return false;
    }
    target[length] = '\0';
    path = target[0] == '/' ? std::string(target) : FolderOf(path) + target;
  }
  problem = std::strerror(ELOOP);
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

// The path from the root: the process that holds the file (the watcher)
// may not share the current folder a plug-in moved to.
std::string FromRoot(const std::string& path)
{
  if (!path.empty() && path[0] == '/')
    return path;
  char folder[PATH_MAX];
  return getcwd(folder, sizeof(folder)) != nullptr ? std::string(folder) + "/" + path : path;
}

} // namespace

CPendingFile::CPendingFile(std::string target) : m_target(std::move(target)) {}

CPendingFile::~CPendingFile()
{
  if (m_descriptor >= 0)
    close(m_descriptor);
  if (m_held >= 0)
    Outputs::Discard(m_held);
}

bool CPendingFile::Check() const
{
  std::string destination;
  if (!Resolve(destination))
    return false;
  // The file is made in the target's folder, which must be one the user
  // may write into.
  const std::string folder = FolderOf(destination);
  if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0)
    return Report(std::strerror(errno));
  return true;
}

int CPendingFile::Open()
{
  std::string destination;
  if (!Resolve(destination))
    return -1;
  m_held = Outputs::Make(FromRoot(destination), m_target, m_descriptor);
  if (m_held < 0)
  {
    Report(std::strerror(errno));
    return -1;
  }
  return m_descriptor;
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
  // A close fails only on file systems that write late (NFS): the file is
  // then not whole.
  if (close(std::exchange(m_descriptor, -1)) != 0)
    return Report(std::strerror(errno));
  Outputs::Complete(std::exchange(m_held, -1));
  return true;
}

bool CPendingFile::Resolve(std::string& destination) const
{
  destination = m_target;
  std::string problem;
  if (!FollowLinks(destination, problem))
    return Report(problem);
  struct stat existing;
  if (const char* refusal = stat(destination.c_str(), &existing) == 0 ? RefusalOf(destination, existing) : nullptr)
    return Report(refusal);
  return true;
}

bool CPendingFile::Report(const std::string& problem) const
{
  std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", m_target.c_str(), problem.c_str());
  return false;
}
