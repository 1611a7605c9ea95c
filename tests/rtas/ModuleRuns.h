#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"

namespace Tessel::Testing {

// What a run of the command-line host gave.
struct SHostRun
{
  int exitCode = -1;
  std::string out;
  std::string err;
  // The signal that ended it; 0 when it exited.
  int signal = 0;
};

// Starts the program (arguments[0], a path) in a process group of its own,
// as a shell starts a job, its descriptor stream (the standard output or
// error) opened on the file at path; its process number, -1 when it cannot
// be started. It is killed as soon as the thread that started it ends (the
// test's), whatever ended the test program (a crash, SIGKILL): a run that
// waits neither runs on nor holds the program's output.
inline pid_t SpawnInGroup(std::vector<std::string> arguments, int stream, const std::string& path)
{
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0)
    return -1;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0)
  {
    // Only calls safe after a fork, then the exec.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
      _exit(127);
    dup2(file, stream);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
  // In its group as this returns, whichever of the two moves it first.
  if (pid > 0)
    setpgid(pid, pid);
  close(file);
  return pid;
}

// Runs the command-line host with the arguments (each quoted for the
// shell), its error output going through the file errPath; a run that does
// not exit normally (a crash) fails the test. A run whose exit leak check
// itself broke down (LeakSanitizer's tracer, which stops the threads by
// ptrace, now and then faults on a loaded machine: a fault of the tool,
// not a leak, which it reports otherwise) is run again.
inline SHostRun RunHost(const std::string& host, const std::vector<std::string>& arguments,
                        const std::string& errPath)
{
  std::string command = "'" + host + "'";
  for (const std::string& argument : arguments)
    command += " '" + argument + "'";
  command += " 2>'" + errPath + "'";
  SHostRun run;
  for (int attempt = 0; attempt < 3; ++attempt)
  {
    run = SHostRun{};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
      ADD_FAILURE() << "cannot run " << command;
      return run;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
      run.out.append(buffer, n);
    const int status = pclose(pipe);
    std::ifstream errFile(errPath);
    run.err.assign(std::istreambuf_iterator<char>(errFile), std::istreambuf_iterator<char>());
    if (run.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos && attempt < 2)
    {
      std::fprintf(stderr, "host run: the leak check broke down at exit; run again\n");
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status)) << command << " did not exit normally";
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    break;
  }
  return run;
}

// Runs the command-line host (found on PATH when not a path) with the
// arguments, and stops it (SIGTERM) as soon as its error output holds the
// text: a run that would go on to wait out a limit ends at the condition it
// waits on. A run left waiting is stopped by that limit, its text missing.
inline SHostRun RunHostUntil(const std::string& host, const std::vector<std::string>& arguments,
                             const std::string& text)
{
  SHostRun run;
  std::vector<std::string> command{host};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : command)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
  {
    ADD_FAILURE() << "no pipes for " << host;
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  pollfd ends[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[] = {&run.out, &run.err};
  bool stopped = false;
  // Until both ends are closed: by the host and everything it started.
  while (spawned == 0 && (ends[0].fd >= 0 || ends[1].fd >= 0))
  {
    if (poll(ends, 2, -1) < 0)
    {
      if (errno == EINTR)
        continue;
      break;
    }
    for (int i = 0; i < 2; ++i)
    {
      if (ends[i].fd < 0 || ends[i].revents == 0)
        continue;
      char buffer[4096];
      const ssize_t n = read(ends[i].fd, buffer, sizeof(buffer));
      if (n > 0)
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        ends[i].fd = -1;
    }
    if (!stopped && run.err.find(text) != std::string::npos)
    {
      stopped = true;
      kill(pid, SIGTERM);
    }
  }
  close(out[0]);
  close(err[0]);
  if (spawned != 0)
  {
    ADD_FAILURE() << "cannot run " << host;
    return run;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
  {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

// The lines of a text, the last one without its line end too.
inline std::vector<std::string> TextLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

// The lines of what the host wrote to its standard error, but for a
// sanitizer's report before them: the report of what ended a module's load,
// or of a fault outside one (told by the sanitizer's handler as it would be
// without the host's watch), comes whole, ending "==<process>==ABORTING".
inline std::vector<std::string> HostErrorLines(const std::string& error)
{
  const std::string reportEnd = "==ABORTING\n";
  const std::size_t report = error.rfind(reportEnd);
  return TextLines(report == std::string::npos ? error : error.substr(report + reportEnd.size()));
}

// What 50 blocks of 256 frames of the plug-in's own render call (without
// what the host does around it) allocated and locked, a control automated
// and the input moving from block to block.
struct SRenderCosts
{
  std::size_t allocations = 0;
  std::size_t locks = 0;
};

inline SRenderCosts MeasureRenderCosts(Platform::HostLibrary::CHostedProcess& instance,
                                       TesselExt::RTASPlugin::CRTASEffectProcess& process)
{
  std::vector<float> left(256), right(256), outLeft(256), outRight(256);
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  SRenderCosts costs;
  EXPECT_TRUE(instance.Render(inputs, outputs, 256));
  for (int block = 0; block < 50; ++block)
  {
    for (std::size_t n = 0; n < left.size(); ++n)
      left[n] = right[n] = std::sin(0.01f * static_cast<float>(block * 256 + static_cast<int>(n)));
    EXPECT_TRUE(instance.SetControlValue(8, Platform::HostLibrary::ToControlValue(block % 10, 0.0, 10.0)));
    const CAllocationCounter allocationCounter;
    const CLockCounter lockCounter;
    process.RenderAudio(inputs, outputs, 256);
    costs.allocations += allocationCounter.GetCount();
    costs.locks += lockCounter.GetCount();
  }
  return costs;
}

} // namespace Tessel::Testing
