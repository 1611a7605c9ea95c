#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/CSubstitutionBudget.h"
#include "audio/DSP/ILegacyPresets.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "editor/CEditorMenu.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/ModuleRuns.h"
#include "tests/support/CFreshTestProgram.h"
#include "tests/support/CProcessEnds.h"
#include "tests/support/CScopedEnv.h"
#include "tests/support/CTerminalJob.h"
#include "tests/support/CXConnection.h"
#include "tests/support/PollUntil.h"
#include "tests/support/ProcessFiles.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
namespace Skin = Tessel::Testing::FactorySkin;
using namespace Tessel::Platform::Gfx;
using Tessel::Testing::LoadPicture;
using Tessel::Testing::RunHost;
using Tessel::Testing::SHostRun;
using Tessel::Testing::SPicture;

constexpr int kSkinWidth = 160;
constexpr int kSkinHeight = 90;

// The test editor's skin: a picture whose every pixel tells where it is, so
// that a shifted or scaled snapshot differs from it; another blue makes
// another picture.
bool WriteSkin(const fs::path& path, uint32_t blue = 0x40)
{
  std::vector<uint32_t> words(static_cast<std::size_t>(kSkinWidth) * kSkinHeight);
  for (int y = 0; y < kSkinHeight; ++y)
    for (int x = 0; x < kSkinWidth; ++x)
      words[static_cast<std::size_t>(y) * kSkinWidth + x] = 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(2 * y) << 8 | blue;
  ContextRef context = BitmapContextCreate(words.data(), kSkinWidth, kSkinHeight, 8, kSkinWidth * 4u,
                                           ColorSpace::DeviceRGB,
                                           kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst);
  const bool written = BitmapContextWritePNG(context, path.c_str());
  ContextRelease(context);
  return written;
}

// The processes whose environment holds the entry: those the run started.
std::vector<std::string> ProcessesWith(const std::string& entry)
{
  std::vector<std::string> found;
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error))
  {
    const std::string name = process.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const std::string environment = Tessel::Testing::ReadProcessFile(process.path() / "environ");
    if (environment.find(std::string(1, '\0') + entry + '\0') != std::string::npos ||
        environment.compare(0, entry.size() + 1, entry + '\0') == 0)
    {
      std::string text = Tessel::Testing::ReadProcessFile(process.path() / "cmdline");
      std::replace(text.begin(), text.end(), '\0', ' ');
      found.push_back(name + ": " + text);
    }
  }
  return found;
}

// The number of the X display that a process whose environment holds the
// entry was given (DISPLAY=:N); -1 when none was.
int DisplayOfProcessesWith(const std::string& entry)
{
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error))
  {
    const std::string environment = Tessel::Testing::ReadProcessFile(process.path() / "environ");
    const std::string display = std::string(1, '\0') + "DISPLAY=:";
    const std::size_t at = environment.find(display);
    if (environment.find(std::string(1, '\0') + entry + '\0') != std::string::npos && at != std::string::npos)
      return std::atoi(environment.c_str() + at + display.size());
  }
  return -1;
}

// The host's children that run its program: the run on its display (given
// DISPLAY, with an exec), the display's reaper (forked, in a process group
// of its own) and, for a moment, each server it starts, forked and not yet
// exec'd; each with its process group and start time.
struct SHostChild
{
  pid_t pid;
  long group;
  unsigned long long started;
};

// hostProgram false: the children that run another program, the display's
// servers.
std::vector<SHostChild> HostChildren(pid_t host, bool hostProgram = true)
{
  std::vector<SHostChild> children;
  std::error_code error;
  for (const fs::directory_entry& process : fs::directory_iterator("/proc", error))
  {
    Tessel::Testing::SProcessStat stat;
    std::error_code unread;
    if (Tessel::Testing::ReadProcessStat(process.path(), stat) && stat.parent == host &&
        (fs::read_symlink(process.path() / "exe", unread) == fs::path(TESSEL_HOST_PATH)) == hostProgram && !unread)
      children.push_back({static_cast<pid_t>(std::stol(process.path().filename().string())), stat.group,
                          stat.started});
  }
  return children;
}

// The display's reaper of the host, once it has started it; -1 when it did
// not within a minute. It is the first child the host forks into a group of
// its own: a server forked after it is, until its exec, one of the host's
// program too.
pid_t WaitForReaper(pid_t host)
{
  std::optional<SHostChild> reaper;
  Tessel::Testing::PollUntil(
    [&] {
      for (const SHostChild& child : HostChildren(host))
        if (child.group == child.pid &&
            (!reaper || std::make_pair(child.started, child.pid) < std::make_pair(reaper->started, reaper->pid)))
          reaper = child;
      return reaper.has_value();
    },
    std::chrono::seconds(60), std::chrono::milliseconds(10));
  return reaper ? reaper->pid : -1;
}

// The terminal closed under its job, as HangUp does it; which hang-ups were
// sent is said in the test's output (the job may end at the shell's, and
// the shell with it, before the terminal's), and a failure to send any.
Tessel::Testing::CTerminalJob::EHangUp HangUp(Tessel::Testing::CTerminalJob& job)
{
  using EHangUp = Tessel::Testing::CTerminalJob::EHangUp;
  const EHangUp sent = job.HangUp();
  EXPECT_NE(sent, EHangUp::kNotSent) << "the job took no hang-up";
  if (sent == EHangUp::kBoth)
    std::printf("the shell's and the terminal's hang-ups were sent\n");
  else if (sent == EHangUp::kEndedAtTheShells)
    std::printf("the job ended at the shell's hang-up, before the terminal's\n");
  return sent;
}

// Whether the Unix socket at the path is left without its server: the file
// is there and no server listens on it (another run's server may have taken
// the path since).
bool SocketLeft(const std::string& path)
{
  if (!fs::exists(fs::symlink_status(path)))
    return false;
  std::ifstream sockets("/proc/net/unix");
  for (std::string line; std::getline(sockets, line);)
  {
    // Num RefCount Protocol Flags Type St Inode Path; flags 00010000 a
    // listening socket.
    std::istringstream fields(line);
    std::string number, references, protocol, flags, type, state, inode, named;
    fields >> number >> references >> protocol >> flags >> type >> state >> inode >> named;
    if (named == path && flags == "00010000")
      return false;
  }
  return true;
}

// Whether the socket of X display N is left without its server.
bool XSocketLeft(int display)
{
  return SocketLeft("/tmp/.X11-unix/X" + std::to_string(display));
}

// The paths of the Unix sockets the process holds (its descriptors'
// inodes, as /proc/net/unix names them).
std::vector<std::string> SocketPathsOf(pid_t pid)
{
  std::vector<std::string> inodes;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
  {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (target.rfind("socket:[", 0) == 0)
      inodes.push_back(target.substr(8, target.size() - 9));
  }
  std::vector<std::string> paths;
  std::ifstream sockets("/proc/net/unix");
  for (std::string line; std::getline(sockets, line);)
  {
    std::istringstream fields(line);
    std::string skipped, inode, named;
    for (int i = 0; i < 6; ++i)
      fields >> skipped;
    fields >> inode >> named;
    if (!named.empty() && named[0] == '/' && std::find(inodes.begin(), inodes.end(), inode) != inodes.end())
      paths.push_back(named);
  }
  return paths;
}

// The names in the folder that begin so.
std::vector<std::string> NamesBeginning(const fs::path& folder, const std::string& beginning)
{
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename().string().rfind(beginning, 0) == 0)
      names.push_back(entry.path().filename().string());
  return names;
}

// Whether a file whose name begins so is made or renamed in the watched
// folder within the limit, as inotify tells.
bool WaitForName(int watch, const std::string& beginning, std::chrono::milliseconds limit)
{
  const auto deadline = std::chrono::steady_clock::now() + limit;
  alignas(inotify_event) char buffer[4096];
  for (;;)
  {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{watch, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
      return false;
    const ssize_t length = read(watch, buffer, sizeof(buffer));
    for (ssize_t at = 0; at < length;)
    {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && std::string(event->name).rfind(beginning, 0) == 0)
        return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// Whether the process has the signal in the set its status names
// ("SigCgt": caught, "ShdPnd": pending for the whole process).
bool InSignalSet(pid_t pid, const std::string& set, int signal)
{
  return Tessel::Testing::HasSignal(Tessel::Testing::ReadProcessFile("/proc/" + std::to_string(pid) + "/status"),
                                    set, signal);
}

char ProcessState(pid_t pid)
{
  Tessel::Testing::SProcessStat stat;
  return Tessel::Testing::ReadProcessStat("/proc/" + std::to_string(pid), stat) ? stat.state : 0;
}

// The value of the entry (NAME=value) in the process's environment; ""
// when it has none.
std::string EnvironmentValue(pid_t pid, const std::string& name)
{
  const std::string environment =
    std::string(1, '\0') + Tessel::Testing::ReadProcessFile("/proc/" + std::to_string(pid) + "/environ");
  const std::size_t at = environment.find(std::string(1, '\0') + name + "=");
  if (at == std::string::npos)
    return "";
  const std::size_t start = at + name.size() + 2;
  return environment.substr(start, environment.find('\0', start) - start);
}

// What a run's standard output is, its reader gone.
enum class EGoneReader
{
  kPipe,
  // One end of a stream socket pair, the other closed (a supervisor's
  // stream that went away).
  kSocket,
  // A loopback TCP connection its reader reset as it closed it (SO_LINGER
  // 0): the first write fails with ECONNRESET, every one after with EPIPE.
  kResetConnection,
  // One end of a socket pair of records, the other closed with a record
  // unread: as a connection reset.
  kRecordsLeftUnread,
};

// A loopback TCP connection's writing end, its reader's end closed at once
// (SO_LINGER 0) once the reset has come; -1 when it could not be made.
int ResetConnection()
{
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  const auto* named = reinterpret_cast<sockaddr*>(&address);
  int writer = -1;
  if (listener >= 0 && bind(listener, named, length) == 0 && listen(listener, 1) == 0 &&
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    writer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int reader =
    writer >= 0 && connect(writer, named, length) == 0 ? accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
  if (listener >= 0)
    close(listener);
  const linger atOnce{1, 0};
  if (reader < 0 || setsockopt(reader, SOL_SOCKET, SO_LINGER, &atOnce, sizeof(atOnce)) != 0)
  {
    if (reader >= 0)
      close(reader);
    if (writer >= 0)
      close(writer);
    return -1;
  }
  close(reader);
  // The reset arrives as an error pending on the writer's end.
  pollfd arrived{writer, 0, 0};
  while (poll(&arrived, 1, 60000) < 0 && errno == EINTR)
  {
  }
  return writer;
}

// The writing end of an output of that kind, its reader gone (close on
// exec); -1 when it could not be made.
int OutputWithItsReaderGone(EGoneReader output)
{
  if (output == EGoneReader::kResetConnection)
    return ResetConnection();
  int ends[2];
  if (output == EGoneReader::kPipe ? pipe2(ends, O_CLOEXEC) != 0
                                   : socketpair(AF_UNIX,
                                                (output == EGoneReader::kSocket ? SOCK_STREAM : SOCK_SEQPACKET) |
                                                  SOCK_CLOEXEC,
                                                0, ends) != 0)
    return -1;
  if (output == EGoneReader::kRecordsLeftUnread && write(ends[1], "x", 1) != 1)
  {
    close(ends[1]);
    ends[1] = -1;
  }
  close(ends[0]);
  return ends[1];
}

// Runs the command (a path, then its arguments) with its standard output a
// pipe or socket whose reader has gone, its standard error to the file,
// SIGPIPE left to the system or ignored (`trap '' PIPE`) by its starter; how
// it ended (a wait status), -1 when it could not start.
int RunIntoAnOutputNobodyReads(std::vector<std::string> command, const std::string& errPath, EGoneReader output,
                               bool pipeIgnored)
{
  if (pipeIgnored)
    command.insert(command.begin(), {"/bin/sh", "-c", "trap '' PIPE; exec \"$@\"", "sh"});
  std::vector<char*> argv;
  for (std::string& argument : command)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int writer = OutputWithItsReaderGone(output);
  if (writer < 0)
    return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writer, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t standard;
  sigemptyset(&standard);
  sigaddset(&standard, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &standard);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(writer);
  int status = -1;
  if (spawned == 0)
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
  return status;
}

// A scratch folder holding a copy of the test editor module with the
// shipped data folder and the test skin beside it, a home as the test
// script gives the GUI tests, and a temporary folder whose path marks every
// process a run starts.
class EditorCommandTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = ::testing::TempDir() + "editor_commandXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    m_module = m_folder / "EditorPhaser.so";
    fs::copy(TESSEL_EDITOR_MODULE_PATH, m_module);
    const fs::path shipped(TESSEL_PLUGIN_MODULE_PATH);
    const fs::path data = m_folder / "EditorPhaser data";
    fs::copy(shipped.parent_path() / (shipped.stem().string() + " data"), data, fs::copy_options::recursive);
    ASSERT_TRUE(WriteSkin(data / "Skins" / "test-skin.png"));
    fs::create_directories(Home() / "GNUstep" / "Defaults");
    std::ofstream(Defaults()) << "{\n  GSSuppressAppIcon = YES;\n}\n";
    fs::create_directories(m_folder / "tmp");
  }

  void TearDown() override
  {
    std::error_code error;
    fs::remove_all(m_folder, error);
  }

  fs::path Home() const { return m_folder / "home"; }
  fs::path Defaults() const { return Home() / "GNUstep" / "Defaults" / "NSGlobalDomain.plist"; }
  fs::path File(const std::string& name) const { return m_folder / name; }
  std::string Marker() const { return "TMPDIR=" + (m_folder / "tmp").string(); }

  fs::path WriteScript(const std::string& text) const
  {
    const fs::path path = File("steps.txt");
    std::ofstream(path) << text;
    return path;
  }

  // The command (env's path, then its arguments) of an editor run on a
  // display of its own that makes its first step's snapshot, then waits:
  // the run stands once the snapshot is made in the folder (under a hidden
  // name with TESSEL_HOST_HIDDEN_TEMPORARIES).
  std::vector<std::string> StandingRunCommand() const
  {
    const fs::path script = WriteScript("snapshot " + File("up.png").string() + "\nwait 600000\n");
    std::vector<std::string> command = Environment(true);
    command.front() = "/usr/bin/env";
    for (const std::string& argument :
         std::vector<std::string>{TESSEL_HOST_PATH, "editor", m_module.string(), "--script", script.string()})
      command.push_back(argument);
    return command;
  }

  // The environment of a run: its home, its settings and its temporary
  // folder; without DISPLAY when ownDisplay.
  std::vector<std::string> Environment(bool ownDisplay, const std::string& path = "") const
  {
    std::vector<std::string> entries{"env"};
    if (ownDisplay)
      entries.insert(entries.end(), {"-u", "DISPLAY"});
    entries.push_back("HOME=" + Home().string());
    entries.push_back("XDG_CONFIG_HOME=" + (m_folder / "config").string());
    entries.push_back(Marker());
    if (!path.empty())
      entries.push_back("PATH=" + path);
    return entries;
  }

  // closed: started with its standard input and output closed (`<&- >&-`).
  SHostRun Run(const std::vector<std::string>& arguments, bool ownDisplay = true, const std::string& path = "",
               bool closed = false)
  {
    if (!closed)
      return RunHost("env", Command(arguments, ownDisplay, path), File("err.txt").string());
    std::vector<std::string> command{"-c", "exec \"$@\" <&- >&-", "sh", "env"};
    for (const std::string& argument : Command(arguments, ownDisplay, path))
      command.push_back(argument);
    return RunHost("/bin/sh", command, File("err.txt").string());
  }

  // A run that would wait out its step limit, stopped once the host says
  // (--verbose) that it waits, with the text.
  SHostRun RunUntilItWaits(std::vector<std::string> arguments, const std::string& text)
  {
    arguments.push_back("--verbose");
    return Tessel::Testing::RunHostUntil("env", Command(arguments), text);
  }

  // Nothing the run started lives on, nor its folder; what is left goes
  // before the next run.
  void ExpectNothingLeft() const
  {
    const std::vector<std::string> left = ProcessesWith(Marker());
    EXPECT_EQ(left, std::vector<std::string>{});
    for (const std::string& process : left)
      kill(static_cast<pid_t>(std::stol(process)), SIGKILL);
    EXPECT_TRUE(fs::is_empty(m_folder / "tmp")) << "the run's folder is left";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder / "tmp", error))
      fs::remove_all(entry.path(), error);
  }

  fs::path m_folder;
  fs::path m_module;

private:
  // env's arguments for a run of the editor command.
  std::vector<std::string> Command(const std::vector<std::string>& arguments, bool ownDisplay = true,
                                   const std::string& path = "") const
  {
    std::vector<std::string> command = Environment(ownDisplay, path);
    command.erase(command.begin());
    command.push_back(TESSEL_HOST_PATH);
    command.push_back("editor");
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
  }
};

// A row's exit code for a run that would wait out its step limit: it is
// stopped once the host says it waits (the row's message).
constexpr int kStoppedWhileWaiting = -2;

// Without DISPLAY the host starts its own server, shows the editor, writes
// its picture (the skin, pixel for pixel) and the state, and stops every
// process it started; the user's GNUstep defaults stay unwritten.
TEST_F(EditorCommandTest, ASnapshotOnADisplayOfItsOwnShowsTheSkinAndLeavesNothingRunning)
{
  const SHostRun run = Run({m_module.string(), "--snapshot", File("shot.png").string(), "--save-state",
                            File("saved.state").string(), "--set", "Rate=2"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("8 Rate: 2.00"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("saved to \"" + File("saved.state").string() + "\""), std::string::npos) << run.out;
  EXPECT_GT(fs::file_size(File("saved.state")), 56u);

  const SPicture shot = LoadPicture(File("shot.png"));
  const SPicture skin = LoadPicture(m_folder / "EditorPhaser data" / "Skins" / "test-skin.png");
  ASSERT_EQ(shot.width, kSkinWidth);
  ASSERT_EQ(shot.height, kSkinHeight);
  EXPECT_TRUE(shot.words == skin.words) << "the snapshot is not the skin";

  ExpectNothingLeft();
  // The defaults' lock is taken in the run's home (its folder stays), never
  // in the account's.
  std::vector<std::string> defaults;
  for (const fs::directory_entry& entry : fs::directory_iterator(Home() / "GNUstep" / "Defaults"))
    if (entry.path().filename() != ".lck")
      defaults.push_back(entry.path().filename().string());
  EXPECT_EQ(defaults, std::vector<std::string>{"NSGlobalDomain.plist"});
  EXPECT_TRUE(fs::exists(Home() / "GNUstep" / "Defaults" / ".lck"));
}

// Every kind of input step plays through (the test editor takes no input:
// what it shows stays the skin; its menu is left through a cancelled
// panel), snapshots among them, on the display the test runs on: the
// user's, whose one pointer the input moves.
TEST_F(EditorCommandTest, AScriptPlaysEveryInputOnTheUsersDisplayThroughTheRealPointer)
{
  const char* display = std::getenv("DISPLAY");
  const bool ownDisplay = display == nullptr || display[0] == 0;
  const fs::path script = WriteScript("# every input step\n"
                                      "click 10,10\n"
                                      "double-click 20,20\n"
                                      "right-click 30,30\n"
                                      "choose Save Picture...\n"
                                      "cancel\n"
                                      "\n"
                                      "drag 40,40 25,-10 shift control alt\n"
                                      "wheel 50,50 3\n"
                                      "wheel 50,50 -2\n"
                                      "wait 20\n"
                                      "snapshot " +
                                      File("middle.png").string() + "\n");
  const SHostRun run =
    Run({m_module.string(), "--script", script.string(), "--snapshot", File("end.png").string()}, ownDisplay);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("steps: 10 of"), std::string::npos) << run.out;
  const SPicture skin = LoadPicture(m_folder / "EditorPhaser data" / "Skins" / "test-skin.png");
  for (const char* name : {"middle.png", "end.png"})
  {
    SCOPED_TRACE(name);
    const SPicture shot = LoadPicture(File(name));
    EXPECT_EQ(shot.width, kSkinWidth);
    EXPECT_TRUE(shot.words == skin.words);
  }
  ExpectNothingLeft();
}

// Menus and panels are driven through the display: the item chosen (also
// in a submenu) by its place, a save or open panel answered with a file or
// cancelled; after a panel has gone, the editor takes a menu's click again.
TEST_F(EditorCommandTest, MenuItemsArePickedAndFilePanelsAnsweredOrCancelled)
{
  const auto round = [this](const std::string& item, const std::string& file) {
    return "right-click 20,20\nchoose " + item + "\n" + (file.empty() ? "cancel" : "answer " + File(file).string()) +
           "\n";
  };
  struct SCase
  {
    const char* name;
    std::string script;
    std::vector<std::string> saved;  // sorted
    // What they hold: the other picture, loaded first, or the skin.
    bool other = false;
  };
  const fs::path other = m_folder / "pictures" / "other.png";
  fs::create_directories(other.parent_path());
  ASSERT_TRUE(WriteSkin(other, 0xC0));
  const std::string load = "right-click 20,20\nchoose Load Picture...\nanswer " + other.string() + "\n";
  const SCase cases[] = {
    {"an item", round("Save Picture...", "picked.png"), {"picked.png"}},
    {"a submenu's item", round("More > Save Picture...", "deep.png"), {"deep.png"}},
    {"a cancelled panel", round("Save Picture...", ""), {}},
    {"a menu after a panel", round("Save Picture...", "first.png") + round("More > Save Picture...", "second.png"),
     {"first.png", "second.png"}},
    {"an open panel", load + round("Save Picture...", "shown.png"), {"shown.png"}, true},
  };
  const SPicture skin = LoadPicture(m_folder / "EditorPhaser data" / "Skins" / "test-skin.png");
  const SPicture otherPicture = LoadPicture(other);
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const fs::path script = WriteScript(c.script);
    const SHostRun run = Run({m_module.string(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder))
      if (entry.path().extension() == ".png")
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.saved);
    for (const std::string& name : c.saved)
    {
      const SPicture saved = LoadPicture(File(name));
      EXPECT_EQ(saved.width, kSkinWidth);
      EXPECT_TRUE(saved.words == (c.other ? otherPicture : skin).words);
      fs::remove(File(name));
    }
    ExpectNothingLeft();
  }
}

// Each answer ends its panel's modal loop at once, round after round, with
// no event of the user's to wake the loop: the next step finds nothing open.
TEST_F(EditorCommandTest, EveryAnsweredPanelEndsItsModalLoopAtOnce)
{
  constexpr int kRounds = 30;
  constexpr int kAnswerEvery = 10;
  const auto saved = [this](int round) { return File("saved" + std::to_string(round) + ".png"); };
  std::string script;
  for (int i = 0; i < kRounds; ++i)
    script += "right-click 20,20\nchoose Save Picture...\n" +
              (i % kAnswerEvery == 0 ? "answer " + saved(i).string() : std::string("cancel")) + "\n";
  const SHostRun run = Run({m_module.string(), "--script", WriteScript(script).string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (int i = 0; i < kRounds; i += kAnswerEvery)
    EXPECT_TRUE(fs::is_regular_file(saved(i))) << i;
  ExpectNothingLeft();
}

// Bad input: what it is and where, with the usage status for what the user
// wrote wrongly; nothing saved, nothing left running. An Xvfb that ends at
// once is told as it ended, where it was said to give no display "within
// 30 s".
TEST_F(EditorCommandTest, BadInputIsNamedWithItsStatusAndLeavesNothingBehind)
{
  struct SCase
  {
    const char* name;
    std::string script;  // "" for none
    std::vector<std::string> options;
    int exitCode;
    std::string message;
    std::string path = "";  // PATH, "" for the test's own
  };
  const std::string steps = File("steps.txt").string();
  // An Xvfb that ends at once: it exits with a line in its log, or is
  // killed with none; one that cannot be run (its interpreter missing), one
  // that answers with no number, one killed once it gave its display.
  const char* path = std::getenv("PATH");
  const auto fakeServer = [&](const std::string& name, const std::string& body) {
    fs::create_directories(File(name));
    std::ofstream(File(name) / "Xvfb") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(File(name) / "Xvfb", fs::perms::owner_all);
    return File(name).string() + ":" + (path != nullptr ? path : "");
  };
  const std::string exiting = fakeServer("exiting", "echo '(EE) no screens for the test' >&2\nexit 3");
  const std::string killed = fakeServer("killed", "kill -KILL $$");
  const std::string unrunnable = fakeServer("unrunnable", "");
  std::ofstream(File("unrunnable") / "Xvfb") << "#!/nonexistent/sh\n";
  const std::string wordy = fakeServer("wordy", "echo 'no number' >&3\nexec sleep 600");
  const std::string gone = fakeServer("gone", "echo 65432 >&3\nkill -KILL $$");
  const SCase cases[] = {
    {"an unknown step", "click 1,1\nclack 2,2\n", {}, 2, steps + ":2: unknown step \"clack\""},
    {"a malformed step", "# first\n\ndrag 1,1 5\n", {}, 2, steps + ":3: cannot read \"drag 1,1 5\": drag takes X,Y DX,DY"},
    {"an unknown key", "drag 1,1 5,5 meta\n", {}, 2, steps + ":1: cannot read"},
    {"a wait too long", "wait 600001\n", {}, 2, steps + ":1: cannot read \"wait 600001\""},
    {"a position outside", "click 5,5\nclick 160,10\n", {}, 2,
     "\"" + steps + "\":2: the position 160,10 is outside the editor (160 x 90)"},
    {"a negative position", "wheel -1,3 1\n", {}, 2, ":1: the position -1,3 is outside the editor"},
    {"a menu that never opens", "click 5,5\nchoose Load Preset...\n", {"--step-limit", "4"}, 1,
     "\"" + steps + "\":2: no pop-up menu opened within 4 s"},
    {"a menu left open", "right-click 5,5\n", {}, kStoppedWhileWaiting,
     "the end of \"" + steps + "\": waiting up to 10 s: a pop-up menu is still open"},
    {"a panel left open", "right-click 5,5\nchoose Save Picture...\nclick 9,9\n", {"--step-limit", "60"},
     kStoppedWhileWaiting, "\"" + steps + "\":3: waiting up to 60 s: a file panel is still open"},
    {"an item the menu lacks", "right-click 5,5\nchoose Print Picture...\n", {"--step-limit", "60"}, 1,
     ":2: the open menu has no item \"Print Picture...\"; it has \"Save Picture...\", \"Load Picture...\", \"More\""},
    {"a panel that never opens", "answer " + File("a.preset").string() + "\n", {}, kStoppedWhileWaiting,
     ":1: waiting up to 10 s: no file panel opened"},
    {"an alert that never opens", "click 5,5\nok\n", {}, kStoppedWhileWaiting,
     ":2: waiting up to 10 s: no alert opened"},
    {"ok with more", "ok now\n", {}, 2, steps + ":1: cannot read \"ok now\": ok takes nothing more"},
    {"no display and nothing to do", "", {}, 2, "which needs a display: set DISPLAY"},
    {"Xvfb missing", "", {"--snapshot", File("shot.png").string()}, 1,
     "DISPLAY is not set and Xvfb is not installed (package xvfb)", "/nonexistent"},
    {"Xvfb exiting at once", "", {"--snapshot", File("shot.png").string()}, 1,
     "tessel_host: Xvfb exited with status 3 before it gave a display: (EE) no screens for the test\n", exiting},
    {"Xvfb killed at once", "", {"--snapshot", File("shot.png").string()}, 1,
     "tessel_host: Xvfb ended by signal 9 (killed) before it gave a display\n", killed},
    {"Xvfb that cannot be run", "", {"--snapshot", File("shot.png").string()}, 1,
     "tessel_host: cannot start Xvfb \"" + File("unrunnable").string() + "/Xvfb\": No such file or directory\n",
     unrunnable},
    {"Xvfb answering with no number", "", {"--snapshot", File("shot.png").string()}, 1,
     "tessel_host: Xvfb wrote \"no number\" where its display's number was due: it gave no display\n", wordy},
    {"Xvfb killed once it gave its display", "", {"--snapshot", File("shot.png").string()}, 1,
     "tessel_host: Xvfb ended by signal 9 (killed) after it gave display :65432\n", gone},
    {"a render option", "", {"--block", "64"}, 2, "option --block is for render, not for the editor"},
    {"an unknown option last", "", {"--loud"}, 2, "unknown option \"--loud\""},
    {"a missing script", "", {"--script", File("none.txt").string()}, 2,
     "cannot read the script \"" + File("none.txt").string() + "\""},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments{m_module.string(), "--save-state", File("saved.state").string()};
    if (!c.script.empty())
    {
      WriteScript(c.script);
      arguments.insert(arguments.end(), {"--script", steps});
    }
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const bool waits = c.exitCode == kStoppedWhileWaiting;
    const SHostRun run = waits ? RunUntilItWaits(arguments, c.message) : Run(arguments, true, c.path);
    if (waits)
    {
      EXPECT_EQ(run.signal, SIGTERM) << run.exitCode << run.err;
    }
    else
    {
      EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    }
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("saved.state")));
    EXPECT_FALSE(fs::exists(File("shot.png")));
    ExpectNothingLeft();
  }
}

// An Xvfb that exits as it starts (it met what another server left of the
// display number it took: a server killed as it started leaves its keymap
// compiler to write that number's keymap file, which the next server of
// that number then cannot write) is started again, and the run goes on on
// the display the next one gives, with no line; one that exits every time
// is told once, as it ended the last time.
TEST_F(EditorCommandTest, AnXvfbThatExitsAsItStartsIsStartedAgain)
{
  const fs::path starts = File("starts");
  const char* path = std::getenv("PATH");
  const std::string failing = "echo . >>'" + starts.string() + "'\n";
  struct SCase
  {
    const char* name;
    // Exits with a line in its log those starts, then runs.
    int failures;
    std::size_t wantedStarts;
    int exitCode;
  };
  const SCase cases[] = {{"exits once", 1, 2, 0}, {"exits every time", 10, 3, 1}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    fs::create_directories(File("wrapper"));
    std::ofstream(File("wrapper") / "Xvfb")
      << "#!/bin/sh\n" << failing << "if [ $(wc -l <'" << starts.string() << "') -le " << c.failures
      << " ]; then\n  echo \"(EE) Cannot open /var/lib/xkb/server-3.xkm to write\" >&2\n  exit 1\nfi\n"
      << "PATH=${PATH#*:} exec Xvfb \"$@\"\n";
    fs::permissions(File("wrapper") / "Xvfb", fs::perms::owner_all);
    fs::remove(starts);
    fs::remove(File("shot.png"));
    const SHostRun run = Run({m_module.string(), "--snapshot", File("shot.png").string()}, true,
                             File("wrapper").string() + ":" + (path != nullptr ? path : ""));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    std::ifstream counted(starts);
    EXPECT_EQ(static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(counted),
                                                  std::istreambuf_iterator<char>(), '\n')),
              c.wantedStarts);
    const std::vector<std::string> lines = Tessel::Testing::HostErrorLines(run.err);
    if (c.exitCode == 0)
    {
      EXPECT_EQ(lines, std::vector<std::string>{}) << run.err;
      EXPECT_EQ(LoadPicture(File("shot.png")).width, kSkinWidth);
    }
    else
    {
      EXPECT_EQ(lines, std::vector<std::string>{"tessel_host: Xvfb exited with status 1 before it gave a display: (EE) "
                                                "Cannot open /var/lib/xkb/server-3.xkm to write"})
        << run.err;
    }
    ExpectNothingLeft();
  }
}

// A module that is missing or no plug-in, a state the plug-in does not
// load, and an output closed by whoever started the host (its input too:
// what the editor printed went to the standard error, exit 0, its snapshot
// written) end as render ends them. A module that is not there is named
// before any server starts for it: where none could start, it is still the
// error.
TEST_F(EditorCommandTest, AMissingOrForeignModuleOrABadStateIsTheErrorRenderGives)
{
  std::ofstream(File("junk.state")) << "not a state";
  std::ofstream(File("foreign.so")) << "not a module";
  struct SCase
  {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
    std::string path = "";  // PATH, "" for the test's own
    bool closed = false;    // the standard input and output closed
  };
  const SCase cases[] = {
    {"missing", {File("missing.so").string()}, "cannot load the plug-in \"" + File("missing.so").string() + "\""},
    {"missing, without Xvfb", {File("missing.so").string()},
     "cannot load the plug-in \"" + File("missing.so").string() + "\"", "/nonexistent"},
    {"a folder", {m_folder.string()}, "cannot load the plug-in \"" + m_folder.string() + "\": it is a folder",
     "/nonexistent"},
    {"foreign", {File("foreign.so").string()}, "it is not a module (no ELF object)"},
    {"bad state", {m_module.string(), "--load-state", File("junk.state").string()},
     "the state in \"" + File("junk.state").string() + "\""},
    {"the output closed", {m_module.string()}, "cannot write to the standard output: Bad file descriptor", "", true},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--snapshot", File("shot.png").string()});
    const SHostRun run = Run(arguments, true, c.path, c.closed);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("shot.png")));
    ExpectNothingLeft();
  }
}

// A file the run is to write that render would refuse as its output (in a
// folder that is not there, a folder, a file nobody may write, the host's
// own output) is refused before the editor opens, in render's line, exit
// status 1: it was refused only as the session ended, what was done in the
// editor lost. Each run's script would first wait for an alert, where a run
// that opened the editor is stopped.
TEST_F(EditorCommandTest, AnOutputRenderWouldRefuseIsRefusedBeforeTheEditorOpens)
{
  const fs::path input = File("in.wav");
  ASSERT_EQ(RunHost(TESSEL_HOST_PATH, {"generate", input.string()}, File("err.txt").string()).exitCode, 0);
  fs::create_directory(File("sub"));
  const fs::path locked = File("locked.state");
  std::ofstream(locked) << "an earlier state";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  enum class EOutput
  {
    kState,
    kSnapshot,
    kScriptSnapshot,
  };
  struct SCase
  {
    const char* name;
    EOutput output;
    std::string target;
    std::string problem;
  };
  const SCase cases[] = {
    {"a state in a folder that is not there", EOutput::kState, File("nowhere/st.state").string(),
     std::strerror(ENOENT)},
    {"a snapshot in a folder that is not there", EOutput::kSnapshot, File("nowhere/s.png").string(),
     std::strerror(ENOENT)},
    {"a script's snapshot in a folder that is not there", EOutput::kScriptSnapshot, File("nowhere/up.png").string(),
     std::strerror(ENOENT)},
    {"a state in a file", EOutput::kState, (input / "st.state").string(), std::strerror(ENOTDIR)},
    {"a snapshot that is a folder", EOutput::kSnapshot, File("sub").string(), "it is a folder"},
    {"a state nobody may write", EOutput::kState, locked.string(), std::strerror(EACCES)},
    {"a snapshot that is the host's output", EOutput::kSnapshot, "/dev/stdout",
     "it is the host's standard output, a pipe, not a regular file: give a file"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> refused{"tessel_host: cannot write \"" + c.target + "\": " + c.problem};
    const fs::path script = WriteScript(c.output == EOutput::kScriptSnapshot ? "ok\nsnapshot " + c.target + "\n"
                                                                             : "ok\n");
    std::vector<std::string> arguments{m_module.string(), "--script", script.string()};
    std::vector<std::string> render{"render", m_module.string(), input.string(), File("out.wav").string()};
    if (c.output == EOutput::kState)
    {
      arguments.insert(arguments.end(), {"--save-state", c.target});
      // A clamped value's note would show that render loaded the plug-in
      // before it refused the state.
      render.insert(render.end(), {"--save-state", c.target, "--set", "Wet=1000"});
    }
    else
    {
      if (c.output == EOutput::kSnapshot)
        arguments.insert(arguments.end(), {"--snapshot", c.target});
      render.back() = c.target;
    }
    const SHostRun run = RunUntilItWaits(arguments, ":1: waiting up to");
    EXPECT_EQ(run.signal, 0) << "the editor opened: " << run.err;
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(Tessel::Testing::HostErrorLines(run.err), refused) << run.err;
    ExpectNothingLeft();
    const SHostRun rendered = RunHost(TESSEL_HOST_PATH, render, File("err.txt").string());
    EXPECT_EQ(rendered.exitCode, 1) << rendered.err;
    EXPECT_EQ(Tessel::Testing::HostErrorLines(rendered.err), refused) << rendered.err;
  }
  EXPECT_EQ(Tessel::Testing::ReadFile(locked), "an earlier state");
  EXPECT_FALSE(fs::exists(File("nowhere")));
  EXPECT_FALSE(fs::exists(File("out.wav")));
}

// Ended by a signal mid-run, whatever it is, the host leaves nothing of the
// run: no process (the run, Xvfb, GNUstep's servers), no folder and no
// socket of its display. Ctrl-C, SIGTERM and a hang-up go to each process
// of the host's group, as a kill of the group sends them, Ctrl-C is typed
// at the terminal of a shell's job, and that terminal is closed (the
// shell's SIGHUP to its job, then the terminal's); a signal it can take
// ends the host by that signal once it has stopped everything, with no line
// (the run on the display heard it twice, from the group and from the
// host, and took it for a second stop: it killed the plug-in and said so;
// the hang-ups of the terminal and of the shell were two stops so). A
// SIGINT ignored by whoever started the host reaches nothing of the run:
// its display goes on (Xvfb, in the host's group, ended on it, and the run
// failed naming every module). A file the run was writing under a hidden
// name is gone, but after SIGKILL of the host.
TEST_F(EditorCommandTest, ASignalStopsEverythingTheRunStarted)
{
  enum class ETo
  {
    kHost,
    kGroup,
    kTerminal,       // Ctrl-C typed at the host's terminal, a shell's job
    kTerminalClosed, // a hang-up, that terminal closed
  };
  struct SCase
  {
    int signal;
    ETo to;
    // Started with SIGINT ignored (trap '' INT), a SIGINT to the group first.
    bool interruptIgnored = false;
  };
  const SCase cases[] = {{SIGINT, ETo::kGroup},    {SIGTERM, ETo::kGroup},         {SIGHUP, ETo::kGroup},
                         {SIGINT, ETo::kTerminal}, {SIGHUP, ETo::kTerminalClosed}, {SIGTERM, ETo::kHost},
                         {SIGKILL, ETo::kHost},    {SIGTERM, ETo::kGroup, true}};
  // The snapshot is held under a hidden name until the run ends.
  const Tessel::Testing::CScopedEnv hidden("TESSEL_HOST_HIDDEN_TEMPORARIES", "1");
  for (const SCase& c : cases)
  {
    const bool atTerminal = c.to == ETo::kTerminal || c.to == ETo::kTerminalClosed;
    SCOPED_TRACE(std::string(strsignal(c.signal)) +
                 (c.to == ETo::kGroup ? " to the group" : c.to == ETo::kHost ? " to the host" : " at the terminal") +
                 (c.interruptIgnored ? ", SIGINT ignored" : ""));
    // The run stands once its first step's snapshot is made in the folder,
    // which the test is told of.
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, m_folder.c_str(), IN_MOVED_TO | IN_CREATE), 0);
    fs::remove(File("up.png"));
    std::vector<std::string> command = StandingRunCommand();
    if (c.interruptIgnored)
      command.insert(command.begin(), {"/bin/sh", "-c", "trap '' INT; exec \"$@\"", "sh"});
    std::optional<Tessel::Testing::CTerminalJob> terminal;
    pid_t host = -1;
    if (atTerminal)
    {
      terminal.emplace(command, std::vector<std::string>{}, File("err.txt").string());
      host = terminal->GetPid();
    }
    else
    {
      host = Tessel::Testing::SpawnInGroup(command, STDERR_FILENO, File("err.txt").string());
    }
    ASSERT_GT(host, 0);

    const bool running = WaitForName(watch, ".up.png.", std::chrono::seconds(60));
    close(watch);
    EXPECT_TRUE(running) << "the run did not start";
    const std::vector<std::string> started = ProcessesWith(Marker());
    const int display = DisplayOfProcessesWith(Marker());
    EXPECT_GE(display, 0) << "no process of the run on a display";
    std::vector<pid_t> pids;
    for (const std::string& process : started)
      pids.push_back(static_cast<pid_t>(std::stol(process)));
    const Tessel::Testing::CProcessEnds ends(pids);
    if (c.interruptIgnored)
    {
      // The signal is pending in every process of the group as kill
      // returns: a server that takes it takes it before it answers.
      ASSERT_EQ(kill(-host, SIGINT), 0);
      Tessel::Testing::CXConnection server(":" + std::to_string(display));
      EXPECT_TRUE(server.IsOpen()) << "the display is gone";
    }
    if (terminal)
    {
      if (c.to == ETo::kTerminal)
        terminal->Type("\x03");
      else
        HangUp(*terminal);
      ASSERT_TRUE(terminal->WaitForEnd());
      EXPECT_EQ(terminal->GetSignal(), c.signal);
    }
    else
    {
      ASSERT_EQ(kill(c.to == ETo::kGroup ? -host : host, c.signal), 0);
      int status = 0;
      ASSERT_EQ(waitpid(host, &status, 0), host);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    }
    EXPECT_EQ(ends.WaitForAll(std::chrono::seconds(30)), std::vector<pid_t>{}) << "of " << started.size();
    ends.KillRemaining();
    ExpectNothingLeft();
    EXPECT_FALSE(XSocketLeft(display)) << "the socket of display :" << display << " is left";
    // Killed, the host can say nothing, and the run on the display dies
    // with its X server.
    if (c.signal != SIGKILL)
    {
      const std::string error = Tessel::Testing::ReadFile(File("err.txt"));
      EXPECT_EQ(Tessel::Testing::HostErrorLines(error), std::vector<std::string>{}) << error;
      EXPECT_EQ(NamesBeginning(m_folder, ".up.png."), std::vector<std::string>{});
    }
    for (const std::string& left : NamesBeginning(m_folder, ".up.png."))
      fs::remove(m_folder / left);
  }
}

// A stop at any moment of the run's start, with the display's servers
// stalled then (a starved machine: none takes its SIGTERM in time), ends
// the host by the signal within a stop's bound: the run first (its watcher
// kills a plug-in 3 s after the signal), then the servers together, each
// killed 5 s after it was told (they were told one after the other, 5 s
// each). A server killed leaves no socket: Xvfb removes its own only as it
// ends on SIGTERM, which it takes once it has started.
TEST_F(EditorCommandTest, AStopAtAnyMomentOfTheStartEndsInTimeThoughTheServersStall)
{
  constexpr auto kBound = std::chrono::seconds(12);
  const std::vector<std::string> command = StandingRunCommand();
  for (int tenths = 0; tenths <= 30; tenths += 5)
  {
    SCOPED_TRACE("stopped " + std::to_string(tenths * 100) + " ms after its start");
    const auto started = std::chrono::steady_clock::now();
    const pid_t host = Tessel::Testing::SpawnInGroup(command, STDERR_FILENO, File("err.txt").string());
    ASSERT_GT(host, 0);
    std::this_thread::sleep_until(started + std::chrono::milliseconds(100 * tenths));
    std::vector<std::string> sockets;
    for (const SHostChild& server : HostChildren(host, false))
    {
      kill(server.pid, SIGSTOP);
      for (const std::string& path : SocketPathsOf(server.pid))
        sockets.push_back(path);
    }
    std::vector<pid_t> pids;
    for (const std::string& process : ProcessesWith(Marker()))
      pids.push_back(static_cast<pid_t>(std::stol(process)));
    const Tessel::Testing::CProcessEnds ends(pids);
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(host, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    const auto took = std::chrono::steady_clock::now() - stopped;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_LT(took, kBound) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(ends.WaitForAll(std::chrono::seconds(30)), std::vector<pid_t>{}) << "of " << pids.size();
    ends.KillRemaining();
    ExpectNothingLeft();
    for (const std::string& path : sockets)
      EXPECT_FALSE(SocketLeft(path)) << path << " is left";
  }
}

// A stop that comes once the run on the display has ended well and its
// snapshot and state are in place, as the host stops its display, finds
// nothing left to stop: the run counts, exit status 0, with its files (the
// host ended by the signal, 130 or 129, the new files in place). The test
// holds the host there: it stops the display's reaper, which the host waits
// for last, and goes on with it once the terminal has sent the signal (it
// echoes a Ctrl-C as it has sent it). A reaper stopped only once the files
// were placed misses that moment: the run is done again.
TEST_F(EditorCommandTest, AStopOnceTheRunHasPlacedItsFilesFindsItDone)
{
  const std::string earlier = "an earlier file";
  std::vector<std::string> command = Environment(true);
  command.front() = "/usr/bin/env";
  for (const std::string& argument : {std::string(TESSEL_HOST_PATH), std::string("editor"), m_module.string(),
                                      std::string("--snapshot"), File("shot.png").string(),
                                      std::string("--save-state"), File("saved.state").string()})
    command.push_back(argument);
  const auto placed = [&] {
    return Tessel::Testing::ReadFile(File("shot.png")) != earlier &&
           Tessel::Testing::ReadFile(File("saved.state")) != earlier;
  };
  for (const bool closed : {false, true})
  {
    SCOPED_TRACE(closed ? "the terminal closed" : "Ctrl-C typed");
    bool held = false;
    for (int attempt = 0; attempt < 3 && !held; ++attempt)
    {
      std::ofstream(File("shot.png")) << earlier;
      std::ofstream(File("saved.state")) << earlier;
      Tessel::Testing::CTerminalJob job(command, {}, File("err.txt").string());
      ASSERT_GT(job.GetPid(), 0);
      const pid_t reaper = WaitForReaper(job.GetPid());
      ASSERT_GT(reaper, 0) << "no reaper";
      ASSERT_EQ(kill(reaper, SIGSTOP), 0);
      held = !placed();
      if (held)
      {
        // Placed, and the display's folder removed: the host waits for its
        // reaper.
        EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return placed() && fs::is_empty(m_folder / "tmp"); },
                                               std::chrono::seconds(60), std::chrono::milliseconds(10)));
        if (closed)
        {
          // The host, waiting for its reaper, cannot end before both.
          EXPECT_EQ(HangUp(job), Tessel::Testing::CTerminalJob::EHangUp::kBoth);
        }
        else
        {
          job.Type("\x03");
          EXPECT_TRUE(job.WaitForShown("^C")) << "no Ctrl-C";
        }
      }
      kill(reaper, SIGCONT);
      ASSERT_TRUE(job.WaitForEnd());
      if (!held)
        continue;
      EXPECT_EQ(job.GetExitCode(), 0) << job.GetSignal();
      const std::string error = Tessel::Testing::ReadFile(File("err.txt"));
      EXPECT_EQ(Tessel::Testing::HostErrorLines(error), std::vector<std::string>{}) << error;
      EXPECT_EQ(LoadPicture(File("shot.png")).width, kSkinWidth);
      EXPECT_GT(fs::file_size(File("saved.state")), 56u);
    }
    EXPECT_TRUE(held) << "every run placed its files before its reaper was stopped";
    ExpectNothingLeft();
  }
}

// The run of the host on its display killed (a kill of that process alone,
// the kernel's out-of-memory killer) ends the host as any run's other
// ending does, in one line naming it, with exit status 1 (it was 128 + the
// signal, 137, with a line naming no command nor plug-in), and nothing of
// the run is left.
TEST_F(EditorCommandTest, ARunOnItsDisplayKilledIsOneLineAndAFailure)
{
  const Tessel::Testing::CScopedEnv hidden("TESSEL_HOST_HIDDEN_TEMPORARIES", "1");
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, m_folder.c_str(), IN_CREATE), 0);
  const pid_t host = Tessel::Testing::SpawnInGroup(StandingRunCommand(), STDERR_FILENO, File("err.txt").string());
  ASSERT_GT(host, 0);
  const bool running = WaitForName(watch, ".up.png.", std::chrono::seconds(60));
  close(watch);
  EXPECT_TRUE(running) << "the run did not start";
  // The host run again on the display: the host's child that has DISPLAY.
  pid_t run = -1;
  for (const SHostChild& child : HostChildren(host))
    if (Tessel::Testing::ReadProcessFile("/proc/" + std::to_string(child.pid) + "/environ")
          .find(std::string(1, '\0') + "DISPLAY=:") != std::string::npos)
      run = child.pid;
  ASSERT_GT(run, 0) << "no run on the display";
  ASSERT_EQ(kill(run, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(host, &status, 0), host);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const std::string error = Tessel::Testing::ReadFile(File("err.txt"));
  const std::vector<std::string> said{"tessel_host: editor: the run on its display with the plug-in \"" +
                                      m_module.string() + "\" ended by signal 9 (killed)"};
  EXPECT_EQ(Tessel::Testing::HostErrorLines(error), said) << error;
  ExpectNothingLeft();
}

// A test program that a signal ends in the middle of a run it started (a
// crash, SIGKILL), so that no destructor of its runs, ends the run with it,
// the host a terminal's job or in a process group of its own: its output
// reaches its end as the program ends (CTest tells the crash at once, not
// a time limit passed), and nothing of the run is left, no process, no
// folder (a later test's display would meet them).
TEST_F(EditorCommandTest, ATestProgramEndedBySignalMidRunLeavesNothingOfTheRun)
{
  constexpr char kAtTerminal[] = "TESSEL_TEST_AT_TERMINAL";
  if (Tessel::Testing::InFreshProcess())
  {
    // The program ended here, once its run stands.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const Tessel::Testing::CScopedEnv hidden("TESSEL_HOST_HIDDEN_TEMPORARIES", "1");
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, m_folder.c_str(), IN_MOVED_TO | IN_CREATE), 0);
    const std::vector<std::string> command = StandingRunCommand();
    std::optional<Tessel::Testing::CTerminalJob> terminal;
    pid_t host = -1;
    if (std::getenv(kAtTerminal) != nullptr)
    {
      terminal.emplace(command, std::vector<std::string>{}, File("err.txt").string());
      host = terminal->GetPid();
    }
    else
    {
      host = Tessel::Testing::SpawnInGroup(command, STDERR_FILENO, File("err.txt").string());
    }
    ASSERT_GT(host, 0);
    ASSERT_TRUE(WaitForName(watch, ".up.png.", std::chrono::seconds(60)))
      << "the run did not start: " << Tessel::Testing::ReadFile(File("err.txt"));
    close(watch);
    std::printf("host %d\n", host);
    std::fflush(stdout);
    if (terminal)
      terminal->WaitForEnd();
    else
      waitpid(host, nullptr, 0);
    return;
  }
  for (const bool atTerminal : {true, false})
  {
    SCOPED_TRACE(atTerminal ? "the host a terminal's job" : "the host in a group of its own");
    Tessel::Testing::CFreshTestProgram program(
      atTerminal ? std::vector<std::string>{std::string(kAtTerminal) + "=1"} : std::vector<std::string>{});
    const pid_t host = static_cast<pid_t>(program.ReadNumberAfter("host"));
    ASSERT_GT(host, 0) << program.Output();
    // The killed program's folder, which only it would have removed.
    const fs::path temporary = EnvironmentValue(host, "TMPDIR");
    ASSERT_FALSE(temporary.empty());
    const std::string marker = "TMPDIR=" + temporary.string();
    const int display = DisplayOfProcessesWith(marker);
    EXPECT_GE(display, 0) << "no process of the run on a display";
    program.End(SIGKILL);
    EXPECT_TRUE(program.WaitForOutputEnd(std::chrono::seconds(30))) << "the output is held:\n" << program.Output();
    EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return ProcessesWith(marker).empty(); }, std::chrono::seconds(30),
                                           std::chrono::milliseconds(10)))
      << ProcessesWith(marker).size() << " processes of the run left";
    for (const std::string& process : ProcessesWith(marker))
      kill(static_cast<pid_t>(std::stol(process)), SIGKILL);
    std::error_code error;
    EXPECT_TRUE(fs::is_empty(temporary, error)) << "the run's folder is left";
    EXPECT_FALSE(XSocketLeft(display)) << "the socket of display :" << display << " is left";
    fs::remove_all(temporary.parent_path(), error);
  }
}

// GNUstep's message ports, through which the run's own notification and
// pasteboard servers register, are Unix sockets below TEMP, whose paths the
// system holds in 107 bytes. With a TMPDIR of 54 bytes or more (a build
// system's per-job folder) the servers could not register: GNUstep started
// a daemon of its own that outlived the host, and the run aborted 10 s
// later, blaming the modules. With any TMPDIR the run shows its editor and
// ends well; its TEMP leaves each socket's path room for its two numbers of
// 7 digits (in the run's folder in TMPDIR where that has room, as a
// folder in /tmp has); and stopped or killed, the run leaves nothing: no
// process, nothing in TMPDIR, no TEMP.
TEST_F(EditorCommandTest, AnyTemporaryFolderHoldsTheRunsSocketsAndNothingOfTheRunIsLeft)
{
  struct SCase
  {
    // TMPDIR's length; 0: a short folder in /tmp (the test's own may lie in
    // a long TMPDIR).
    std::size_t length;
    // What ends a second run, stopped as it stands.
    int signal;
  };
  const SCase cases[] = {{0, SIGTERM}, {54, SIGTERM}, {100, SIGKILL}, {200, SIGTERM}};
  // A snapshot is held under a hidden name until the run ends.
  const Tessel::Testing::CScopedEnv hidden("TESSEL_HOST_HIDDEN_TEMPORARIES", "1");
  for (const SCase& c : cases)
  {
    const Tessel::Testing::CTemporaryFolder shortFolder("editor_tmp");
    ASSERT_FALSE(shortFolder.Path().empty());
    fs::path temporary = shortFolder.Path();
    if (c.length > 0)
    {
      temporary = m_folder / "long";
      const std::size_t base = temporary.string().size() + 1;
      temporary /= std::string(c.length > base ? c.length - base : 1, 't');
      fs::create_directories(temporary);
    }
    SCOPED_TRACE("TMPDIR of " + std::to_string(temporary.string().size()) + " bytes, then " + strsignal(c.signal));
    const std::string marker = "TMPDIR=" + temporary.string();
    std::vector<std::string> command = Environment(true);
    std::replace(command.begin(), command.end(), Marker(), marker);
    command.front() = "/usr/bin/env";
    command.insert(command.end(), {TESSEL_HOST_PATH, "editor", m_module.string()});
    const auto expectNothingLeft = [&] {
      const std::vector<std::string> left = ProcessesWith(marker);
      EXPECT_EQ(left, std::vector<std::string>{});
      for (const std::string& process : left)
        kill(static_cast<pid_t>(std::stol(process)), SIGKILL);
      EXPECT_TRUE(fs::is_empty(temporary)) << "the run's folder is left";
      std::error_code error;
      for (const fs::directory_entry& entry : fs::directory_iterator(temporary, error))
        fs::remove_all(entry.path(), error);
    };

    fs::remove(File("shot.png"));
    std::vector<std::string> snapshot(command.begin() + 1, command.end());
    snapshot.insert(snapshot.end(), {"--snapshot", File("shot.png").string()});
    const SHostRun run = RunHost(command.front(), snapshot, File("err.txt").string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Tessel::Testing::HostErrorLines(run.err), std::vector<std::string>{}) << run.err;
    EXPECT_EQ(LoadPicture(File("shot.png")).width, kSkinWidth);
    expectNothingLeft();
    if (run.exitCode != 0)
      continue;

    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, m_folder.c_str(), IN_MOVED_TO | IN_CREATE), 0);
    const fs::path script = WriteScript("snapshot " + File("up.png").string() + "\nwait 600000\n");
    command.insert(command.end(), {"--script", script.string()});
    const pid_t host = Tessel::Testing::SpawnInGroup(command, STDERR_FILENO, File("err.txt").string());
    ASSERT_GT(host, 0);
    const bool running = WaitForName(watch, ".up.png.", std::chrono::seconds(60));
    close(watch);
    EXPECT_TRUE(running) << "the run did not start";
    // The run's sockets lie in the TEMP its processes were given; the host
    // itself, and what it starts before it sets TEMP (Xvfb), have the
    // test's own.
    const char* ownTemp = std::getenv("TEMP");
    std::vector<pid_t> pids;
    std::string sockets;
    for (const std::string& process : ProcessesWith(marker))
    {
      pids.push_back(static_cast<pid_t>(std::stol(process)));
      if (const std::string given = EnvironmentValue(pids.back(), "TEMP");
          !given.empty() && given != (ownTemp != nullptr ? ownTemp : ""))
        sockets = given;
    }
    const Tessel::Testing::CProcessEnds ends(pids);
    EXPECT_FALSE(sockets.empty()) << "no process of the run was given TEMP";
    EXPECT_LE(sockets.size() + std::string("/NSMessagePort/ports/1234567.1234567").size(), 107u) << sockets;
    if (c.length == 0)
    {
      EXPECT_EQ(sockets.rfind(temporary.string() + "/", 0), 0u) << sockets;
    }
    ASSERT_EQ(kill(host, c.signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(ends.WaitForAll(std::chrono::seconds(30)), std::vector<pid_t>{}) << "of " << pids.size();
    ends.KillRemaining();
    EXPECT_FALSE(!sockets.empty() && fs::exists(sockets)) << sockets << " is left";
    expectNothingLeft();
    if (c.signal != SIGKILL)
    {
      const std::string error = Tessel::Testing::ReadFile(File("err.txt"));
      EXPECT_EQ(Tessel::Testing::HostErrorLines(error), std::vector<std::string>{}) << error;
    }
    for (const std::string& left : NamesBeginning(m_folder, ".up.png."))
      fs::remove(m_folder / left);
  }
}

// A TMPDIR the system takes but GNUstep's paths cannot (a new line, which
// breaks the files where GNUstep keeps its sockets' paths; a backslash, a
// slash to GNUstep; a name beginning with a letter and a colon, a drive to
// GNUstep, dropped as it joins names) made the run fail after seconds,
// blaming the modules, its gdnc daemon or its folders left beside TMPDIR; a
// relative one made GNUstep complain; one that is not UTF-8, which GNUstep
// cannot read in the environment, aborted the run, and so did a relative
// one from a current folder that is not UTF-8, 10 s late, naming a variable
// of the host's own; one whose run's folder fits the system's paths but not
// the server's log was told as "Xvfb gave no display within 30 s (it did
// not start)"; one naming ".." after a link, which GNUstep reads
// lexically, ended the run after 24 s for a dialog still open. Each runs,
// its editor shown,
// with no line, or is named in one line before anything starts (Xvfb is
// never started); nothing is left, in TMPDIR or beside it.
TEST_F(EditorCommandTest, ATemporaryFolderGNUstepCannotTakeRunsOrIsNamedBeforeAnythingStarts)
{
  const fs::path started = File("xvfb.started");
  const fs::path wrapper = File("wrapper");
  fs::create_directories(wrapper);
  std::ofstream(wrapper / "Xvfb") << "#!/bin/sh\n: >>'" << started.string() << "'\nPATH=${PATH#*:} exec Xvfb \"$@\"\n";
  fs::permissions(wrapper / "Xvfb", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  // A path of that many bytes in the folder, in names of 200 bytes at most
  // (none of one byte less than the rest needs).
  const auto ofLength = [](fs::path folder, std::size_t length) {
    for (std::size_t left = length - folder.string().size(); left > 0; left = length - folder.string().size())
      folder /= std::string(left <= 201 ? left - 1 : left == 202 ? 100 : 200, 't');
    return folder;
  };
  struct SCase
  {
    const char* name;
    // TMPDIR below the row's own folder, made there; relative: given
    // relative to the current folder.
    std::string temporary;
    bool relative = false;
    // The one line that refuses it; "" when it runs.
    std::string refusal = "";
    // The bytes of the whole TMPDIR, made of names of 't' below the
    // row's folder; 0 for temporary.
    std::size_t length = 0;
    // The current folder below the row's own, made there ("": the folder
    // holding the test's own).
    std::string current = "";
    // A link made first below the row's folder, to a folder made below it.
    std::pair<std::string, std::string> link = {};
  };
  // A relative TMPDIR's name marks the row's processes; short, so that its
  // run's folder holds GNUstep's sockets (GNUstep's files lie in it).
  const std::string relative = "r" + m_folder.filename().string().substr(std::string("editor_command").size());
  const SCase cases[] = {
    {"a new line", "new\nline"},
    {"a name like a drive", "x:y"},
    {"a backslash", "back\\slash"},
    {"relative", "relative/tmp", true},
    {"a byte that is not UTF-8", "not\xff", false, "\" is not UTF-8 text"},
    {"4,067 bytes, the longest", "", false, "", 4067},
    {"4,068 bytes", "", false,
     "\" is too long for the display's files (their paths hold 4095 bytes at most; a TMPDIR of 4067 bytes holds "
     "them)",
     4068},
    {"4,076 bytes", "", false, "\" is too long for the display's files", 4076},
    {"relative, from a current folder that is not UTF-8", "c\xff/" + relative, true,
     "\" is not UTF-8 text, which GNUstep needs of the paths of its files: TMPDIR \"" + relative +
       "\" is relative to it",
     0, "c\xff"},
    {"\"..\" after a link", "lnk/../b", false, "", 0, "", {"lnk", "elsewhere/deep"}},
  };
  const auto shownOf = [](std::string text) {
    if (const std::size_t at = text.find('\xff'); at != std::string::npos)
      text.replace(at, 1, "\\xff");
    return text;
  };
  // Every path below the folder, links not followed.
  const auto tree = [](const fs::path& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
      paths.push_back(entry->path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
  };
  int row = 0;
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const fs::path own = m_folder / ("row" + std::to_string(row++));
    if (!c.link.first.empty())
    {
      fs::create_directories(own / c.link.second);
      fs::create_directory_symlink(own / c.link.second, own / c.link.first);
    }
    const fs::path temporary = c.length > 0 ? ofLength(own, c.length) : own / c.temporary;
    fs::create_directories(temporary);
    // Relative to the current folder: by default the folder holding the
    // test's own, whose name marks it.
    const fs::path current = c.current.empty() ? m_folder.parent_path() : own / c.current;
    const std::string given = c.relative ? fs::relative(temporary, current).string() : temporary.string();
    const std::string marker = "TMPDIR=" + given;
    // Without PWD, as a program starts another: a current folder that is
    // not UTF-8 is then in no variable.
    std::vector<std::string> command{"-c", "cd \"$0\" && exec \"$@\"", current.string()};
    for (std::string entry : Environment(true, wrapper.string() + ":" + (path != nullptr ? path : "")))
      command.push_back(entry == Marker() ? marker : entry);
    command.insert(command.begin() + 4, {"-u", "PWD"});
    const std::vector<std::string> made = tree(own);
    command.insert(command.end(),
                   {TESSEL_HOST_PATH, "editor", m_module.string(), "--snapshot", File("shot.png").string()});
    fs::remove(started);
    fs::remove(File("shot.png"));
    const SHostRun run = RunHost("/bin/sh", command, File("err.txt").string());
    const std::vector<std::string> lines = Tessel::Testing::HostErrorLines(run.err);
    if (c.refusal.empty())
    {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(lines, std::vector<std::string>{}) << run.err;
      EXPECT_EQ(LoadPicture(File("shot.png")).width, kSkinWidth);
    }
    else
    {
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_EQ(lines.size(), 1u) << run.err;
      const std::string named =
        c.current.empty() ? "TMPDIR \"" + shownOf(given) : "the current folder \"" + shownOf(current.string());
      EXPECT_EQ(run.err.rfind("tessel_host: " + named + c.refusal, 0), 0u) << run.err;
      EXPECT_FALSE(fs::exists(started)) << "Xvfb was started";
      EXPECT_FALSE(fs::exists(File("shot.png")));
    }
    const std::vector<std::string> left = ProcessesWith(marker);
    EXPECT_EQ(left, std::vector<std::string>{});
    for (const std::string& process : left)
      kill(static_cast<pid_t>(std::stol(process)), SIGKILL);
    // Nothing in TMPDIR, nothing beside it.
    EXPECT_EQ(tree(own), made) << "the run left files";
    std::error_code error;
    fs::remove_all(own, error);
  }
}

// GNUstep cannot read an environment that holds a variable that is not
// UTF-8 text: it aborted the run seconds after it began ("Mismatched
// library versions"), blaming the editor's module, on the user's display as
// on the host's own. The variable is named before anything starts, in a
// line a terminal shows as it is: every control character escaped (C1 ones,
// such as CSI, reached it raw), a long value shortened (one of 100,000 bytes
// made a line of 100,100).
TEST_F(EditorCommandTest, AVariableThatIsNotUtf8IsNamedBeforeAnythingStarts)
{
  const auto repeated = [](const std::string& text, int count) {
    std::string whole;
    for (int i = 0; i < count; ++i)
      whole += text;
    return whole;
  };
  struct SCase
  {
    const char* name;
    std::string value;
    // As the line quotes it.
    std::string shown;
  };
  const SCase cases[] = {
    {"a byte of no character, a new line", "a\xff\nb", "\"a\\xff\\nb\""},
    {"C1 controls and DEL beside printable characters", "\xc2\x9b" "31m\xc2\x80\x7f\xc2\xa0\xc3\xa9\xff",
     "\"\\xc2\\x9b" "31m\\xc2\\x80\\x7f\xc2\xa0\xc3\xa9\\xff\""},
    // Each cut falls inside a character: the character is left out whole.
    {"100,001 bytes", "x" + repeated("\xc3\xa9", 25000) + "\xff" + repeated("\xc3\xa9", 24999) + "z",
     "\"x" + repeated("\xc3\xa9", 49) + "..." + repeated("\xc3\xa9", 49) +
       "z\" (100001 bytes, the 99803 in the middle left out)"},
  };
  for (const SCase& c : cases)
  {
    for (const bool ownDisplay : {true, false})
    {
      SCOPED_TRACE(std::string(c.name) + (ownDisplay ? " on its own display" : " on the user's display"));
      std::vector<std::string> command = Environment(ownDisplay);
      command.erase(command.begin());
      command.insert(command.end(), {"TESSEL_NOT_TEXT=" + c.value, TESSEL_HOST_PATH, "editor", m_module.string(),
                                     "--snapshot", File("shot.png").string()});
      const SHostRun run = RunHost("env", command, File("err.txt").string());
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_EQ(Tessel::Testing::HostErrorLines(run.err),
                std::vector<std::string>{"tessel_host: TESSEL_NOT_TEXT " + c.shown +
                                         " is not UTF-8 text, which GNUstep needs of every variable of the "
                                         "environment"})
        << run.err.substr(0, 1000);
      EXPECT_FALSE(fs::exists(File("shot.png")));
      ExpectNothingLeft();
    }
  }
}

// An output nobody reads any more (`| true`, `| head -1`, a socket whose
// reader closed it, a connection its reader reset) ends every command as it
// ends any command-line tool: by SIGPIPE with no line, or, where whoever
// started it ignored SIGPIPE, in the line of a failed write, exit status 1.
// The editor's run, which GNUstep makes ignore SIGPIPE as it starts, said
// "Broken pipe", exit status 1, whatever its starter did; a socket's reader
// gone, which gives no POLLERR, was told as a crash of the plug-in by signal
// 13 (info, render, editor). A reset connection, whose first write fails
// with ECONNRESET and no SIGPIPE, said that write's line, then ended by
// SIGPIPE at the next.
TEST_F(EditorCommandTest, AnOutputNobodyReadsEndsEveryCommandAlike)
{
  const fs::path input = File("in.wav");
  ASSERT_EQ(RunHost(TESSEL_HOST_PATH, {"generate", input.string()}, File("err.txt").string()).exitCode, 0);
  std::vector<std::string> userDisplay = Environment(false);
  std::vector<std::string> ownDisplay = Environment(true);
  for (std::vector<std::string>* editor : {&userDisplay, &ownDisplay})
  {
    editor->front() = "/usr/bin/env";
    editor->insert(editor->end(),
                   {TESSEL_HOST_PATH, "editor", m_module.string(), "--snapshot", File("shot.png").string()});
  }
  struct SCase
  {
    const char* name;
    std::vector<std::string> command;
  };
  const SCase cases[] = {
    {"info", {TESSEL_HOST_PATH, "info", m_module.string()}},
    {"render", {TESSEL_HOST_PATH, "render", m_module.string(), input.string(), File("out.wav").string()}},
    {"generate", {TESSEL_HOST_PATH, "generate", File("generated.wav").string()}},
    {"--help", {TESSEL_HOST_PATH, "--help"}},
    {"the editor on the user's display", userDisplay},
    {"the editor on a display of its own", ownDisplay},
  };
  struct SOutput
  {
    EGoneReader kind;
    const char* name;
    // Why the first write failed.
    const char* reason;
  };
  const SOutput outputs[] = {
    {EGoneReader::kPipe, "a pipe", "Broken pipe"},
    {EGoneReader::kSocket, "a socket", "Broken pipe"},
    {EGoneReader::kResetConnection, "a TCP connection reset", "Connection reset by peer"},
    {EGoneReader::kRecordsLeftUnread, "a socket of records left unread", "Connection reset by peer"},
  };
  for (const SCase& c : cases)
  {
    for (const SOutput& output : outputs)
    {
      for (const bool ignored : {false, true})
      {
        SCOPED_TRACE(std::string(c.name) + " into " + output.name + (ignored ? ", SIGPIPE ignored" : ""));
        const int status = RunIntoAnOutputNobodyReads(c.command, File("err.txt").string(), output.kind, ignored);
        const std::string error = Tessel::Testing::ReadFile(File("err.txt"));
        if (ignored)
        {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
          EXPECT_EQ(Tessel::Testing::HostErrorLines(error),
                    std::vector<std::string>{std::string("tessel_host: cannot write to the standard output: ") +
                                             output.reason});
        }
        else
        {
          EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
          EXPECT_EQ(Tessel::Testing::HostErrorLines(error), std::vector<std::string>{}) << error;
        }
        ExpectNothingLeft();
      }
    }
  }
}

// GNUstep puts its own SIGINT and SIGTERM handlers in place as it makes the
// application, and asks the application, not yet running, to terminate
// when one comes, which it ignores: a SIGTERM to the host at that moment of
// the run's start-up went on to the plug-in's process, which went on
// starting, and was killed 3 s later with a line naming both modules. A
// stop then ends the run as at any other moment: the host ends by the
// signal, with no line. The test holds the plug-in's process there: started
// with SIGINT ignored, it catches SIGINT only while GNUstep's handlers are
// in place; stopped then, its watcher stops with it, takes the host's
// SIGTERM once continued and passes it on before it continues the process
// (a lower signal, taken first). A process stopped only once it had left
// that moment misses it: the run is tried again.
TEST_F(EditorCommandTest, AStopWhileGNUstepMakesTheApplicationEndsTheRunAsAtAnyOtherMoment)
{
  const fs::path script = WriteScript("wait 600000\n");
  std::vector<std::string> command{"/bin/sh", "-c", "trap '' INT; exec \"$@\"", "sh"};
  for (const std::string& entry : Environment(true))
    command.push_back(entry);
  command[4] = "/usr/bin/env";
  command.insert(command.end(), {TESSEL_HOST_PATH, "editor", m_module.string(), "--script", script.string()});
  bool held = false;
  for (int attempt = 0; attempt < 3 && !held; ++attempt)
  {
    const pid_t host = Tessel::Testing::SpawnInGroup(command, STDERR_FILENO, File("err.txt").string());
    ASSERT_GT(host, 0);
    // The run on the display (the host's child given DISPLAY), and the
    // plug-in's process, its watched child.
    pid_t run = -1;
    pid_t plugin = -1;
    const bool caught = Tessel::Testing::PollUntil(
      [&] {
        if (run <= 0)
          for (const SHostChild& child : HostChildren(host))
            if (!EnvironmentValue(child.pid, "DISPLAY").empty())
              run = child.pid;
        if (run > 0 && plugin <= 0)
          plugin = static_cast<pid_t>(std::atol(
            Tessel::Testing::ReadProcessFile("/proc/" + std::to_string(run) + "/task/" + std::to_string(run) +
                                             "/children")
              .c_str()));
        return plugin > 0 && InSignalSet(plugin, "SigCgt", SIGINT);
      },
      std::chrono::seconds(60), std::chrono::milliseconds(0));
    ASSERT_TRUE(caught) << "the plug-in's process never caught SIGINT";
    ASSERT_EQ(kill(plugin, SIGSTOP), 0);
    EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return ProcessState(plugin) == 'T'; }, std::chrono::seconds(60),
                                           std::chrono::milliseconds(1)));
    held = InSignalSet(plugin, "SigCgt", SIGINT);
    std::vector<pid_t> pids;
    for (const std::string& process : ProcessesWith(Marker()))
      pids.push_back(static_cast<pid_t>(std::stol(process)));
    const Tessel::Testing::CProcessEnds ends(pids);
    if (held)
    {
      EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return ProcessState(run) == 'T'; }, std::chrono::seconds(60),
                                             std::chrono::milliseconds(1)))
        << "the watcher did not stop with the plug-in's process";
      ASSERT_EQ(kill(host, SIGTERM), 0);
      EXPECT_TRUE(Tessel::Testing::PollUntil([&] { return InSignalSet(run, "ShdPnd", SIGTERM); },
                                             std::chrono::seconds(60), std::chrono::milliseconds(1)))
        << "the host relayed no stop";
      ASSERT_EQ(kill(run, SIGCONT), 0);
    }
    else
    {
      kill(plugin, SIGCONT);
      kill(host, SIGTERM);
    }
    int status = 0;
    ASSERT_EQ(waitpid(host, &status, 0), host);
    EXPECT_EQ(ends.WaitForAll(std::chrono::seconds(30)), std::vector<pid_t>{}) << "of " << pids.size();
    ends.KillRemaining();
    ExpectNothingLeft();
    if (!held)
      continue;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const std::string error = Tessel::Testing::ReadFile(File("err.txt"));
    EXPECT_EQ(Tessel::Testing::HostErrorLines(error), std::vector<std::string>{}) << error;
  }
  EXPECT_TRUE(held) << "every plug-in's process had left GNUstep's start-up when it was stopped";
}

} // namespace

namespace {

// The module as it ships, with the factory skin: its controls where the
// skin puts them, its pictures from the built data folder.
class EditorCommandFactorySkinTest : public EditorCommandTest
{
protected:
  EditorCommandFactorySkinTest() : m_skin(Skin::Read()) {}

  static std::string Module() { return TESSEL_PLUGIN_MODULE_PATH; }

  // A parameter's control, or its value text.
  Skin::SRect RectOf(const std::string& paramId, bool valueText = false) const
  {
    for (const Skin::SElement& element : m_skin.elements)
      if (element.Get("param_id") == paramId && (element.name == "PARAM_TEXT") == valueText)
        return Skin::ControlRect(element);
    ADD_FAILURE() << "no element for " << paramId;
    return {};
  }
  static std::vector<uint32_t> Pixels(const SPicture& picture, const Skin::SRect& rect)
  {
    std::vector<uint32_t> pixels;
    for (int y = rect.y; y < rect.y + rect.height && y < picture.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width && x < picture.width; ++x)
        pixels.push_back(picture.words[static_cast<std::size_t>(y) * picture.width + x]);
    return pixels;
  }
  static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  // The user's settings name the skin as the editor's global skin.
  void ChooseGlobalSkin(const fs::path& skin) const
  {
    const fs::path settings = m_folder / "config" / "Quorvane" / fs::path(Module()).stem() / "global.pref";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "<GlobalSettings><version>2</version><skinFile>" << skin.string()
                            << "</skinFile></GlobalSettings>";
  }
  std::string Centre(const std::string& paramId) const
  {
    const Skin::SRect rect = RectOf(paramId);
    return Point(rect.CentreX(), rect.CentreY());
  }

  // The pixels of the picture outside every element of the skin that are
  // not the background picture's, as "x,y" (the first few).
  std::vector<std::string> BackgroundDifferences(const SPicture& shot) const
  {
    static const SPicture background = LoadPicture(Skin::kSkins / "background.png");
    std::vector<Skin::SRect> elements;
    for (const Skin::SElement& element : Skin::Controls(m_skin))
      elements.push_back(Skin::ControlRect(element));
    std::vector<std::string> differences;
    if (shot.width != background.width || shot.height != background.height)
      return {"the size " + Point(shot.width, shot.height)};
    for (int y = 0; y < shot.height && differences.size() < 5; ++y)
      for (int x = 0; x < shot.width && differences.size() < 5; ++x)
      {
        const std::size_t at = static_cast<std::size_t>(y) * shot.width + x;
        const bool inElement = std::any_of(elements.begin(), elements.end(),
                                           [x, y](const Skin::SRect& rect) { return rect.Contains(x, y); });
        if (!inElement && shot.words[at] != background.words[at])
          differences.push_back(Point(x, y));
      }
    return differences;
  }

  // An action button's centre.
  std::string ActionCentre(const std::string& action) const
  {
    for (const Skin::SElement& element : m_skin.elements)
      if (element.Get("action") == action)
        return Point(Skin::ControlRect(element).CentreX(), Skin::ControlRect(element).CentreY());
    ADD_FAILURE() << "no button for " << action;
    return "";
  }

  // What the run's printed controls say of a control: its value by name
  // ("8 Rate: 0.40" gives "0.40"), or its line by number ("Rate: 0.40").
  static std::string Printed(const SHostRun& run, const std::string& control)
  {
    const bool number = control.find_first_not_of("0123456789") == std::string::npos;
    const std::string key = number ? "\n  " + control + " " : " " + control + ": ";
    const std::size_t at = run.out.find(key);
    if (at == std::string::npos)
      return "";
    const std::size_t start = at + key.size();
    return run.out.substr(start, run.out.find('\n', start) - start);
  }
  // The stereo phaser's built-in preset of that name, which the factory
  // presets are written from.
  const Tessel::Audio::DSP::ILegacyPreset& FactoryPreset(const std::string& name) const
  {
    const Tessel::Audio::DSP::ILegacyPresets& presets = m_phaser.GetLegacyPresets();
    for (int i = 0; i < presets.GetPresetCount(); ++i)
      if (presets.GetPreset(i).GetName() == name)
        return presets.GetPreset(i);
    ADD_FAILURE() << "no preset " << name;
    return presets.GetPreset(0);
  }

  // The run's printed controls hold the preset's values (controls 2 on are
  // the plug-in's parameters in order; 1 is the host's bypass), Rate a
  // higher one when it was turned up.
  static void ExpectPresetValues(const SHostRun& run, const Tessel::Audio::DSP::ILegacyPreset& preset,
                                 bool rateTurnedUp = false)
  {
    const auto& values = preset.GetValues();
    for (int i = 0; i < values.GetCount(); ++i)
    {
      const std::string shown = Printed(run, std::to_string(i + 2));
      SCOPED_TRACE(shown);
      ASSERT_NE(shown.find(": "), std::string::npos) << run.out;
      const double value = std::atof(shown.substr(shown.find(": ") + 2).c_str());
      if (shown.find("Shape: ") == 0)
        EXPECT_EQ(shown.substr(7), values.GetValue(i) == 0.f ? "Sine" : "Triangle");
      else if (rateTurnedUp && shown.find("Rate: ") == 0)
        EXPECT_GT(value, values.GetValue(i) + 0.5);
      else
        EXPECT_NEAR(value, values.GetValue(i), 0.05);
    }
  }

  static std::string ControlsOf(const SHostRun& run)
  {
    const std::size_t start = run.out.find("Controls\n");
    return start == std::string::npos ? "" : run.out.substr(start, run.out.find("State chunk") - start);
  }

  Skin::SReadSkin m_skin;
  const PluginsFilters::CStereoPhaser m_phaser;
};

constexpr const char* kRate = "dsp.input7";
constexpr const char* kBypass = "dsp.input0";

// On a display of its own the host shows the factory skin over its
// background picture; a drag on the Rate knob redraws that knob and its
// value text and nothing else (the first drag lit Undo up, so the second
// changes no button); nothing of the run is left afterwards.
TEST_F(EditorCommandFactorySkinTest, TheFactorySkinShowsItsBackgroundAndADragRedrawsOnlyTheKnobAndItsValue)
{
  const std::string drag = "drag " + Centre(kRate) + " 0,-10\n";
  const fs::path script = WriteScript("snapshot " + File("start.png").string() + "\n" + drag + "snapshot " +
                                      File("before.png").string() + "\n" + drag + "snapshot " +
                                      File("after.png").string() + "\n");
  const SHostRun run = Run({Module(), "--script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectNothingLeft();
  EXPECT_GT(std::atof(Printed(run, "Rate").c_str()), 0.40) << run.out;

  const SPicture start = LoadPicture(File("start.png"));
  const SPicture before = LoadPicture(File("before.png"));
  const SPicture after = LoadPicture(File("after.png"));
  for (const SPicture* shot : {&start, &after})
    EXPECT_EQ(BackgroundDifferences(*shot), std::vector<std::string>{});
  ASSERT_EQ(before.words.size(), after.words.size());
  const Skin::SRect knob = RectOf(kRate);
  const Skin::SRect text = RectOf(kRate, true);
  int inKnob = 0, inText = 0;
  std::vector<std::string> elsewhere;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x)
    {
      const std::size_t at = static_cast<std::size_t>(y) * after.width + x;
      if (before.words[at] == after.words[at])
        continue;
      if (knob.Contains(x, y))
        ++inKnob;
      else if (text.Contains(x, y))
        ++inText;
      else if (elsewhere.size() < 5)
        elsewhere.push_back(Point(x, y));
    }
  EXPECT_GT(inKnob, 0) << "the knob did not turn";
  EXPECT_GT(inText, 0) << "the value text did not change";
  EXPECT_EQ(elsewhere, std::vector<std::string>{});
}

// A factory preset picked from the editor's menu, a drag on Rate and a
// click on Bypass end in the saved state: the preset's values but for the
// new Rate, and the bypass on; a second run loads that state and shows the
// same, the bypass lit.
TEST_F(EditorCommandFactorySkinTest, APresetFromTheMenuADragOnRateAndBypassEndInTheSavedState)
{
  const Tessel::Audio::DSP::ILegacyPreset& preset = FactoryPreset("Vibe");
  const Skin::SRect bypass = RectOf(kBypass);
  const fs::path script = WriteScript("snapshot " + File("unlit.png").string() + "\nclick " + ActionCentre("OpenMenu") +
                                      "\nchoose Factory Presets > " + preset.GetName() + "\ndrag " +
                                      Centre(kRate) + " 0,-20\nclick " + Centre(kBypass) + "\n");
  const SHostRun run = Run({Module(), "--script", script.string(), "--snapshot", File("played.png").string(),
                            "--save-state", File("saved.state").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectPresetValues(run, preset, true);
  EXPECT_EQ(Printed(run, "Bypass"), "on");

  const SHostRun loaded = Run({Module(), "--load-state", File("saved.state").string(), "--snapshot",
                               File("loaded.png").string()});
  ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
  EXPECT_EQ(ControlsOf(loaded), ControlsOf(run));
  // The switch shows the same lit frame in both.
  const std::vector<uint32_t> lit = Pixels(LoadPicture(File("played.png")), bypass);
  EXPECT_TRUE(Pixels(LoadPicture(File("loaded.png")), bypass) == lit);
  EXPECT_FALSE(Pixels(LoadPicture(File("unlit.png")), bypass) == lit);
  ExpectNothingLeft();
}

// A preset saved through "Save Preset..." with a path typed into the panel,
// then another picked (its Rate shows), and the file loaded back through
// "Load Preset...": the editor ends with the saved preset's values.
TEST_F(EditorCommandFactorySkinTest, APresetSavedThroughItsPanelLoadsBackThroughItsPanel)
{
  const Tessel::Audio::DSP::ILegacyPreset& saved = FactoryPreset("Vibe");
  const std::string menu = "click " + ActionCentre("OpenMenu") + "\n";
  const std::string file = File("mine.preset").string();
  const fs::path script = WriteScript(menu + "choose Factory Presets > " + saved.GetName() + "\n" + menu +
                                      "choose Save Preset...\nanswer " + file + "\n" + menu +
                                      "choose Factory Presets > " + FactoryPreset("Crunch").GetName() +
                                      "\nsnapshot " + File("other.png").string() + "\n" + menu +
                                      "choose Load Preset...\nanswer " + file + "\n");
  const SHostRun run = Run({Module(), "--script", script.string(), "--snapshot", File("loaded.png").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_regular_file(file));
  ExpectPresetValues(run, saved);
  const Skin::SRect rate = RectOf(kRate, true);
  EXPECT_FALSE(Pixels(LoadPicture(File("other.png")), rate) == Pixels(LoadPicture(File("loaded.png")), rate));
  ExpectNothingLeft();
}

// "Save Preset..." answered with the name of a preset saved before asks
// whether to replace it: the panel stays open under the question, the
// script's next step answers it ("ok", its default button: Cancel), and the
// panel is cancelled after. The file is as it was.
TEST_F(EditorCommandFactorySkinTest, TheQuestionOfASaveOverAPresetIsAnsweredByTheNextStep)
{
  const std::string old = "<Preset>saved before</Preset>\n";
  std::ofstream(File("mine.preset"), std::ios::binary) << old;
  const fs::path script = WriteScript("click " + ActionCentre("OpenMenu") + "\nchoose Save Preset...\nanswer " +
                                      File("mine").string() + "\nok\ncancel\n");
  const SHostRun run = Run({Module(), "--script", script.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Tessel::Testing::ReadFile(File("mine.preset")), old);
  ExpectNothingLeft();
}

// A disabled item of the editor's menu (Undo, with nothing done) is never
// highlighted: the step says so at once, naming it, where it waited out its
// limit; nothing is saved.
TEST_F(EditorCommandFactorySkinTest, ChoosingADisabledMenuItemEndsTheRunNamingIt)
{
  const std::string undo = Tessel::Audio::Plugin::CEditorMenu::kUndoTitle;
  const fs::path script = WriteScript("click " + ActionCentre("OpenMenu") + "\nchoose " + undo + "\n");
  const SHostRun run = Run({Module(), "--script", script.string(), "--save-state", File("saved.state").string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("\"" + script.string() + "\":2: the menu item \"" + undo + "\" is disabled\n"),
            std::string::npos)
    << run.err;
  EXPECT_FALSE(fs::exists(File("saved.state")));
  ExpectNothingLeft();
}

// A global skin that fails makes the editor show two alerts (the parse
// report, then its own error) and the skin chooser while it opens: each is
// printed once, and the script's first steps answer them; unanswered, the
// run waits for the step limit (stopped once it says so).
TEST_F(EditorCommandFactorySkinTest, BoxesShownWhileTheEditorOpensArePrintedAndAnsweredByTheFirstSteps)
{
  const fs::path broken = File("broken.xml");
  std::ofstream(broken) << "<SKIN width=\"60\"><PARAM";
  const std::string shows = "tessel_host: while the editor opens, it shows ";
  const std::string report = shows + "an alert or dialog \"Skin Parsing Error\": \"There were errors";
  const std::string error =
    shows + "an alert or dialog \"Error\": \"Could not load skin. Please choose a valid skin file.\"";
  const std::string chooser = shows + "a file panel \"Choose global skin\"";
  const std::string waits = ": waiting up to 10 s, while the editor opens: ";
  struct SCase
  {
    const char* name;
    std::string script;  // "" for none
    int exitCode;
    // The last one ends a run stopped while it waits.
    std::vector<std::string> messages;
  };
  const SCase cases[] = {
    {"no script", "", kStoppedWhileWaiting,
     {report, "tessel_host: the editor" + waits + "an alert or dialog \"Skin Parsing Error\""}},
    {"a step that answers nothing", "click 5,5\n", kStoppedWhileWaiting,
     {report, ":1" + waits + "an alert or dialog \"Skin Parsing Error\""}},
    {"the alerts answered", "ok\nok\n", kStoppedWhileWaiting,
     {report, error, chooser, waits + "a file panel \"Choose global skin\" is still open"}},
    {"all answered", "ok\nok\ncancel\nsnapshot " + File("step.png").string() + "\n", 0, {report, error, chooser}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    ChooseGlobalSkin(broken);
    std::vector<std::string> arguments{Module(), "--snapshot", File("shot.png").string()};
    if (!c.script.empty())
      arguments.insert(arguments.end(), {"--script", WriteScript(c.script).string()});
    const bool waiting = c.exitCode == kStoppedWhileWaiting;
    const SHostRun run = waiting ? RunUntilItWaits(arguments, c.messages.back()) : Run(arguments);
    if (waiting)
    {
      EXPECT_EQ(run.signal, SIGTERM) << run.exitCode << run.err;
    }
    else
    {
      EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    }
    for (const std::string& message : c.messages)
      EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
    // The report's text is printed once: a wait for its box names the box
    // by its title.
    const std::string reportText = "There were errors";
    const std::size_t first = run.err.find(reportText);
    EXPECT_EQ(run.err.find(reportText, first + 1), std::string::npos) << run.err;
    // Opened on the factory skin, or not at all.
    EXPECT_EQ(fs::exists(File("shot.png")), c.exitCode == 0);
    if (c.exitCode == 0)
    {
      EXPECT_TRUE(BackgroundDifferences(LoadPicture(File("shot.png"))).empty());
      fs::remove(File("shot.png"));
    }
    ExpectNothingLeft();
  }
}

// A skin cut short or failed after a hundred messages: its report ends with
// what cut it short, which names it, after the messages and after the count
// of every kind that lost some (past a hundred, that message was the one the
// log dropped, and nothing said that the skin was cut short or why; one kept
// within its kind's hundred came before another kind's count).
TEST_F(EditorCommandFactorySkinTest, TheReportOfASkinCutShortAfterAHundredErrorsEndsWithTheBound)
{
  namespace Engine = Tessel::SkinEngine;
  const int kept = Tessel::CoreUtilities::CMemMessageLog::kMaxKeptOfKind;
  const std::string errors = "<REPEAT count=\"" + std::to_string(kept) +
                             "\"><VARIABLE id=\"v\" formula=\"(\" override=\"true\"/></REPEAT>";
  // One more than the box shows, each a variable set again.
  const std::string variable = R"(<VARIABLE id="w" value="1"/>)";
  const std::string warnings =
    variable + "<REPEAT count=\"" + std::to_string(kept + 1) + "\">" + variable + "</REPEAT>";
  const std::string notKept = "- 1 more warning not kept: the log keeps the first " + std::to_string(kept) +
                              " messages of each kind";
  std::ofstream(File("a.xml")) << "<DEFINE/>";
  std::ofstream(File("bad.xml")) << "<A><B></A>";
  struct SCase
  {
    const char* name;
    std::string content;
    // The kinds of which the box shows a hundred messages.
    int kinds;
    // The box's last lines, each up to where its text may go on.
    std::vector<std::string> ending;
  };
  const SCase cases[] = {
    {"the substitution budget",
     errors +
       R"(<VARIABLE id="a" value="xxxxxxxx"/><REPEAT count="16"><VARIABLE id="a" value="$a$$a$" override="true"/>)"
       R"(</REPEAT><REPEAT count="100"><VARIABLE id="b" value="$a$" override="true"/></REPEAT>)",
     1,
     {"- error: cut.xml: its variables, definitions, templates and repeats would write more than " +
      std::to_string(Engine::CSubstitutionBudget::kMaxCharacters) +
      " characters of attributes, the most one parse writes; nothing further is read"}},
    {"the formula budget",
     errors + R"(<VARIABLE id="f" value="1)" + std::string(1999, ' ') +
       R"("/><REPEAT count="1000"><VARIABLE id="w" formula="$f$" override="true"/></REPEAT>)",
     1,
     {"- error: cut.xml: its formulas would compile more than " +
      std::to_string(Engine::CSkinParser::kMaxFormulaCharacters) +
      " characters, each formula counted at its length and " + std::to_string(Engine::CSkinParser::kFormulaCost) +
      " more, the most one parse compiles; nothing further is read"}},
    {"the element limit",
     errors + "<REPEAT count=\"" + std::to_string(Engine::CSkinParser::kElementBudget) + "\"><X/></REPEAT>", 1,
     {"- error: Too many elements: one parse reads at most " + std::to_string(Engine::CSkinParser::kElementBudget) +
      " elements, templates and repeats included; the rest is skipped"}},
    {"the file-count bound",
     errors + warnings + "<REPEAT count=\"" + std::to_string(Engine::CSkinParser::kMaxFileReads) +
       "\"><INCLUDE file=\"a.xml\"/></REPEAT>",
     2,
     {notKept + " and what closes a parse",
      "- error: " + File("a.xml").string() + ": one parse reads at most " +
        std::to_string(Engine::CSkinParser::kMaxFileReads) + " files; no further file is read"}},
    {"an included file's fatal error", errors + warnings + R"(<INCLUDE file="bad.xml"/>)", 2,
     {notKept + " and what closes a parse", "- error: Fatal error line 1: expected end of tag 'B' (bad.xml)"}},
    {"a template recursing too deep", warnings + R"(<TEMPLATE id="T"><T/><TEMPLATE_INNER_CONTENT/></TEMPLATE><T/>)", 1,
     {notKept + " and what closes a parse",
      "- warning: Recursion detected: 'T has been recursively instantiated more than " +
        std::to_string(Engine::CSkinParser::kMaxTemplateDepth) + " times.",
      "- error: Fatal error: skin parsing failed"}},
    {"the skin's fatal error", warnings + R"(<A b="1>)", 1, {notKept, "- error: Fatal error line 1: "}},
  };
  const std::string waits = "tessel_host: the editor: waiting up to 10 s, while the editor opens: an alert or dialog "
                            "\"Skin Parsing Error\"";
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::ofstream(File("cut.xml")) << "<SKIN>" << c.content << "</SKIN>";
    ChooseGlobalSkin(File("cut.xml"));
    const SHostRun run = RunUntilItWaits({Module(), "--snapshot", File("shot.png").string()}, waits);
    EXPECT_EQ(run.signal, SIGTERM) << run.exitCode << run.err;
    const std::size_t report = run.err.find("\"There were errors while parsing the skin:");
    ASSERT_NE(report, std::string::npos) << run.err;
    const std::string text = run.err.substr(report, run.err.find('"', report + 1) - report);
    const std::vector<std::string> lines = Tessel::Testing::TextLines(text);
    ASSERT_GE(lines.size(), c.ending.size());
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(1 + c.kinds * kept) + c.ending.size()) << text;
    for (std::size_t i = 0; i < c.ending.size(); ++i)
    {
      const std::string& line = lines[lines.size() - c.ending.size() + i];
      EXPECT_EQ(line.rfind(c.ending[i], 0), 0u) << line;
    }
    ExpectNothingLeft();
  }
}

} // namespace
