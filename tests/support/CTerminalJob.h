#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace Tessel::Testing {

// A program run as an interactive shell runs a job: on a terminal of its
// own (a pseudo-terminal), in the foreground, in a process group of its own
// in a session whose leader is the shell. Keys typed reach the terminal, so
// Ctrl-C and Ctrl-Z are the terminal's signals to the whole foreground
// group, as a user's are. The shell takes the terminal back when the job
// stops, and gives it again with SIGCONT at Foreground (fg).
//
// The job's standard input and output are the terminal (read and dropped by
// the test as it waits); its standard error goes to a file. Every wait is on
// a condition, with a deadline. Whatever is left at the end is killed, and
// so is the job as soon as the test program ends, whatever ended it (a
// crash, SIGKILL): the shell then ends too, and neither holds the test
// program's output, whose reader sees its end as the program's.
//
// Threads: the test's.
class CTerminalJob
{
public:
  static constexpr int kDeadlineSeconds = 60;

  // arguments[0] is the program's path; environment entries are added to
  // the test's.
  CTerminalJob(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& errorPath);
  ~CTerminalJob();
  CTerminalJob(const CTerminalJob&) = delete;
  CTerminalJob& operator=(const CTerminalJob&) = delete;

  // The job's first process (its group's number); -1 when it did not start.
  pid_t GetPid() const { return m_job; }

  // Keys typed at the terminal: "\x03" is Ctrl-C, "\x1a" Ctrl-Z.
  void Type(const std::string& keys) const;
  // As the shell's fg: the terminal given to the job, which is continued.
  // False when the shell has gone: the job has ended.
  bool Foreground() const;

  enum class EHangUp
  {
    kBoth,             // the shell's hang-up and the terminal's were sent
    kEndedAtTheShells, // the job ended at the shell's, before the terminal's
    kNotSent,          // no job, or it did not take the shell's in time
  };
  // As a terminal closed under its job: the shell's SIGHUP to its job, and,
  // once no process of the job is about to take that one (each took it or
  // holds it back), the terminal's own SIGHUP and SIGCONT to its foreground
  // group, which the system sends as the session's leader leaves it. A job
  // may end at the first, as the shell then does, at any moment before the
  // second: which came to pass.
  EHangUp HangUp();

  // Whether the job stopped, or ended, within the deadline; once it has
  // ended, so has the shell.
  bool WaitForStop();
  bool WaitForEnd();
  // Whether the terminal showed the text within the deadline: the echo of
  // a key typed ("^C" once the terminal has sent Ctrl-C's signal), or what
  // the job wrote.
  bool WaitForShown(const std::string& text);
  // Once ended: its exit status, -1 when a signal ended it; that signal.
  int GetExitCode() const;
  int GetSignal() const;

private:
  bool TakeReport(char wanted);
  bool WaitUntil(const std::function<bool()>& done);

  int m_terminal = -1;
  bool m_terminalOpen = true;
  std::string m_shown;
  // The shell's reports ("s" stopped, "e" and the status once ended, "h"
  // the terminal hung up) and the test's commands to it ("f" for fg, "h"
  // for the terminal's hang-up). Stops and hang-ups reported and not yet
  // waited for: one read during another wait is not lost.
  int m_reports = -1;
  int m_commands = -1;
  int m_stopsUnread = 0;
  int m_hangUpsUnread = 0;
  pid_t m_shell = -1;
  pid_t m_job = -1;
  int m_status = 0;
  bool m_ended = false;
};

} // namespace Tessel::Testing
