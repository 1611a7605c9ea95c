#include "foundation/System/UnnamedFile.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace Tessel::System::UnnamedFile {

namespace {

// The folder part of a path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& path)
{
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new number for each candidate name (splitmix64 over a sequence seeded by
// the time and the process): names need only differ from the files there,
// as the system refuses one taken.
uint64_t NextRandom()
{
  static std::atomic<uint64_t> s_state{static_cast<uint64_t>(
                                         std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                       (static_cast<uint64_t>(getpid()) << 32)};
  uint64_t z = s_state.fetch_add(0x9E3779B97F4A7C15ull) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The longest name a file in the folder may have.
std::size_t LongestNameIn(const std::string& folder)
{
  const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

// The name cut to at most size bytes, never inside a character of UTF-8 (a
// byte 10xxxxxx continues one).
std::string CutName(const std::string& name, std::size_t size)
{
  if (name.size() <= size)
    return name;
  while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80)
    --size;
  return name.substr(0, size);
}

} // namespace

int Open(const std::string& path, mode_t mode)
{
  // Placing links the file through its entry in /proc/self/fd.
  if (access("/proc/self/fd", X_OK) != 0)
  {
    errno = EOPNOTSUPP;
    return -1;
  }
  const std::string folder = FolderOf(path);
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  // EISDIR from a kernel that predates O_TMPFILE (it opens the folder).
  if (descriptor < 0 && errno == EISDIR)
    errno = EOPNOTSUPP;
  return descriptor;
}

bool Place(int descriptor, const std::string& path)
{
  char self[32];
  std::snprintf(self, sizeof(self), "/proc/self/fd/%d", descriptor);
  const auto link = [&self](const std::string& name) {
    return linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  };
  if (link(path))
    return true;
  if (errno != EEXIST)
    return false;
  std::string hidden;
  if (!NameBeside(path, hidden, link))
    return false;
  if (rename(hidden.c_str(), path.c_str()) == 0)
    return true;
  const int error = errno;
  unlink(hidden.c_str());
  errno = error;
  return false;
}

bool NameBeside(const std::string& path, std::string& hidden, const std::function<bool(const std::string&)>& take)
{
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr uint64_t kLetterCount = sizeof(kLetters) - 1;
  constexpr int kAttempts = 100;
  constexpr std::size_t kRandomLetters = 6;
  // The two dots and the letters around the name.
  constexpr std::size_t kAdded = 2 + kRandomLetters;
  const std::string folder = FolderOf(path);
  // A name the file system takes is one beside which a hidden name fits.
  const std::size_t longest = LongestNameIn(folder);
  const std::string name = CutName(path.substr(folder.size()), longest > kAdded ? longest - kAdded : 0);
  const std::string stem = folder + "." + name + ".";
  for (int attempt = 0; attempt < kAttempts; ++attempt)
  {
    uint64_t random = NextRandom();
    hidden = stem;
    for (std::size_t i = 0; i < kRandomLetters; ++i, random /= kLetterCount)
      hidden += kLetters[random % kLetterCount];
    if (take(hidden))
      return true;
    if (errno != EEXIST)
      return false;
  }
  errno = EEXIST;
  return false;
}

} // namespace Tessel::System::UnnamedFile
