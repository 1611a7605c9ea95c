#include "tools/tessel_host/StandardOutput.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/StandardAction.h"

namespace StandardOutput {

namespace {

bool g_failed = false;
// Whether the starter left SIGPIPE to end the process.
bool g_endsOnBrokenPipe = true;

// Ends the process as a write to a pipe nobody reads does with SIGPIPE left
// to the system.
[[noreturn]] void EndByBrokenPipe()
{
  std::fflush(stderr);
  EndByStandardAction(SIGPIPE);
}

// Whether a write failed as its reader left: a pipe's or a socket's reader
// gone (EPIPE), or a connection its reader reset as it closed it (data left
// unread, SO_LINGER 0): the first write then fails with ECONNRESET, with no
// SIGPIPE, every one after with EPIPE.
bool IsReaderGone(int error)
{
  return error == EPIPE || error == ECONNRESET;
}

void Report(int error)
{
  if (IsReaderGone(error) && g_endsOnBrokenPipe)
    EndByBrokenPipe();
  if (g_failed)
    return;
  g_failed = true;
  if (error != 0)
    std::fprintf(stderr, "tessel_host: cannot write to the standard output: %s\n", std::strerror(error));
  else
    std::fprintf(stderr, "tessel_host: cannot write to the standard output: a write failed\n");
}

// Why an earlier write failed, where the C library kept no errno (a write
// inside a printf, its buffer full): on a descriptor not open for writing,
// closed or held as closed (StandardDescriptors), every write fails with
// EBADF, and on a pipe or socket nobody reads with EPIPE; 0 when neither
// is the reason.
int EarlierError()
{
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
    return EBADF;
  return ReaderGone() ? EPIPE : 0;
}

} // namespace

void Prepare()
{
  struct sigaction current{};
  g_endsOnBrokenPipe = sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_IGN;
}

void Write(const char* text, std::size_t size)
{
  errno = 0;
  if (std::fwrite(text, 1, size, stdout) != size)
    Report(errno != 0 ? errno : EarlierError());
}

bool Flush()
{
  errno = 0;
  if (std::fflush(stdout) != 0)
    Report(errno);
  else if (std::ferror(stdout) != 0)
    Report(EarlierError());
  return !g_failed;
}

int Close(int status)
{
  Flush();
  // Closed by whoever started the host, the output is no failure while
  // nothing was written to it.
  const int copy = dup(STDOUT_FILENO);
  if (copy >= 0 && close(copy) != 0)
    Report(errno);
  return g_failed && status == 0 ? HostLimits::kExitFailure : status;
}

bool ReaderGone()
{
  struct pollfd output = {STDOUT_FILENO, 0, 0};
  const short events = poll(&output, 1, 0) == 1 ? output.revents : 0;
  if ((events & POLLERR) != 0)
    return true;
  // A socket tells no POLLERR. A stream whose reader closed it or shut it
  // for reading refuses even an empty write, which sends nothing; on a
  // socket of records (where an empty write is a record) a reader gone is
  // a hang-up.
  int type = 0;
  socklen_t length = sizeof(type);
  if (getsockopt(STDOUT_FILENO, SOL_SOCKET, SO_TYPE, &type, &length) != 0)
    return false;
  if (type != SOCK_STREAM)
    return (events & POLLHUP) != 0;
  return send(STDOUT_FILENO, nullptr, 0, MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && IsReaderGone(errno);
}

} // namespace StandardOutput
