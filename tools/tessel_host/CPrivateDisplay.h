#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "tools/tessel_host/CDisplayFolders.h"
#include "tools/tessel_host/CLeftoverReaper.h"

// An X server of its own for a run of the program without a display: Xvfb,
// started without a shell on the first free display number (it tells it
// through -displayfd once it accepts connections), listening on no TCP port,
// with GNUstep's notification and pasteboard servers private to the run
// (GNUstep finds them through TEMP, a folder of the run) and GNUstep's user
// files below HOME (GNUSTEP_CONFIG_FILE, a configuration of the run). The
// run's folder and GNUstep's files lie where CDisplayFolders puts them,
// made before anything starts. The servers run each in a process group of
// its own, which no signal of the user's reaches (the terminal's, a kill of
// the host's group). The program runs again as a child with DISPLAY, TEMP
// and GNUSTEP_CONFIG_FILE set (GNUstep reads the environment as a process
// starts); this process stays to stop everything it started and remove the
// folders once the child ends, whether it exits, fails or crashes, and on
// SIGINT, SIGTERM or SIGHUP (the child first, then the servers all at once,
// each told SIGTERM and killed when it has not ended within a few seconds or
// at a second signal, the socket a killed Xvfb leaves removed; the signal
// then ends this process as before). Nothing
// outlives it whatever ended it: every process it starts is killed by the
// system should it end first (PR_SET_PDEATHSIG; Xvfb is told SIGTERM, on
// which it removes its socket), and a reaper forked first (CLeftoverReaper)
// kills what is left and removes the folders.
//
// Threads: the main thread of the host's first process (the editor command
// calls Run there when DISPLAY is unset), before the program runs anything
// else; the run and the servers are processes of their own. Run forks and waits for the children there, with the stopping signals held
// back but while it waits; the signal handler reads only the process IDs
// recorded, each written before the count that makes it seen.
class CPrivateDisplay
{
public:
  // How long the server may take to start.
  static constexpr int kStartSeconds = 30;

  CPrivateDisplay() = default;
  ~CPrivateDisplay();
  CPrivateDisplay(const CPrivateDisplay&) = delete;
  CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

  // Runs this program again with arguments on the display; its exit status,
  // or 1 (reported) when TMPDIR cannot be used, Xvfb is missing, ends or
  // does not start in time. A stop
  // of this process (SIGINT, SIGTERM, SIGHUP; the hang-ups of a terminal
  // and of a shell one stop) is relayed to the run (StopRelay), and ends
  // this process by the same signal once everything is stopped, but where
  // the run ended with status 0: its files are in place, and it counts. A
  // run ended by a signal of another kind is told in one line beginning
  // with naming ("editor: the run on its display with ..."), exit status 1.
  int Run(char** arguments, const std::string& naming);

private:
  bool Start();
  // Stops what Start started and removes the folders. Safe to call again.
  void Stop();
  // How often Xvfb is started when it exits as it starts.
  static constexpr int kServerStarts = 3;
  enum class EServerStart
  {
    kStarted,
    kFailed,
    // It exited before it gave a display: start it again.
    kAgain,
  };
  EServerStart StartServer(const std::string& server, bool again);
  void TellServerEnded(int status, const std::string& when);
  void TellServerEndedUnderRun();
  void StartHelpers();
  // A child just started: stopped with the others, killed by the reaper.
  void Adopt(pid_t child);

  CDisplayFolders m_folders;
  CLeftoverReaper m_reaper;
  pid_t m_server = -1;
  std::vector<pid_t> m_helpers;
};
