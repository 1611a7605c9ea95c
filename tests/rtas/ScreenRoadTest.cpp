// The editor as a hand on a desktop meets it: the real host runs
// `tessel_host editor` without a script on a display of the test's own, with
// and without a window manager; input reaches it only through the X server
// at screen positions, and what it shows is read from the root window,
// never from a view.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/support/TestPaths.h"
// Last: it brings Xlib's macros.
#include "tests/rtas/CScreenHand.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace Tessel::Testing;

const fs::path kModule = TESSEL_PLUGIN_MODULE_PATH;
const char kHostTitle[] = "Quorvane's Stereo Phaser";
const char kEditorTitle[] = "__QRVCMyRTASWindow";

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const fs::path& out, const fs::path& err)
{
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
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
bool Reap(pid_t pid, int& status, std::chrono::milliseconds deadline = std::chrono::milliseconds(90000))
{
  return CScreenHand::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, deadline);
}

void Stop(pid_t& pid)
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

// Openbox's own settings but for its bindings of Alt with a button (moving,
// resizing, desktops): with them every click with Alt held goes to the
// window manager, and no program sees one. False when there are none to
// start from (openbox then keeps its own).
bool WriteWindowManagerConfig(const fs::path& to)
{
  std::string config = ReadFile("/etc/xdg/openbox/rc.xml");
  if (config.find("<openbox_config") == std::string::npos)
    return false;
  static const std::regex altBinding(R"(<mousebind button="A-[^"]*"[^>]*>[\s\S]*?</mousebind>)");
  config = std::regex_replace(config, altBinding, "");
  std::ofstream(to) << config;
  return fs::file_size(to) == config.size();
}

// A desktop of the test's own: an X display with GNUstep's servers
// (scripts/with-display.sh), a window manager when asked, and the host's
// editor run on it, with a home and settings of the run's own.
class CDesktop
{
public:
  explicit CDesktop(bool windowManager)
  {
    const fs::path info = m_folder.File("display");
    const std::string script = "printf '%s %s\\n' \"$DISPLAY\" \"$TEMP\" > \"$0.part\" && mv \"$0.part\" \"$0\" && "
                               "while [ ! -e \"$1\" ] && kill -0 \"$2\" 2>/dev/null; do sleep 0.05; done";
    // Until told to stop, or the test's process is gone.
    m_display = Spawn({fs::path(TESSEL_SOURCE_DIR) / "scripts" / "with-display.sh", "sh", "-c", script,
                       info.string(), m_folder.File("stop").string(), std::to_string(getpid())},
                      {}, m_folder.File("display.out"), m_folder.File("display.err"));
    if (!CScreenHand::WaitFor([&] { return fs::exists(info); }))
      return;
    std::ifstream(info) >> m_name >> m_temp;
    m_hand = std::make_unique<CScreenHand>(m_name);
    if (!m_hand->IsOpen())
      return;
    if (windowManager)
    {
      std::vector<std::string> command{"openbox", "--sm-disable"};
      const fs::path config = m_folder.File("openbox.xml");
      if (WriteWindowManagerConfig(config))
        command.insert(command.end(), {"--config-file", config.string()});
      m_windowManager =
        Spawn(command, {"DISPLAY=" + m_name}, m_folder.File("openbox.out"), m_folder.File("openbox.err"));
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
    std::ofstream(m_folder.File("stop")) << "";
    int status = 0;
    if (m_display > 0 && !Reap(m_display, status))
      Stop(m_display);
  }
  CDesktop(const CDesktop&) = delete;
  CDesktop& operator=(const CDesktop&) = delete;

  bool IsReady() const { return m_ready; }
  CScreenHand& Hand() { return *m_hand; }

  // Starts the host's editor (with the extra arguments) and waits until its
  // editor window is shown; false when it is not.
  bool Open(const std::vector<std::string>& arguments)
  {
    std::vector<std::string> command{TESSEL_HOST_PATH, "editor", kModule.string(), "--save-state",
                                      m_folder.File("end.state").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    m_host = Spawn(command,
                   {"DISPLAY=" + m_name, "TEMP=" + m_temp, "HOME=" + m_folder.Home().string(),
                    "GNUSTEP_USER_ROOT=" + (m_folder.Home() / "GNUstep").string(),
                    "XDG_CONFIG_HOME=" + m_folder.File("config").string()},
                   m_folder.File("host.out"), m_folder.File("host.err"));
    return m_host > 0 && CScreenHand::WaitFor([&] { return m_hand->FindWindow(kEditorTitle).has_value(); });
  }

  // Where the editor is on the screen.
  SScreenRect Editor() { return m_hand->FindWindow(kEditorTitle).value_or(SScreenRect{}); }

  // Closes the host window as a user does, and answers the controls the host
  // printed at the end; empty when it did not end well.
  std::vector<std::string> Close()
  {
    int status = 0;
    if (!m_hand->AskToClose(kHostTitle) || !Reap(m_host, status))
    {
      ADD_FAILURE() << "the host did not end once its window was closed:\n" << ReadFile(m_folder.File("host.err"));
      return {};
    }
    m_host = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(m_folder.File("host.err"));
    return PrintedControls(ReadFile(m_folder.File("host.out")));
  }

  std::string HostErrors() { return ReadFile(m_folder.File("host.err")); }

private:
  CEditorRunFolder m_folder;
  pid_t m_display = -1;
  pid_t m_windowManager = -1;
  pid_t m_host = -1;
  std::string m_name;
  std::string m_temp;
  std::unique_ptr<CScreenHand> m_hand;
  bool m_ready = false;
};

// The screen rectangle of a rectangle of the editor.
SScreenRect OnScreen(const SScreenRect& editor, const FactorySkin::SRect& rect)
{
  return {editor.x + rect.x, editor.y + rect.y, rect.width, rect.height};
}

// The rectangle of the text that shows the value of the skin's parameter.
FactorySkin::SRect ValueTextRect(const FactorySkin::SReadSkin& skin, const std::string& parameter)
{
  for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
    if (element.name == "PARAM_TEXT" && element.Get("param_id") == parameter)
      return FactorySkin::ControlRect(element);
  ADD_FAILURE() << "the skin shows no value of " << parameter;
  return {};
}

// How many pixels of the skin's background (wherever no control or text
// lies) the screen shows otherwise at the editor's place; -1 when the
// screen cannot be read there.
int OffSkinPixels(CDesktop& desktop)
{
  static const FactorySkin::SReadSkin skin = FactorySkin::Read();
  static const SPicture background =
    LoadPicture(FactorySkin::kSkins / skin.elements.front().Get("background_image"));
  static const std::vector<FactorySkin::SRect> controls = [] {
    std::vector<FactorySkin::SRect> rects;
    for (const FactorySkin::SElement& element : FactorySkin::Controls(skin))
      rects.push_back(FactorySkin::ControlRect(element));
    return rects;
  }();
  const SScreenRect editor = desktop.Editor();
  SPicture shown{editor.width, editor.height, desktop.Hand().Grab(editor)};
  if (shown.words.size() != static_cast<std::size_t>(editor.width) * editor.height || shown.words.empty())
    return -1;
  return ComparePictures(shown, background, controls).differing;
}

// Waits until the screen shows the skin at the editor's place.
::testing::AssertionResult ShowsTheSkin(CDesktop& desktop)
{
  int off = -1;
  if (CScreenHand::WaitFor([&] { return (off = OffSkinPixels(desktop)) == 0; }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << off << " of the skin's background pixels are not on the screen";
}

// Waits until the editor's window is in front on the screen wherever it
// lies (at its corners and its centre): no window, its host's included,
// covers it.
bool EditorInFront(CDesktop& desktop)
{
  return CScreenHand::WaitFor([&] {
    CScreenHand& hand = desktop.Hand();
    const Window editor = hand.TopLevelOf(kEditorTitle);
    const SScreenRect rect = desktop.Editor();
    if (editor == 0 || rect.width == 0)
      return false;
    const int xs[] = {rect.x + 1, rect.x + rect.width / 2, rect.x + rect.width - 2};
    const int ys[] = {rect.y + 1, rect.y + rect.height / 2, rect.y + rect.height - 2};
    for (int x : xs)
      for (int y : ys)
        if (hand.TopLevelAt(x, y) != editor)
          return false;
    return true;
  });
}

class ScreenRoad : public ::testing::TestWithParam<bool>
{
};

// The editor's window is in front of its host window wherever it lies, at
// the host window's content, and the screen shows its skin there: once
// opened, once the host window's title was clicked (which raises the host
// window; the session's first press, which without a window manager once
// left GNUstep's title bar an exception for the exit), once the window's
// body was clicked (the skin's background), once the host window was moved
// (the editor moved with it). The rows act in turn on one host run, each
// measured from where the last left the windows. The host ends as a user
// closes its window.
TEST_P(ScreenRoad, TheEditorStaysAboveItsHostWindowAndMovesWithIt)
{
  struct SRow
  {
    const char* name;
    std::function<void(CDesktop&)> act;
    bool moves;  // the host window
  };
  const SRow rows[] = {
    {"opened", [](CDesktop&) {}, false},
    {"the host's title clicked",
     [](CDesktop& desktop) {
       const SScreenRect editor = desktop.Editor();
       desktop.Hand().Click(editor.x + 200, editor.y - 8);
     },
     false},
    {"the window's body clicked",
     [](CDesktop& desktop) {
       const SScreenRect editor = desktop.Editor();
       desktop.Hand().Click(editor.x + 4, editor.y + editor.height - 4);
     },
     false},
    {"the host window moved",
     [](CDesktop& desktop) {
       const SScreenRect host = desktop.Hand().FindWindow(kHostTitle).value_or(SScreenRect{});
       desktop.Hand().MoveWindow(kHostTitle, host.x + 120, host.y + 90);
     },
     true},
  };
  CDesktop desktop(GetParam());
  ASSERT_TRUE(desktop.IsReady());
  ASSERT_TRUE(desktop.Open({})) << desktop.HostErrors();
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(EditorInFront(desktop)) << desktop.HostErrors();
    const SScreenRect editor = desktop.Editor();
    const SScreenRect host = desktop.Hand().FindWindow(kHostTitle).value_or(SScreenRect{});
    row.act(desktop);
    // Where the host window is now, and the editor as far from it.
    int x = 0, y = 0;
    ASSERT_TRUE(CScreenHand::WaitFor([&] {
      const SScreenRect now = desktop.Hand().FindWindow(kHostTitle).value_or(SScreenRect{});
      x = editor.x + now.x - host.x;
      y = editor.y + now.y - host.y;
      return (now.x != host.x || now.y != host.y) == row.moves && desktop.Editor().x == x && desktop.Editor().y == y;
    })) << "the editor is at " << desktop.Editor().x << "," << desktop.Editor().y << ", not " << x << "," << y;
    EXPECT_TRUE(EditorInFront(desktop));
    EXPECT_TRUE(ShowsTheSkin(desktop));
  }
  EXPECT_FALSE(desktop.Close().empty());
}

// The editor's controls answer a hand through the X server, and the screen
// shows each answer where the control's value is written: the session's
// first click (GNUstep read its mouse settings at the first press and lost
// that press's release), a double-click's fine-edit window taking typed
// text and Return, a reset by a click with either Alt key, a tool tip once
// the pointer rests. Each row works another control of one host run, the
// pointer taken off the editor after each; the state the host prints at the
// end holds what the rows set.
TEST_P(ScreenRoad, ItsControlsAnswerTheRealPointerAndKeys)
{
  CDesktop desktop(GetParam());
  ASSERT_TRUE(desktop.IsReady());
  ASSERT_TRUE(desktop.Open({"--set", "Feedback=50", "--set", "Gain=6"})) << desktop.HostErrors();
  ASSERT_TRUE(EditorInFront(desktop)) << desktop.HostErrors();
  ASSERT_TRUE(ShowsTheSkin(desktop));
  const SScreenRect editor = desktop.Editor();
  const FactorySkin::SReadSkin skin = FactorySkin::Read();
  CScreenHand& hand = desktop.Hand();
  const auto centre = [&](const char* parameter) {
    const FactorySkin::SRect rect = ControlRect(skin, "param_id", parameter);
    return std::make_pair(editor.x + rect.CentreX(), editor.y + rect.CentreY());
  };
  struct SRow
  {
    const char* name;
    const char* parameter;  // the control worked; its value text is watched
    std::function<bool(CScreenHand&, int, int)> act;  // at the control's centre; whether it could
  };
  const SRow rows[] = {
    {"the session's first click, on Shape", "dsp.input8",
     [](CScreenHand& hand, int x, int y) {
       hand.Click(x, y);
       return true;
     }},
    {"Depth double-clicked, 25 typed and Return", "dsp.input6",
     [](CScreenHand& hand, int x, int y) {
       hand.DoubleClick(x, y);
       return CScreenHand::WaitFor([&] { return hand.FindWindow("Depth").has_value(); }) &&
              hand.Type({"2", "5", "Return"}) &&
              CScreenHand::WaitFor([&] { return !hand.FindWindow("Depth").has_value(); });
     }},
    {"Feedback clicked with the left Alt key", "dsp.input4",
     [](CScreenHand& hand, int x, int y) { return hand.ClickWith("Alt_L", x, y); }},
    {"Gain clicked with the right Alt key", "dsp.input1",
     [](CScreenHand& hand, int x, int y) { return hand.ClickWith("Alt_R", x, y); }},
  };
  const int awayX = editor.x + editor.width + 40, awayY = editor.y + editor.height + 40;
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    hand.MoveTo(awayX, awayY);
    const SScreenRect value = OnScreen(editor, ValueTextRect(skin, row.parameter));
    const std::vector<uint32_t> before = hand.Grab(value);
    const auto [x, y] = centre(row.parameter);
    ASSERT_TRUE(row.act(hand, x, y));
    hand.MoveTo(awayX, awayY);
    EXPECT_TRUE(CScreenHand::WaitFor([&] { return hand.Grab(value) != before; }))
      << "the value's text did not change on the screen";
  }
  {
    SCOPED_TRACE("the pointer rests on Dry");
    const auto [x, y] = centre("dsp.input2");
    const Window editorWindow = hand.TopLevelOf(kEditorTitle);
    // Where a tool tip shows: below and right of the pointer.
    const SScreenRect tip{x + 10, y + 18, 60, 12};
    const std::vector<uint32_t> before = hand.Grab(tip);
    hand.MoveTo(x - 2, y - 2);
    hand.MoveTo(x, y);
    EXPECT_TRUE(CScreenHand::WaitFor([&] {
      const Window front = hand.TopLevelAt(tip.x + tip.width / 2, tip.y + tip.height / 2);
      return front != 0 && front != editorWindow && hand.Grab(tip) != before;
    })) << "no tool tip in front below the pointer";
    hand.MoveTo(awayX, awayY);
  }
  const std::vector<std::string> controls = desktop.Close();
  for (const char* set : {"9 Shape: Triangle", "7 Depth: 25", "5 Feedback: +0", "2 Gain: +0.0"})
    EXPECT_NE(std::find(controls.begin(), controls.end(), set), controls.end())
      << set << " not in the state:\n"
      << ::testing::PrintToString(controls);
}

// A normal run of the editor on a display without a window manager (the
// host's own) says nothing of GNUstep's: neither its probing for a window
// manager's frames nor the X errors that come from having none.
TEST(ScreenRoadNotes, AnEditorRunWithoutAWindowManagerLeavesGNUstepsNotesOut)
{
  CEditorRunFolder run;
  const SHostRun result =
    run.Run({"editor", kModule.string(), "--snapshot", run.File("shot.png").string(), "--step-limit", "30"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  for (const char* note : {"Failed to determine offsets", "X-Windows error"})
    EXPECT_EQ(result.err.find(note), std::string::npos) << note << " in:\n" << result.err;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ScreenRoad, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

} // namespace
