#pragma once

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/HostLibrary/Host/CStepWatch.h"

// The watcher of a watched run (ModuleWatcher): it waits for the child that
// runs the command and ends as the child ended, as a shell expects of any
// command it runs:
// - the signals that stop the host (SIGINT, SIGTERM, SIGHUP; one ignored
//   when the host started stays so) are passed on to the child, and one
//   that ended it ends the watcher too. A child still there at a second
//   such signal (a second Ctrl-C), or kGraceSeconds after the first, is
//   killed, which is said in a line: a module may block or ignore them;
// - a child that stops (a stop signal sent to it, a module's
//   raise(SIGSTOP)) stops the watcher, so that a shell sees a stopped job;
//   the watcher continued (fg, kill %1) continues the child;
// - an ending of the child other than its command's own (the status it
//   recorded) is said in one line, exit status 1: in a step on a module
//   (CStepWatch tells how), or by a signal or an exit anywhere else (a
//   thread of the plug-in, a finaliser as the process exits). A child ended
//   by SIGPIPE as the reader of the host's output went away ends the
//   watcher by it, as any command whose reader left.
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
  // where the child records its command's status (-1 until then).
  CChildWatcher(pid_t child, std::string command, int signals, const std::atomic<int>& returned);
  CChildWatcher(const CChildWatcher&) = delete;
  CChildWatcher& operator=(const CChildWatcher&) = delete;

  // Watches until the child has ended, then ends the process.
  [[noreturn]] void Run();

private:
  int MillisecondsToKill() const;
  void TakeSignals();
  void PassOn(int signal);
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
  // The first signal passed on; 0: none.
  int m_passed = 0;
  std::chrono::steady_clock::time_point m_killAt;
  bool m_killed = false;
  bool m_ended = false;
  int m_status = 0;
};
