#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

namespace Tessel::Testing {

// Processes a test started, directly or not, watched for their end through
// descriptors of their own (pidfd), opened while they run: a process number
// used again later is never taken for one of them, and a process that is
// no child of the test's is waited for too.
class CProcessEnds
{
public:
  explicit CProcessEnds(const std::vector<pid_t>& processes)
  {
    for (pid_t pid : processes)
    {
      const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
      if (handle >= 0)
        m_handles.emplace_back(pid, handle);
    }
  }
  ~CProcessEnds()
  {
    for (const auto& [pid, handle] : m_handles)
      close(handle);
  }
  CProcessEnds(const CProcessEnds&) = delete;
  CProcessEnds& operator=(const CProcessEnds&) = delete;

  // Waits until each has ended (a process not yet waited for by its parent
  // has ended), within one deadline for them all; those still running.
  std::vector<pid_t> WaitForAll(std::chrono::milliseconds deadline) const
  {
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::vector<pid_t> running;
    for (const auto& [pid, handle] : m_handles)
    {
      pollfd ended{handle, POLLIN, 0};
      int ready = 0;
      for (;;)
      {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        ready = poll(&ended, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready >= 0 || errno != EINTR)
          break;
      }
      if (ready <= 0)
        running.push_back(pid);
    }
    return running;
  }

  // Kills (SIGKILL) those still running: what a failed test would leave.
  void KillRemaining() const
  {
    for (const auto& [pid, handle] : m_handles)
      syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0);
  }

private:
  std::vector<std::pair<pid_t, int>> m_handles;
};

} // namespace Tessel::Testing
