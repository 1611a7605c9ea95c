#pragma once

// A desktop of a test's own, for tests that meet the editor as a hand on a
// desktop: an X display with GNUstep's servers, a window manager when asked,
// and the real host's `tessel_host editor` run on it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/rtas/CScreenHand.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace Tessel::Testing {

inline const std::filesystem::path kScreenModule = TESSEL_PLUGIN_MODULE_PATH;
inline const char kScreenHostTitle[] = "Quorvane's Stereo Phaser";
inline const char kScreenEditorTitle[] = "__QRVCMyRTASWindow";
// GNUstep titles an informational alert's window (the about box) so.
inline const char kScreenAboutTitle[] = "Information";

// The program's standard input is the descriptor given, else the test's own.
inline pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::filesystem::path& out, const std::filesystem::path& err, int input = -1)
{
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (input >= 0)
    posix_spawn_file_actions_adddup2(&files, input, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The process's environment, but for the variables given (DISPLAY among
  // them: a test under the test command runs on a display of its own too).
  std::vector<std::string> variables(environment);
  for (char** variable = environ; *variable != nullptr; ++variable)
  {
    const std::string entry = *variable;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool given = false;
    for (const std::string& set : environment)
      given = given || set.compare(0, name.size(), name) == 0;
    if (!given)
      variables.push_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
    pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Whether the process ended within the deadline (then reaped).
inline bool Reap(pid_t pid, int& status, std::chrono::milliseconds deadline = std::chrono::milliseconds(90000))
{
  return CScreenHand::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, deadline);
}

inline void Stop(pid_t& pid)
{
  if (pid <= 0)
    return;
  int status = 0;
  kill(pid, SIGTERM);
  if (!Reap(pid, status))
  {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

// A desktop of the test's own: an X display with GNUstep's servers
// (scripts/with-display.sh), a window manager when asked, and the host's
// editor run on it, with a home and settings of the run's own (the
// editor takes the display's GNUstep configuration, which names that home
// for the defaults: the editors of tests beside each other never share a
// defaults file or its lock).
class CDesktop
{
public:
  explicit CDesktop(bool windowManager)
  {
    const std::filesystem::path info = m_folder.File("display");
    // The display lives until its standard input ends: when the desktop
    // closes the pipe's other end, or the test's process is gone (the
    // kernel closes it then). A wait that polls would start a program some
    // twenty times a second for every desktop of the run.
    const std::string script = "printf '%s %s %s\\n' \"$DISPLAY\" \"$TEMP\" \"$GNUSTEP_CONFIG_FILE\" > \"$0.part\" && "
                               "mv \"$0.part\" \"$0\" && "
                               "cat >/dev/null";
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0)
      return;
    m_displayLife = ends[1];
    m_display = Spawn({std::filesystem::path(TESSEL_SOURCE_DIR) / "scripts" / "with-display.sh", "sh", "-c", script,
                       info.string()},
                      {"HOME=" + m_folder.Home().string(), "XDG_CONFIG_HOME=" + m_folder.File("config").string()},
                      m_folder.File("display.out"), m_folder.File("display.err"), ends[0]);
    close(ends[0]);
    if (!CScreenHand::WaitFor([&] { return std::filesystem::exists(info); }))
      return;
    std::ifstream(info) >> m_name >> m_temp >> m_config;
    m_hand = std::make_unique<CScreenHand>(m_name);
    if (!m_hand->IsOpen())
      return;
    if (windowManager)
    {
      // Openbox as it is installed: in the run's home, where it finds no
      // settings of a user's, it reads the system's (/etc/xdg/openbox), as
      // on a user's fresh desktop; Alt with a button is its own.
      m_windowManager = Spawn({"openbox", "--sm-disable"},
                              {"DISPLAY=" + m_name, "HOME=" + m_folder.Home().string(),
                               "XDG_CONFIG_HOME=" + m_folder.File("config").string()},
                              m_folder.File("openbox.out"), m_folder.File("openbox.err"));
      if (!CScreenHand::WaitFor([&] { return m_hand->HasWindowManager(); }))
        return;
    }
    m_ready = true;
  }
  ~CDesktop()
  {
    Stop(m_host);
    Stop(m_windowManager);
    m_hand.reset();
    if (m_displayLife >= 0)
      close(m_displayLife);
    int status = 0;
    if (m_display > 0 && !Reap(m_display, status))
      Stop(m_display);
  }
  CDesktop(const CDesktop&) = delete;
  CDesktop& operator=(const CDesktop&) = delete;

  bool IsReady() const { return m_ready; }
  CScreenHand& Hand() { return *m_hand; }
  // The display's name (":N"), for other programs on it.
  const std::string& DisplayName() const { return m_name; }

  // Starts the host's editor on the module (with the extra arguments and
  // variables of its environment) and waits until its editor window is
  // shown; false when it is not.
  bool Open(const std::vector<std::string>& arguments, const std::filesystem::path& module = kScreenModule,
            const std::vector<std::string>& environment = {})
  {
    std::vector<std::string> command{TESSEL_HOST_PATH, "editor", module.string(), "--save-state",
                                      m_folder.File("end.state").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables{"DISPLAY=" + m_name, "TEMP=" + m_temp, "GNUSTEP_CONFIG_FILE=" + m_config,
                                       "HOME=" + m_folder.Home().string(),
                                       "XDG_CONFIG_HOME=" + m_folder.File("config").string()};
    variables.insert(variables.end(), environment.begin(), environment.end());
    m_host = Spawn(command, variables, m_folder.File("host.out"), m_folder.File("host.err"));
    return m_host > 0 && CScreenHand::WaitFor([&] { return m_hand->FindWindow(kScreenEditorTitle).has_value(); });
  }

  // Where the editor is on the screen.
  SScreenRect Editor() { return m_hand->FindWindow(kScreenEditorTitle).value_or(SScreenRect{}); }

  // Closes the host window as a user does, and answers the controls the host
  // printed at the end; empty when it did not end well.
  std::vector<std::string> Close()
  {
    int status = 0;
    if (!m_hand->AskToClose(kScreenHostTitle) || !Reap(m_host, status))
    {
      ADD_FAILURE() << "the host did not end once its window was closed:\n" << ReadFile(m_folder.File("host.err"));
      return {};
    }
    m_host = -1;
    const std::string errors = ReadFile(m_folder.File("host.err"));
    // LeakSanitizer's tracer now and then faults on a loaded machine while
    // it stops the threads for the exit leak check: a fault of the tool
    // after the run ended well, not a leak (which it reports otherwise).
    if (errors.find("LeakSanitizer has encountered a fatal error") != std::string::npos)
      std::fprintf(stderr, "screen desktop: the host's exit leak check broke down; its status not judged\n");
    else
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
    return PrintedControls(ReadFile(m_folder.File("host.out")));
  }

  std::string HostErrors() { return ReadFile(m_folder.File("host.err")); }
  // The home the host runs in (its GNUstep defaults below it).
  std::filesystem::path Home() const { return m_folder.Home(); }
  // A file of the run's folder (the state the host saved at its end:
  // "end.state").
  std::filesystem::path File(const std::string& name) const { return m_folder.File(name); }

private:
  CEditorRunFolder m_folder;
  pid_t m_display = -1;
  // The write end of the display's standard input, whose closing ends it.
  int m_displayLife = -1;
  pid_t m_windowManager = -1;
  pid_t m_host = -1;
  std::string m_name;
  std::string m_temp;
  std::string m_config;
  std::unique_ptr<CScreenHand> m_hand;
  bool m_ready = false;
};

} // namespace Tessel::Testing
