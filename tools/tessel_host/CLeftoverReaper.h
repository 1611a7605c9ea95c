#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// What a run leaves should the program end without stopping it itself
// (SIGKILL, a crash): a small process forked first, before the program
// starts anything, that waits on a channel whose other end only the program
// holds (close-on-exec, so no program it starts holds it too). When that
// end closes, whatever ended the program, the reaper stops the processes it
// was told of (SIGTERM, then SIGKILL to those that have not ended within a
// few seconds; each through a descriptor of its own, so that a process
// number used again is never hit) and waits for their end, removes the
// folders, and exits. It leaves the program's process group, so that
// Ctrl-C or a kill of the group cannot end it before the program has
// ended, ignores the signals that stop a program, and holds none of the
// program's descriptors (a reader of the program's output sees its end when
// the program ends).
//
// Threads: the main thread of a process that runs no other: the reaper is
// forked without an exec.
class CLeftoverReaper
{
public:
  CLeftoverReaper() = default;
  // Finish.
  ~CLeftoverReaper();
  CLeftoverReaper(const CLeftoverReaper&) = delete;
  CLeftoverReaper& operator=(const CLeftoverReaper&) = delete;

  // Starts the reaper of the folders; false (nothing started) when it
  // cannot.
  bool Start(const std::vector<std::string>& folders);

  // A child just started, not yet waited for: killed with the others should
  // the program end first.
  void Watch(pid_t child);

  // Ends the reaper and waits for it, once the program stopped what it
  // started and removed the folders itself; the reaper finds them gone.
  void Finish();

private:
  int m_channel = -1;
  pid_t m_reaper = -1;
};
