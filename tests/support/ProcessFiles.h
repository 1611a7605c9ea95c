#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// What a process's stat line tells, after its name in parentheses (which
// may hold any character): its state ('T' stopped, 'Z' a zombie), parent,
// process group, session and start time (clock ticks after boot).
struct SProcessStat
{
  char state = 0;
  long parent = 0;
  long group = 0;
  long session = 0;
  unsigned long long started = 0;
};

// The stat of the process whose /proc folder is given; false once it has
// gone.
inline bool ReadProcessStat(const std::string& process, SProcessStat& stat)
{
  const std::string text = ReadProcessFile(process + "/stat");
  const std::size_t close = text.rfind(')');
  // State, parent, group, session, then 15 fields to the start time.
  return close != std::string::npos &&
         std::sscanf(text.c_str() + close + 1,
                     " %c %ld %ld %ld %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu", &stat.state,
                     &stat.parent, &stat.group, &stat.session, &stat.started) == 5;
}

// Whether the signal's bit is set in a mask that a process's status file
// (SigBlk, SigCgt, ShdPnd...) or a signal descriptor's fdinfo (sigmask)
// shows in hexadecimal, given that file's text.
inline bool HasSignal(const std::string& status, const std::string& field, int signal)
{
  const std::size_t at = status.find("\n" + field + ":\t");
  return at != std::string::npos &&
         ((std::strtoull(status.c_str() + at + field.size() + 3, nullptr, 16) >> (signal - 1)) & 1) != 0;
}

} // namespace Tessel::Testing
