#pragma once

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/HostLibrary/Host/CStepWatch.h"
#include "tools/tessel_host/CHeldOutputs.h"

class COutputChannel;
struct signalfd_siginfo;

// The watcher of a watched run (ModuleWatcher): it waits for the child that
// runs the command and ends as the child ended, as a shell expects of any
// command it runs:
// - the signals that stop the host (SIGINT, SIGTERM, SIGHUP; one ignored
//   when the host started stays so) are passed on to the child, and one
//   that ended it ends the watcher too, with no line: the stop was the
//   user's. A child still there at a second stop (a second Ctrl-C), or
//   kGraceSeconds after the first, is killed, which is said in a line: a
//   module may block or ignore them. A stop relayed by the process that
//   runs the host on a display of its own (StopRelay) and the same stop
//   reaching this process too (a terminal's Ctrl-C goes to the whole
//   group) are one stop, and so are the hang-ups of a closed terminal and
//   of the shell that ran the job;
// - a child that stops (a stop signal sent to it, a module's
//   raise(SIGSTOP)) stops the watcher, so that a shell sees a stopped job;
//   a SIGTSTP sent to the watcher alone is passed on, so that the child
//   stops as at a terminal's Ctrl-Z; the watcher continued (fg, kill %1)
//   continues the child, and the child continued alone (a debugger's
//   SIGCONT) continues the watcher, told by the child (ModuleWatcher);
// - an ending of the child other than its command's own (the status it
//   recorded) is said in one line, exit status 1: in a step on a module
//   (CStepWatch tells how), or by a signal or an exit anywhere else (a
//   thread of the plug-in, a finaliser as the process exits), naming the
//   module whose code it was where that is known, else every module loaded.
//   A child ended by SIGPIPE as the reader of the host's output went away
//   ends the watcher by it, as any command whose reader left;
// - the files the child writes are the watcher's to hold (CHeldOutputs):
//   put in place once the child has ended with status 0, else removed,
//   those that were complete named in the line.
// The child never outlives the watcher: the system kills it (SIGKILL) when
// the watcher ends, whatever ended it (ModuleWatcher sets that up).
//
// Threads: the watcher's only thread. The signals it takes are blocked
// before the process forks and read from a descriptor (signalfd): no
// handler runs.
class CChildWatcher
{
public:
  // How long a child may take to end on the signal passed on to it.
  static constexpr int kGraceSeconds = 3;

  // The signals the watcher takes, to block before the process forks so
  // that none is lost or acts before the watch begins.
  static sigset_t Signals();

  // signals: a descriptor of Signals (signalfd, not blocking); returned:
  // where the child records its command's status (-1 until then); channel:
  // the watcher's end, through which the child has its files made and held.
  CChildWatcher(pid_t child, std::string command, int signals, const std::atomic<int>& returned,
                COutputChannel& channel);
  CChildWatcher(const CChildWatcher&) = delete;
  CChildWatcher& operator=(const CChildWatcher&) = delete;

  // Watches until the child has ended, then ends the process.
  [[noreturn]] void Run();

private:
  int MillisecondsToKill() const;
  void TakeSignals();
  void TakeContinue(const struct signalfd_siginfo& taken);
  void TakeStop(int signal, int relayed);
  void PassOn(int signal, int stops);
  void TakeChildChange();
  void StopWithChild();
  void Kill();
  [[noreturn]] void End();
  std::string Naming() const;
  std::string EndingLine() const;
  [[noreturn]] static void EndBySignal(int signal);

  pid_t m_child;
  std::string m_command;
  const std::atomic<int>& m_returned;
  Tessel::Platform::HostLibrary::CStepWatch m_steps;
  int m_signals;
  COutputChannel& m_channel;
  // The files the child writes, placed once it has ended with status 0.
  CHeldOutputs m_held;
  // The first signal passed on; 0: none.
  int m_passed = 0;
  // The stops taken: the user's own signals, and the highest count relayed.
  int m_ownStops = 0;
  int m_relayedStops = 0;
  // A hang-up was taken: another is no further stop.
  bool m_hungUp = false;
  // The child's last change was a stop: the watcher stops with it.
  bool m_childStopped = false;
  std::chrono::steady_clock::time_point m_killAt;
  bool m_killed = false;
  bool m_ended = false;
  int m_status = 0;
};
