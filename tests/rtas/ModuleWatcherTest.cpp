#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/HostLibrary/Host/CStepWatch.h"
#include "tests/rtas/ModuleRuns.h"
#include "tests/support/CTerminalJob.h"
#include "tests/support/PollUntil.h"
#include "tests/support/ProcessFiles.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace {

// A run of the command-line host as a shell runs a job: a process group of
// its own, its outputs read, the line the test module writes to a
// descriptor of its own as it begins to misbehave (its process number),
// whether the host stopped or ended, and what of its group is left. The
// test is the subreaper of the run, so that what the host leaves running is
// the test's to see end. Every wait is on a condition, with a deadline;
// whatever is left at the end is killed.
class CHostJob
{
public:
  static constexpr int kDeadlineSeconds = 60;
  static constexpr int kMarkDescriptor = 9;
  // The output of a host started with its standard input and output closed
  // (`<&- >&-`).
  static constexpr int kClosed = -2;

  // output: the descriptor the host's standard output goes to; -1, a pipe
  // the job reads; kClosed. traced: run under the test as its tracer (a
  // debugger), passing on every signal but its exec's.
  CHostJob(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int output = -1,
           bool traced = false)
    : m_traced(traced)
  {
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &childEnded, &m_mask);
    m_childEnded = signalfd(-1, &childEnded, SFD_CLOEXEC | SFD_NONBLOCK);
    int out[2] = {-1, -1}, err[2], mark[2];
    if ((output == -1 && pipe2(out, O_CLOEXEC) != 0) || pipe2(err, O_CLOEXEC) != 0 || pipe2(mark, O_CLOEXEC) != 0)
      return;
    m_out = out[0];
    m_err = err[0];
    m_mark = mark[0];
    const int hostOut = output >= 0 ? output : out[1];
    Start(arguments, environment, hostOut, err[1], mark[1]);
    for (int end : {out[1], err[1], mark[1]})
      if (end >= 0)
        close(end);
  }

  ~CHostJob()
  {
    if (m_pid > 0)
    {
      kill(-m_pid, SIGKILL);
      while (waitpid(-m_pid, nullptr, __WALL) > 0 || errno == EINTR)
      {
      }
    }
    for (int descriptor : {m_out, m_err, m_mark, m_childEnded})
      if (descriptor >= 0)
        close(descriptor);
    pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
  }

  pid_t GetPid() const { return m_pid; }
  const std::string& GetOut() const { return m_outText; }
  const std::string& GetErr() const { return m_errText; }
  // The signals the host's own process took while traced (but traps).
  const std::vector<int>& GetTracedSignals() const { return m_tracedSignals; }

  // As a shell sends one to the job (its process group), or to the host.
  void SignalJob(int signal) const { kill(-m_pid, signal); }
  void Signal(int signal) const { kill(m_pid, signal); }

  // The process number the test module wrote as it began to misbehave; 0
  // when it wrote none.
  pid_t WaitForMark()
  {
    WaitUntil([&] { return m_markText.find('\n') != std::string::npos || m_ended; });
    return static_cast<pid_t>(std::atoi(m_markText.c_str()));
  }

  bool WaitForStop() { return WaitUntil([&] { return m_stopped || m_ended; }) && m_stopped; }

  // The host ended, and its outputs closed by every process that held them.
  bool WaitForEnd() { return WaitUntil([&] { return m_ended && m_out < 0 && m_err < 0; }); }
  bool HasEnded() const { return m_ended; }
  // The exit status; -1 when a signal ended the host.
  int GetExitCode() const { return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1; }
  int GetSignal() const { return WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0; }

  // Every process of the job has ended (an orphan ends as the test's child).
  bool WaitForNothingLeft()
  {
    return WaitUntil([&] { return m_ended && m_groupEmpty && kill(-m_pid, 0) != 0 && errno == ESRCH; });
  }

private:
  void Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int out,
             int err, int mark)
  {
    std::vector<std::string> command{TESSEL_HOST_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = environment;
    variables.push_back("TESSEL_TEST_MARK_FD=" + std::to_string(kMarkDescriptor));
    for (char** variable = environ; *variable != nullptr; ++variable)
      variables.emplace_back(*variable);
    std::vector<char*> argv, envp;
    for (std::string& argument : command)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables)
      envp.push_back(variable.data());
    envp.push_back(nullptr);
    if (m_traced)
    {
      // Only calls safe after a fork, then the exec.
      m_pid = fork();
      if (m_pid == 0)
      {
        setpgid(0, 0);
        sigprocmask(SIG_SETMASK, &m_mask, nullptr);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // dup2 onto itself would leave it closed on exec.
        if (mark == kMarkDescriptor)
          fcntl(mark, F_SETFD, 0);
        else
          dup2(mark, kMarkDescriptor);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
      }
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0)
    {
      posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    }
    else
    {
      posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, mark, kMarkDescriptor);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &m_mask);
    if (posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
      m_pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }

  bool WaitUntil(const std::function<bool()>& done)
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
    while (m_pid > 0 && !done())
    {
      const auto left = deadline - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero())
        return false;
      struct pollfd events[] = {
        {m_childEnded, POLLIN, 0}, {m_out, POLLIN, 0}, {m_err, POLLIN, 0}, {m_mark, POLLIN, 0}};
      // A thread of the program that takes SIGCHLD itself (it is held back
      // in this one alone) leaves the descriptor silent: the changes are
      // looked for at least this often all the same.
      const auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(left), std::chrono::milliseconds(100));
      poll(events, 4, static_cast<int>(wait.count()));
      Read(m_out, m_outText);
      Read(m_err, m_errText);
      Read(m_mark, m_markText);
      signalfd_siginfo taken;
      while (read(m_childEnded, &taken, sizeof(taken)) > 0)
      {
      }
      Reap();
    }
    return m_pid > 0;
  }

  static void Read(int& descriptor, std::string& text)
  {
    if (descriptor < 0)
      return;
    char buffer[64 * 1024];
    for (;;)
    {
      struct pollfd ready = {descriptor, POLLIN, 0};
      if (poll(&ready, 1, 0) != 1)
        return;
      const ssize_t n = read(descriptor, buffer, sizeof(buffer));
      if (n > 0)
      {
        text.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR)
        continue;
      close(descriptor);
      descriptor = -1;
      return;
    }
  }

  // Takes every change of the job's processes that are the test's children:
  // the host's stops and end, and the end of what it left.
  void Reap()
  {
    for (;;)
    {
      int status = 0;
      const pid_t changed = waitpid(-m_pid, &status, WNOHANG | WUNTRACED | __WALL);
      if (changed < 0 && errno == ECHILD)
        m_groupEmpty = m_ended;
      if (changed <= 0)
        return;
      if (changed != m_pid)
        continue;
      if (WIFSTOPPED(status) && m_traced)
      {
        // A trap is the tracer's own (an exec's); every other signal the
        // traced process's.
        const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
        if (signal != 0)
          m_tracedSignals.push_back(signal);
        ptrace(PTRACE_CONT, m_pid, nullptr, signal);
      }
      else if (WIFSTOPPED(status))
      {
        m_stopped = true;
      }
      else
      {
        m_ended = true;
        m_status = status;
      }
    }
  }

  bool m_traced;
  sigset_t m_mask;
  int m_childEnded = -1;
  int m_out = -1;
  int m_err = -1;
  int m_mark = -1;
  pid_t m_pid = -1;
  std::string m_outText;
  std::string m_errText;
  std::string m_markText;
  bool m_stopped = false;
  bool m_ended = false;
  bool m_groupEmpty = false;
  int m_status = 0;
  std::vector<int> m_tracedSignals;
};

// The files and folders in folder, with their sizes.
std::set<std::string> FolderListing(const std::filesystem::path& folder)
{
  std::set<std::string> listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    listing.insert(entry.path().string() + (entry.is_regular_file() ? " " + std::to_string(entry.file_size()) : ""));
  return listing;
}

// How a row expects the host to end.
struct SJobEnd
{
  int exitCode; // -1: by a signal
  int signal;   // 0: by an exit
};

// A scratch folder holding a copy of the misbehaving plug-in, its data
// folder beside it, and a sound to render.
class CModuleWatcherTest : public ::testing::Test
{
protected:
  CModuleWatcherTest()
  {
    std::string pattern = ::testing::TempDir() + "watchXXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      ADD_FAILURE() << "no scratch folder";
    m_folder = pattern;
    m_plugin = (m_folder / "misbehaving.so").string();
    std::filesystem::copy_file(TESSEL_MISBEHAVING_PLUGIN_PATH, m_plugin);
    std::filesystem::create_directory(m_folder / "misbehaving data");
  }
  ~CModuleWatcherTest() override { std::filesystem::remove_all(m_folder); }

  std::string Input()
  {
    const std::string input = (m_folder / "in.wav").string();
    if (!std::filesystem::exists(input))
    {
      CHostJob job({"generate", input, "--seconds", "0.05"}, {});
      EXPECT_TRUE(job.WaitForEnd() && job.GetExitCode() == 0) << job.GetErr();
    }
    return input;
  }

  // The render's target, holding an earlier render's bytes.
  std::string EarlierOutput()
  {
    const std::string output = (m_folder / "out.wav").string();
    std::ofstream(output) << kEarlier;
    return output;
  }

  // After a row: the host ended as expected, nothing of its job is left
  // running and the folder holds what it held before.
  void ExpectEnd(CHostJob& job, const SJobEnd& end, const std::set<std::string>& before)
  {
    EXPECT_TRUE(job.WaitForEnd()) << "the host is still there";
    EXPECT_EQ(job.GetExitCode(), end.exitCode) << job.GetErr();
    EXPECT_EQ(job.GetSignal(), end.signal) << job.GetErr();
    EXPECT_TRUE(job.WaitForNothingLeft()) << "a process of the run is still there";
    EXPECT_EQ(FolderListing(m_folder), before);
  }

  static std::string Misbehave(const std::string& how) { return "TESSEL_TEST_MISBEHAVE=" + how; }

  static constexpr char kEarlier[] = "an earlier render";

  std::filesystem::path m_folder;
  std::string m_plugin;
};

} // namespace

// A module that blocks or ignores the signals that stop the host ends with
// the run all the same: the watched child dies with the host whatever ended
// it (kill -9: it was left running with parent 1), and a second signal, or
// the grace time after the first passed on, kills it (Ctrl-C twice and
// SIGTERM left both running), which is said. Nothing of the run is left.
TEST_F(CModuleWatcherTest, KillAndCtrlCEndAModuleThatBlocksOrIgnoresThem)
{
  struct SRow
  {
    const char* name;
    const char* misbehaviour;
    std::function<void(CHostJob&)> stop;
    SJobEnd end;
    const char* said; // the line's end, or nothing said
  };
  const SRow rows[] = {
    {"kill -9 of the host, the module blocking every signal", "initialiser:block",
     [](CHostJob& job) { job.Signal(SIGKILL); }, {-1, SIGKILL}, nullptr},
    {"Ctrl-C twice, the module ignoring it", "initialiser:ignore",
     [](CHostJob& job) {
       job.SignalJob(SIGINT);
       job.SignalJob(SIGINT);
     },
     {-1, SIGINT}, "did not end on signal 2 (interrupt): it was killed"},
    // Two signals of one kind sent at once may come as one: then the grace
    // time ends the run, and a second signal of another kind kills at once.
    {"a hang-up, then Ctrl-C, the module ignoring them", "initialiser:ignore",
     [](CHostJob& job) {
       job.SignalJob(SIGHUP);
       job.SignalJob(SIGINT);
     },
     {-1, SIGHUP}, "did not end on signal 1 (hangup): it was killed"},
    {"SIGTERM to the host, the module ignoring it", "initialiser:ignore",
     [](CHostJob& job) { job.Signal(SIGTERM); }, {-1, SIGTERM},
     "did not end on signal 15 (terminated): it was killed"},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::set<std::string> before = FolderListing(m_folder);
    CHostJob job({"info", m_plugin}, {Misbehave(row.misbehaviour)});
    if (job.WaitForMark() == 0)
    {
      ADD_FAILURE() << "the module did not begin to misbehave: " << job.GetErr();
      continue;
    }
    row.stop(job);
    ExpectEnd(job, row.end, before);
    std::vector<std::string> said;
    if (row.said != nullptr)
      said.push_back("tessel_host: info: the run with the plug-in \"" + m_plugin + "\" " + row.said);
    EXPECT_EQ(Tessel::Testing::HostErrorLines(job.GetErr()), said) << job.GetErr();
  }
}

// A module that stops itself (raise(SIGSTOP) as it loads) makes the host a
// stopped job, which a shell's kill %1 (SIGTERM and SIGCONT to the job)
// ends, a SIGCONT to the host goes on with, and kill -9 ends with nothing
// left: the host waited on as a running job, the child stopped for ever.
// The plug-in's process continued alone, as a debugger does, continues the
// host too (it stayed stopped until someone continued it).
TEST_F(CModuleWatcherTest, AModuleThatStopsItselfMakesAStoppedJob)
{
  struct SRow
  {
    const char* name;
    std::function<void(CHostJob&, pid_t)> act;
    SJobEnd end;
  };
  const SRow rows[] = {
    {"kill %1",
     [](CHostJob& job, pid_t) {
       job.SignalJob(SIGTERM);
       job.SignalJob(SIGCONT);
     },
     {-1, SIGTERM}},
    {"continued", [](CHostJob& job, pid_t) { job.Signal(SIGCONT); }, {0, 0}},
    {"the plug-in's process continued alone", [](CHostJob&, pid_t child) { kill(child, SIGCONT); }, {0, 0}},
    {"kill -9", [](CHostJob& job, pid_t) { job.Signal(SIGKILL); }, {-1, SIGKILL}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::set<std::string> before = FolderListing(m_folder);
    CHostJob job({"info", m_plugin}, {Misbehave("initialiser:stop")});
    const pid_t child = job.WaitForMark();
    if (child == 0 || !job.WaitForStop())
    {
      ADD_FAILURE() << "the host is no stopped job";
      continue;
    }
    row.act(job, child);
    ExpectEnd(job, row.end, before);
    EXPECT_EQ(job.GetErr(), "");
    if (row.end.exitCode == 0)
    {
      EXPECT_EQ(job.GetOut().rfind("Module: " + m_plugin + "\n", 0), 0u) << job.GetOut();
    }
  }
}

// Every ending of the run other than its command's own is one line naming
// the command and the module, exit status 1: a thread of the plug-in
// crashing or calling exit(0) (which ended the host by the signal, or with
// status 0), a fault as the module is closed or in a finaliser or a
// thread-local destructor as the process exits (a signal of the host's, the
// listing lost when it went to a pipe). A thread of the plug-in calling
// through a null pointer, in the editor beside the host's GUI half, is the
// plug-in's alone, as a call to any other bad address is (both modules were
// named). What the
// command printed reaches its pipe whole first; a write that fails (the
// module closed the output, a full disk, an output closed by whoever
// started the host, with its input: the listing went to the standard error,
// exit 0) is a failure said in one line (exit 0 and nothing printed). A
// render that fails so leaves its sound as it was, though it was complete
// (it was put in place before the exit failed): the line says it was not
// written.
TEST_F(CModuleWatcherTest, EveryOtherEndingOfTheRunIsOneLineAndAFailure)
{
  const std::string input = Input();
  const std::string output = EarlierOutput();
  const std::string named = "the run with the plug-in \"" + m_plugin + "\" ";
  const std::string before = "before the command was done";
  const std::string after = "as the process exited, after the command was done";
  const std::string unwritten = "; \"" + output + "\" was not written";
  const std::string closed = "cannot write to the standard output: Bad file descriptor";
  enum class EOutput
  {
    kPipe,
    kFull,   // /dev/full
    kClosed, // closed, and the input too
  };
  struct SRow
  {
    const char* name;
    const char* misbehaviour;
    const char* command;
    EOutput output;
    std::string line;
    bool listed; // the listing reaches the pipe whole
  };
  const SRow rows[] = {
    {"a thread crashing", "set-up:crash", "render", EOutput::kPipe,
     "render: " + named + "ended by signal 11 (segmentation fault) " + before, false},
    {"a thread calling exit(0)", "set-up:exit", "render", EOutput::kPipe,
     "render: " + named + "ended with exit status 0 " + before, false},
    {"a thread calling through a null pointer, in the editor", "set-up:call-null", "editor", EOutput::kPipe,
     "editor: " + named + "ended by signal 11 (segmentation fault) " + before, false},
    {"a finaliser crashing as the module is closed", "finaliser:crash", "info", EOutput::kPipe,
     "the plug-in \"" + m_plugin + "\" is damaged: closing it ended by signal 11 (segmentation fault)", true},
    {"a finaliser crashing as the process exits", "exit:crash", "info", EOutput::kPipe,
     "info: " + named + "ended by signal 11 (segmentation fault) " + after, true},
    {"a thread-local destructor crashing as the process exits", "thread-local:crash", "info", EOutput::kPipe,
     "info: " + named + "ended by signal 11 (segmentation fault) " + after, true},
    {"the output closed by the module's entry", "entry:close-output", "info", EOutput::kPipe, closed, false},
    {"the output a full disk", "none", "info", EOutput::kFull,
     "cannot write to the standard output: No space left on device", false},
    {"the input and output closed by whoever started the host", "none", "info", EOutput::kClosed, closed, false},
    {"the input and output closed, the help asked for", "none", "--help", EOutput::kClosed, closed, false},
    // The whole help, longer than the output's buffer ("a write failed").
    {"the output a full disk, the help asked for", "none", "--help", EOutput::kFull,
     "cannot write to the standard output: No space left on device", false},
    // The render's files were complete, and put in place (exit status 1).
    {"a finaliser crashing as the process exits, after a render", "exit:crash", "render", EOutput::kPipe,
     "render: " + named + "ended by signal 11 (segmentation fault) " + after + unwritten, false},
    {"a thread-local destructor crashing as the process exits, after a render", "thread-local:crash", "render",
     EOutput::kPipe, "render: " + named + "ended by signal 11 (segmentation fault) " + after + unwritten, false},
    {"the output closed by the module's entry, in a render", "entry:close-output", "render", EOutput::kPipe, closed,
     false},
    {"the output a full disk, after a render", "none", "render", EOutput::kFull,
     "cannot write to the standard output: No space left on device", false},
    {"the input and output closed by whoever started the host, in a render", "none", "render", EOutput::kClosed,
     closed, false},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::set<std::string> listing = FolderListing(m_folder);
    const int full = row.output == EOutput::kFull ? open("/dev/full", O_WRONLY | O_CLOEXEC) : -1;
    using SArguments = std::vector<std::string>;
    const std::string command = row.command;
    // The editor ends before it shows anything: its snapshot is never made.
    const SArguments arguments =
      command == "render"   ? SArguments{command, m_plugin, input, output}
      : command == "editor" ? SArguments{command, m_plugin, "--snapshot", (m_folder / "shot.png").string()}
      : command == "--help" ? SArguments{command}
                            : SArguments{command, m_plugin};
    CHostJob job(arguments, {Misbehave(row.misbehaviour)}, row.output == EOutput::kClosed ? CHostJob::kClosed : full);
    if (full >= 0)
      close(full);
    ExpectEnd(job, {1, 0}, listing);
    const std::vector<std::string> said{"tessel_host: " + row.line};
    std::vector<std::string> lines = Tessel::Testing::HostErrorLines(job.GetErr());
    // A sanitizer's report of a call to nowhere may be cut short (its stack
    // unwound from nowhere): the host's own lines are compared.
    if (std::string(row.misbehaviour).find(":call-") != std::string::npos)
      lines.erase(std::remove_if(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.rfind("tessel_host: ", 0) != 0; }),
                  lines.end());
    EXPECT_EQ(lines, said) << job.GetErr();
    if (row.listed)
    {
      EXPECT_EQ(job.GetOut().rfind("Module: " + m_plugin + "\n", 0), 0u) << job.GetOut();
      EXPECT_NE(job.GetOut().find("\n  automatable: yes\n"), std::string::npos) << job.GetOut();
    }
  }
}

// What a step wrote to the standard error is passed on, held within a fixed
// bound: a sanitizer's report whole, then the line (it was cut to its ERROR
// line); a flood of a mebibyte its first and last bytes, the count left out
// said between them (all but its last 64 KiB dropped unsaid, the whole kept
// in a memory file); a module's path of nearly PATH_MAX named whole (cut at
// 1,024 bytes).
TEST_F(CModuleWatcherTest, WhatAStepWroteIsPassedOnWithinABound)
{
  using Tessel::Platform::HostLibrary::CStepWatch;
  {
    SCOPED_TRACE("a sanitizer's report as the module loads");
    CHostJob job({"info", m_plugin}, {Misbehave("initialiser:report")});
    const pid_t child = job.WaitForMark();
    EXPECT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetExitCode(), 1);
    const std::string id = "==" + std::to_string(child) + "==";
    const std::string error = id + "ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc "
                                   "0x7f0000001000";
    EXPECT_EQ(job.GetErr(),
              "=================================================================\n" + error +
                "\n"
                "READ of size 4 at 0x602000000010 thread T0\n"
                "    #0 0x7f0000001000 in Misbehave (misbehaving.so+0x1000)\n"
                "    #1 0x7f0000002000 in Initialise (misbehaving.so+0x2000)\n"
                "SUMMARY: AddressSanitizer: heap-use-after-free (misbehaving.so+0x1000) in Misbehave\n" +
                id + "ABORTING\n" + "tessel_host: cannot load the plug-in \"" + m_plugin +
                "\": it is damaged: loading it ended the process with exit status 1: " + error + "\n");
    EXPECT_TRUE(job.WaitForNothingLeft());
  }
  {
    SCOPED_TRACE("a flood as the module loads");
    constexpr std::size_t kFlood = 1024 * 1024;
    CHostJob job({"info", m_plugin},
                 {Misbehave("initialiser:flood"), "TESSEL_TEST_FLOOD_BYTES=" + std::to_string(kFlood)});
    EXPECT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetExitCode(), 0) << job.GetErr().substr(0, 200);
    const std::string& error = job.GetErr();
    const std::size_t left = kFlood - CStepWatch::kKeptHead - CStepWatch::kKeptTail;
    const std::string note = "tessel_host: note: " + std::to_string(left) +
                             " bytes the step wrote to the standard error are left out here (the first " +
                             std::to_string(CStepWatch::kKeptHead) + " and the last " +
                             std::to_string(CStepWatch::kKeptTail) + " are kept)\n";
    const std::size_t at = error.find(note);
    EXPECT_EQ(at, CStepWatch::kKeptHead) << error.size() << " bytes";
    EXPECT_EQ(error.size(), CStepWatch::kKeptHead + note.size() + CStepWatch::kKeptTail);
    // The lines are numbered by their offset in the flood.
    if (at == CStepWatch::kKeptHead && error.size() == at + note.size() + CStepWatch::kKeptTail)
    {
      EXPECT_EQ(std::atol(error.c_str()), 0);
      EXPECT_EQ(std::atol(error.c_str() + at - 64), static_cast<long>(CStepWatch::kKeptHead - 64));
      EXPECT_EQ(std::atol(error.c_str() + at + note.size()), static_cast<long>(kFlood - CStepWatch::kKeptTail));
      EXPECT_EQ(std::atol(error.c_str() + error.size() - 64), static_cast<long>(kFlood - 64));
    }
    EXPECT_TRUE(job.WaitForNothingLeft());
  }
  {
    SCOPED_TRACE("a path of nearly PATH_MAX");
    std::filesystem::path folder = m_folder;
    while (folder.string().size() < PATH_MAX - 300)
      folder /= std::string(200, 'f');
    std::filesystem::create_directories(folder / "misbehaving data");
    const std::string plugin = (folder / "misbehaving.so").string();
    std::filesystem::copy_file(m_plugin, plugin);
    CHostJob job({"info", plugin}, {Misbehave("initialiser:crash")});
    EXPECT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetExitCode(), 1);
    EXPECT_EQ(job.GetErr(), "tessel_host: cannot load the plug-in \"" + plugin +
                              "\": it is damaged: loading it ended by signal 11 (segmentation fault)\n");
    EXPECT_TRUE(job.WaitForNothingLeft());
  }
}

// A run under a debugger (a tracer of the host), or told --no-watch, loads
// the plug-in in the host's own process: the debugger sees the module's
// fault there (it followed the watcher, and a child it had left crashed).
TEST_F(CModuleWatcherTest, ADebuggerSeesTheModuleInTheHostsOwnProcess)
{
  for (const bool traced : {false, true})
  {
    SCOPED_TRACE(traced ? "traced" : "--no-watch");
    const std::vector<std::string> arguments =
      traced ? std::vector<std::string>{"info", m_plugin} : std::vector<std::string>{"info", "--no-watch", m_plugin};
    CHostJob job(arguments, {Misbehave("initialiser:crash")}, -1, traced);
    EXPECT_EQ(job.WaitForMark(), job.GetPid()) << job.GetErr();
    EXPECT_TRUE(job.WaitForEnd());
    EXPECT_NE(job.GetExitCode(), 0);
    if (traced)
    {
      EXPECT_EQ(job.GetTracedSignals(), std::vector<int>{SIGSEGV});
    }
    EXPECT_TRUE(job.WaitForNothingLeft());
  }
}

namespace {

// A pipe between the test and the host: the host's end inherited by it (its
// number given in the environment), the test's closed on exec.
class CPipeToHost
{
public:
  explicit CPipeToHost(bool hostReads)
  {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
      return;
    m_host = hostReads ? ends[0] : ends[1];
    m_test = hostReads ? ends[1] : ends[0];
    fcntl(m_host, F_SETFD, 0);
  }
  ~CPipeToHost()
  {
    for (int end : {m_host, m_test})
      if (end >= 0)
        close(end);
  }
  CPipeToHost(const CPipeToHost&) = delete;
  CPipeToHost& operator=(const CPipeToHost&) = delete;

  std::string Variable(const char* name) const { return std::string(name) + "=" + std::to_string(m_host); }

  // Lets a module holding on it go on.
  void Release() const { EXPECT_EQ(write(m_test, "r", 1), 1); }

  // The process number a module wrote as it began to misbehave; 0 when none
  // came within the deadline.
  pid_t ReadMark() const
  {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(CHostJob::kDeadlineSeconds);
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    {
      struct pollfd ready = {m_test, POLLIN, 0};
      char buffer[64];
      ssize_t n = 0;
      if (poll(&ready, 1, 100) == 1 && (n = read(m_test, buffer, sizeof(buffer))) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return static_cast<pid_t>(std::atoi(text.c_str()));
  }

private:
  int m_host = -1;
  int m_test = -1;
};

// The state /proc gives a process ('T': stopped); 0 once it is gone.
char ProcessState(pid_t pid)
{
  Tessel::Testing::SProcessStat stat;
  return Tessel::Testing::ReadProcessStat("/proc/" + std::to_string(pid), stat) ? stat.state : 0;
}

bool WaitForState(pid_t pid, char state)
{
  return Tessel::Testing::PollUntil([&] { return ProcessState(pid) == state; },
                                    std::chrono::seconds(CHostJob::kDeadlineSeconds), std::chrono::milliseconds(10));
}

} // namespace

// A file the run writes under a hidden name, as on a file system without
// unnamed files, is removed by the host's watcher whatever ends the run's
// process as it renders: a crash, exit(0) or SIGKILL of that process (each
// left the sound's hidden file beside the target) or Ctrl-C.
TEST_F(CModuleWatcherTest, AFileHeldUnderAHiddenNameIsGoneWhateverEndsTheRun)
{
  const std::string input = Input();
  const std::string output = EarlierOutput();
  const std::string named = "tessel_host: render: the run with the plug-in \"" + m_plugin + "\" ";
  const std::string before = " before the command was done";
  struct SRow
  {
    const char* name;
    const char* misbehaviour;
    std::function<void(CHostJob&, pid_t)> act;
    SJobEnd end;
    std::string line; // "": none
  };
  const SRow rows[] = {
    {"a crash in its render call", "render:crash", nullptr, {1, 0},
     named + "ended by signal 11 (segmentation fault)" + before},
    {"exit(0) in its render call", "render:exit", nullptr, {1, 0}, named + "ended with exit status 0" + before},
    {"SIGKILL of the process rendering", "render:hold", [](CHostJob&, pid_t child) { kill(child, SIGKILL); },
     {1, 0}, named + "ended by signal 9 (killed)" + before},
    {"Ctrl-C", "render:hold", [](CHostJob& job, pid_t) { job.SignalJob(SIGINT); }, {-1, SIGINT}, ""},
  };
  const CPipeToHost hold(true);
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const std::set<std::string> listing = FolderListing(m_folder);
    CHostJob job({"render", m_plugin, input, output}, {Misbehave(row.misbehaviour), "TESSEL_HOST_HIDDEN_TEMPORARIES=1",
                                                       hold.Variable("TESSEL_TEST_HOLD_FD")});
    const pid_t child = job.WaitForMark();
    if (child == 0)
    {
      ADD_FAILURE() << "the module did not begin to misbehave: " << job.GetErr();
      continue;
    }
    if (row.act)
      row.act(job, child);
    ExpectEnd(job, row.end, listing);
    const std::vector<std::string> said = row.line.empty() ? std::vector<std::string>{} : std::vector{row.line};
    EXPECT_EQ(Tessel::Testing::HostErrorLines(job.GetErr()), said) << job.GetErr();
  }
}

// The host at a terminal, as a job of an interactive shell, and run by a
// script: Ctrl-C typed ends the run by it, with no line and nothing written;
// Ctrl-Z typed stops the host and the plug-in's process both (a stopped
// job), and fg goes on to the end; SIGTSTP sent to the host alone (a
// script's kill -TSTP) stops the plug-in's process too, as Ctrl-Z does (it
// rendered on and put the output in place while the host showed as
// stopped), and SIGCONT goes on.
TEST_F(CModuleWatcherTest, CtrlCAndAStopOfTheHostAreTheWholeRunsAsAtATerminal)
{
  const std::string input = Input();
  const std::string output = EarlierOutput();
  const std::string errors = (m_folder / "err.txt").string();
  const CPipeToHost hold(true);
  const std::vector<std::string> render{TESSEL_HOST_PATH, "render", m_plugin, input, output};
  // The module holding in its render until released, and writing its mark.
  const auto held = [&](const CPipeToHost& mark) {
    return std::vector<std::string>{Misbehave("render:hold"), hold.Variable("TESSEL_TEST_HOLD_FD"),
                                    mark.Variable("TESSEL_TEST_MARK_FD")};
  };
  const auto ended = [&](const std::string& error, bool written) {
    EXPECT_EQ(Tessel::Testing::HostErrorLines(error), std::vector<std::string>{}) << error;
    EXPECT_EQ(std::filesystem::file_size(output) != sizeof(kEarlier) - 1, written);
  };
  {
    SCOPED_TRACE("Ctrl-C typed");
    const CPipeToHost mark(false);
    Tessel::Testing::CTerminalJob job(render, held(mark), errors);
    ASSERT_NE(mark.ReadMark(), 0) << Tessel::Testing::ReadProcessFile(errors);
    job.Type("\x03");
    ASSERT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetSignal(), SIGINT);
    EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return kill(-job.GetPid(), 0) != 0; }, std::chrono::seconds(30),
                                           std::chrono::milliseconds(10)))
      << "a process of the run is still there";
    ended(Tessel::Testing::ReadProcessFile(errors), false);
  }
  {
    SCOPED_TRACE("Ctrl-Z typed, then fg");
    const CPipeToHost mark(false);
    Tessel::Testing::CTerminalJob job(render, held(mark), errors);
    const pid_t child = mark.ReadMark();
    ASSERT_NE(child, 0) << Tessel::Testing::ReadProcessFile(errors);
    job.Type("\x1a");
    ASSERT_TRUE(job.WaitForStop());
    EXPECT_TRUE(WaitForState(child, 'T'));
    EXPECT_TRUE(job.Foreground());
    hold.Release();
    ASSERT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetExitCode(), 0);
    ended(Tessel::Testing::ReadProcessFile(errors), true);
  }
  EarlierOutput();
  {
    SCOPED_TRACE("SIGTSTP sent to the host alone, then SIGCONT");
    CHostJob job({"render", m_plugin, input, output},
                 {Misbehave("render:hold"), hold.Variable("TESSEL_TEST_HOLD_FD")});
    const pid_t child = job.WaitForMark();
    ASSERT_NE(child, 0) << job.GetErr();
    job.Signal(SIGTSTP);
    EXPECT_TRUE(job.WaitForStop());
    EXPECT_TRUE(WaitForState(child, 'T')) << "the plug-in's process renders on";
    hold.Release();
    job.Signal(SIGCONT);
    EXPECT_TRUE(job.WaitForEnd());
    EXPECT_EQ(job.GetExitCode(), 0);
    EXPECT_TRUE(job.WaitForNothingLeft());
    ended(job.GetErr(), true);
  }
}
