#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "tools/tessel_host/CLeftoverReaper.h"

// An X server of its own for a run of the program without a display: Xvfb,
// started without a shell on the first free display number (it tells it
// through -displayfd once it accepts connections), listening on no TCP port,
// with GNUstep's notification and pasteboard servers private to the run
// (GNUstep finds them through TEMP, a folder of the run) and GNUstep's user
// files below HOME (GNUSTEP_CONFIG_FILE, a configuration of the run). The
// run's folder lies in TMPDIR (else /tmp; a relative one taken from the
// current folder), and GNUstep's files (TEMP, the configuration) in it where
// GNUstep can take its path: where the Unix sockets GNUstep makes there fit
// the system's limit on their paths, and the path has no new line, no
// backslash and no name GNUstep reads as a drive; else they lie in a folder
// of the run's own in /tmp (MakeFolders). A TMPDIR too long for the
// server's log is refused before anything starts (one that is not UTF-8, as
// no variable may be, the editor command refuses before). The servers run
// each in a process group of its own, which no signal of the user's reaches
// (the terminal's, a kill of the host's group). The program runs again as a
// child with DISPLAY, TEMP and GNUSTEP_CONFIG_FILE set (GNUstep reads the environment as a process
// starts); this process stays to stop everything it started and remove the
// folders once the child ends, whether it exits, fails or crashes, and on
// SIGINT, SIGTERM or SIGHUP (the child first, then the servers, each told
// SIGTERM and killed when it has not ended within a few seconds or at a
// second signal; the signal then ends this process as before). Nothing
// outlives it whatever ended it: every process it starts is killed by the
// system should it end first (PR_SET_PDEATHSIG; Xvfb is told SIGTERM, on
// which it removes its socket), and a reaper forked first (CLeftoverReaper)
// kills what is left and removes the folders.
//
// Threads: the main thread, before the program runs anything else: Run
// forks and waits for the children there, with the stopping signals held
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
  bool MakeFolders();
  // Stops what Start started and removes the folders. Safe to call again.
  void Stop();
  bool StartServer(const std::string& server);
  void StartHelpers();
  // A child just started: stopped with the others, killed by the reaper.
  void Adopt(pid_t child);

  std::string m_folder;
  // Where GNUstep's files lie: m_folder, or a folder apart (m_gnustepApart)
  // where TMPDIR's path cannot hold them; its sockets (TEMP) in m_sockets.
  std::string m_gnustep;
  std::string m_gnustepApart;
  std::string m_sockets;
  CLeftoverReaper m_reaper;
  pid_t m_server = -1;
  std::vector<pid_t> m_helpers;
};
