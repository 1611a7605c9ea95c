#pragma once

#include <signal.h>
#include <sys/signalfd.h>
#include <sys/types.h>

// A stop the user asked of the host (Ctrl-C, a kill, a closed terminal),
// relayed by the process that runs the command on a display of its own
// (CPrivateDisplay) to that run's process (a watcher, CChildWatcher): the
// same signal, sent with sigqueue and carrying how many stops the relaying
// process has taken. A terminal's Ctrl-C or a kill of the process group
// reaches both processes; the run's watcher takes the relay and its own
// copy as one stop, and a second stop only when a count says so.
//
// Threads: any; Send is safe in a signal handler.
namespace StopRelay {

// Marks a value as a relay's: the count is in its low byte.
constexpr int kTag = 0x53540000;
constexpr int kCountMask = 0xFF;

// Relays signal to pid as the stop numbered count (1 for the first).
inline bool Send(pid_t pid, int signal, int count)
{
  union sigval value;
  value.sival_int = kTag | (count & kCountMask);
  return sigqueue(pid, signal, value) == 0;
}

// The count a signal taken from a signalfd carries when it is a relay from
// the process parent; 0 when it is any other (the user's own).
inline int CountOf(const struct signalfd_siginfo& taken, pid_t parent)
{
  const int value = static_cast<int>(taken.ssi_int);
  if (taken.ssi_code != SI_QUEUE || static_cast<pid_t>(taken.ssi_pid) != parent || (value & ~kCountMask) != kTag)
    return 0;
  return value & kCountMask;
}

} // namespace StopRelay
