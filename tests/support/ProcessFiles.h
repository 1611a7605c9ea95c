#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace Tessel::Testing {

// The whole text of a file of /proc (a process's stat, environ, cmdline),
// or what could be read of it: "" once the process has gone. A stream's
// reading throws there (the C++ library turns the read's ESRCH, a process
// ending while its file is open, into an exception), and a scan of every
// process on the machine meets processes ending.
inline std::string ReadProcessFile(const std::string& path)
{
  std::string text;
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0)
    return text;
  char buffer[4096];
  for (;;)
  {
    const ssize_t n = read(file, buffer, sizeof buffer);
    if (n <= 0)
      break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(file);
  return text;
}

} // namespace Tessel::Testing
