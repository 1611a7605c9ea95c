/*
 * Compares paths, reads state files and writes whole files for the host. ReadStateFile gets its
 * descriptor and size from OpenToRead and closes the descriptor itself; WriteWholeFile leaves the
 * work to CPendingFile.
 */
#include "tools/tessel_host/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "tools/tessel_host/CPendingFile.h"

namespace HostFiles {

using Tessel::Platform::HostLibrary::CHostedProcess;

bool SameFile(const std::string& a, const std::string& b)
{
  namespace fs = std::filesystem;
  std::error_code error;
  // Settles files that exist, links included. It fails when a path is not there yet, and the
  // resolved paths are compared instead.
  if (fs::equivalent(a, b, error))
    return true;
  const fs::path first = fs::weakly_canonical(a, error);
  if (error)
    return false;
  const fs::path second = fs::weakly_canonical(b, error);
  return !error && first == second;
}

int OpenToRead(const std::string& path, int64_t& size, std::string& problem)
{
  // Not blocking on a pipe given by mistake; no effect on a regular file.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info;
  // errno is taken at once, before another call can change it, and only when open or fstat failed.
  const int error = descriptor < 0 || fstat(descriptor, &info) != 0 ? errno : 0;
  problem.clear();
  if (error != 0)
    problem = std::strerror(error);
  else if (!S_ISREG(info.st_mode))
    problem = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a file";
  if (problem.empty())
  {
    size = static_cast<int64_t>(info.st_size);
    return descriptor;
  }
  // Reached with an open descriptor when fstat failed or the path is no regular file.
  if (descriptor >= 0)
    close(descriptor);
  return -1;
}

bool ReadStateFile(const std::string& path, std::vector<uint8_t>& bytes)
{
  int64_t size = 0;
  std::string problem;
  const int descriptor = OpenToRead(path, size, problem);
  // Tested before the buffer is sized, so an oversized file costs no memory.
  if (descriptor >= 0 && size > CHostedProcess::kMaxChunkSize)
    problem = "it is larger than any state";
  bytes.clear();
  if (problem.empty())
  {
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t at = 0;
    while (at < bytes.size())
    {
      // A read may give less than asked, so the loop goes on from where it got to. If a file of
      // 100 bytes is cut to 60, the reads end at 60 and the check below refuses it.
      const ssize_t n = read(descriptor, bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      at += static_cast<std::size_t>(n);
    }
    if (at != bytes.size())
      problem = "it changed while being read";
  }
  // Also closes a file refused for its size.
  if (descriptor >= 0)
    close(descriptor);
  if (!problem.empty())
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", path.c_str(), problem.c_str());
  return problem.empty();
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
  CPendingFile pending(path);
  // A failed open or write stops the chain before Commit, so the target is not replaced.
  return pending.Open() >= 0 && pending.Write(bytes) && pending.Commit();
}

} // namespace HostFiles
