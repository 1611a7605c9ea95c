#include "tools/tessel_host/CLeftoverReaper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// How long the processes told to stop (SIGTERM) have before they are
// killed, and how long the reaper then waits for their end.
constexpr int kStopSeconds = 5;
constexpr int kEndSeconds = 10;
// A process killed as the folder is emptied may still make a file in it as
// it ends: the removal is tried again.
constexpr int kRemovals = 3;
// The channel's ends lie above the standard descriptors, so that neither
// is one the reaper replaces.
constexpr int kLowestChannel = 10;

constexpr int kIgnoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU};

// The process descriptors the program sends, until its end closes.
std::vector<int> ReceiveUntilTheEnd(int channel)
{
  std::vector<int> processes;
  for (;;)
  {
    char byte = 0;
    iovec part{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    const ssize_t n = recvmsg(channel, &message, MSG_CMSG_CLOEXEC);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return processes;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header))
    {
      if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
      {
        int process = -1;
        std::memcpy(&process, CMSG_DATA(header), sizeof(process));
        processes.push_back(process);
      }
    }
  }
}

// Waits until each process has ended, for the seconds at most in all.
void WaitForEnds(const std::vector<int>& processes, int seconds)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (int process : processes)
  {
    pollfd ended{process, POLLIN, 0};
    for (;;)
    {
      const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&ended, 1, static_cast<int>(left.count())) != -1 || errno != EINTR)
        break;
    }
  }
}

// The reaper's life: it runs in a fork of a program that runs no other
// thread, so it may allocate; it never returns into the program's code.
[[noreturn]] void Reap(int channel, const std::vector<std::string>& folders)
{
  setpgid(0, 0);
  struct sigaction ignored = {};
  ignored.sa_handler = SIG_IGN;
  for (int signal : kIgnoredSignals)
    sigaction(signal, &ignored, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int nothing = open("/dev/null", O_RDWR);
  for (int standard = 0; standard <= 2 && nothing >= 0; ++standard)
    dup2(nothing, standard);
  close_range(3, static_cast<unsigned>(channel) - 1, 0);
  close_range(static_cast<unsigned>(channel) + 1, ~0u, 0);

  const std::vector<int> processes = ReceiveUntilTheEnd(channel);
  // Told to stop first, so that a server may remove what it keeps outside
  // the folder (Xvfb its socket); those the system did not kill already.
  for (int process : processes)
    syscall(SYS_pidfd_send_signal, process, SIGTERM, nullptr, 0);
  WaitForEnds(processes, kStopSeconds);
  for (int process : processes)
    syscall(SYS_pidfd_send_signal, process, SIGKILL, nullptr, 0);
  WaitForEnds(processes, kEndSeconds);
  for (const std::string& folder : folders)
  {
    for (int attempt = 0; attempt < kRemovals; ++attempt)
    {
      std::error_code error;
      std::filesystem::remove_all(folder, error);
      if (!error)
        break;
    }
  }
  _exit(0);
}

} // namespace

CLeftoverReaper::~CLeftoverReaper()
{
  Finish();
}

bool CLeftoverReaper::Start(const std::vector<std::string>& folders)
{
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    return false;
  const int ours = fcntl(ends[0], F_DUPFD_CLOEXEC, kLowestChannel);
  const int theirs = fcntl(ends[1], F_DUPFD_CLOEXEC, kLowestChannel);
  close(ends[0]);
  close(ends[1]);
  // No handler of the program's may run in the reaper before it ignores
  // the signals.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  const pid_t reaper = ours >= 0 && theirs >= 0 ? fork() : -1;
  if (reaper == 0)
    Reap(theirs, folders);
  const int error = errno;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (theirs >= 0)
    close(theirs);
  if (reaper < 0)
  {
    if (ours >= 0)
      close(ours);
    errno = error;
    return false;
  }
  // Out of the group at once, as the reaper moves itself, so that no signal
  // to the group reaches it first.
  setpgid(reaper, reaper);
  m_channel = ours;
  m_reaper = reaper;
  return true;
}

void CLeftoverReaper::Watch(pid_t child)
{
  if (m_channel < 0 || child <= 0)
    return;
  // The child has not been waited for, so the number is still its own.
  const int process = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  if (process < 0)
    return;
  char byte = 0;
  iovec part{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof(control);
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &process, sizeof(process));
  sendmsg(m_channel, &message, MSG_NOSIGNAL);
  close(process);
}

void CLeftoverReaper::Finish()
{
  if (m_channel >= 0)
    close(m_channel);
  m_channel = -1;
  if (m_reaper > 0)
  {
    while (waitpid(m_reaper, nullptr, 0) < 0 && errno == EINTR)
    {
    }
  }
  m_reaper = -1;
}
