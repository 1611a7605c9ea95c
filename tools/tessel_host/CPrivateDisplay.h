#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// An X server of its own for a run of the program without a display: Xvfb,
// started without a shell on the first free display number (it tells it
// through -displayfd once it accepts connections), listening on no TCP port,
// with GNUstep's notification and pasteboard servers private to the run
// (GNUstep finds them through TEMP, a folder of the run) and GNUstep's user
// files below HOME (GNUSTEP_CONFIG_FILE, a configuration of the run). The
// program runs again as a child with DISPLAY, TEMP and GNUSTEP_CONFIG_FILE
// set (GNUstep reads the environment
// as a process starts); this process stays to stop everything it started by
// PID once the child ends, whether it exits, fails or crashes, and on
// SIGINT, SIGTERM or SIGHUP (the child first, then the servers; the signal
// then ends this process as before).
//
// Threads: the main thread, before the program runs anything else: Run
// forks and waits for the children there; the signal handler, on whatever
// thread takes the signal, reads only the process IDs recorded, each
// written before the count that makes it seen.
class CPrivateDisplay
{
public:
  // How long the server may take to start.
  static constexpr int kStartSeconds = 30;

  CPrivateDisplay() = default;
  ~CPrivateDisplay();
  CPrivateDisplay(const CPrivateDisplay&) = delete;
  CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;

  // Runs this program again with arguments on the display; its exit status
  // (128 + the signal that ended it), or 1 (reported) when Xvfb is missing
  // or does not start in time.
  int Run(char** arguments);

private:
  bool Start();
  // Stops what Start started. Safe to call again.
  void Stop();
  bool StartServer();
  void StartHelpers();

  std::string m_folder;
  pid_t m_server = -1;
  std::vector<pid_t> m_helpers;
};
