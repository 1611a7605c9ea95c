#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace Tessel::Testing;

const fs::path kUserModule = TESSEL_PLUGIN_MODULE_PATH;
const fs::path& kUserDataFolder = FactorySkin::kDataFolder;

// The host's options that set the controls as it printed them
// ("5 Feedback: +100" gives --set Feedback=+100).
std::vector<std::string> SetOptions(const std::vector<std::string>& controls)
{
  std::vector<std::string> options;
  for (const std::string& control : controls)
  {
    const std::size_t name = control.find(' ') + 1;
    const std::size_t colon = control.find(": ");
    options.push_back("--set");
    options.push_back(control.substr(name, colon - name) + "=" + control.substr(colon + 2));
  }
  return options;
}

// A user's road through the editor: open it, choose a factory preset from
// its menu, turn a knob to its limit (the drag ends off the editor, and so
// does the pointer), save the state. Rendered with that state, the host's
// controls are the preset's but for the knob. The editor reopened on it
// shows what the first run showed at its end, but for what belongs to that
// session: the undo history (the history buttons) and the keyboard focus,
// which the pressed controls kept (the menu button and the knob, whose
// focus picture is lit); and it shows exactly what an editor whose
// controls are set to those values shows.
TEST(UserRoad, APresetChosenAndAKnobTurnedInTheEditorIsWhatRendersAndWhatTheEditorShowsAgain)
{
  struct SRoad
  {
    const char* preset;
    // The host's controls once the preset is chosen, as it prints them
    // (from the factory bank, by hand).
    std::vector<std::string> presetControls;
    const char* knob;    // the knob's param_id in the skin
    int dy;              // the drag, up when negative, to beyond the editor's edge
    std::string turned;  // the knob's control afterwards
  };
  const SRoad roads[] = {
    {"Vibe",
     {"1 Bypass: off", "2 Gain: -3.0", "3 Dry: 50", "4 Wet: +67", "5 Feedback: +39", "6 Stages: 32", "7 Depth: 30",
      "8 Rate: 5.00", "9 Shape: Sine", "10 Stereo: 80"},
     "dsp.input4", -170, "5 Feedback: +100"},
    {"Deep Phase",
     {"1 Bypass: off", "2 Gain: -3.0", "3 Dry: 96", "4 Wet: -100", "5 Feedback: -84", "6 Stages: 23",
      "7 Depth: 72", "8 Rate: 0.48", "9 Shape: Triangle", "10 Stereo: 100"},
     "dsp.input1", 100, "2 Gain: -20.0"},
  };
  const FactorySkin::SReadSkin skin = FactorySkin::Read((kUserDataFolder / "Skins" / "default.xml").string());
  for (const SRoad& road : roads)
  {
    SCOPED_TRACE(std::string(road.preset) + ", " + road.turned);
    std::vector<std::string> expected = road.presetControls;
    for (std::string& control : expected)
      if (control.compare(0, control.find(':'), road.turned, 0, road.turned.find(':')) == 0)
        control = road.turned;
    ASSERT_NE(expected, road.presetControls) << "the turned knob is no control";

    const CEditorRunFolder run;
    const std::string state = run.File("road.state").string();
    const std::string steps = "click " + ControlPosition(skin, "action", "OpenMenu") + "\n" +
                              "choose Factory Presets > " + road.preset + "\n" + "drag " +
                              ControlPosition(skin, "param_id", road.knob) + " 0," + std::to_string(road.dy) + "\n";
    const std::string script = run.Write("road.txt", steps).string();
    const SHostRun first = run.Run({"editor", kUserModule.string(), "--script", script, "--snapshot",
                                    run.File("first.png").string(), "--save-state", state});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(PrintedControls(first.out), expected);

    const SHostRun generated = run.Run({"generate", run.File("in.wav").string(), "--seconds", "0.2"});
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    const SHostRun rendered = run.Run(
      {"render", kUserModule.string(), run.File("in.wav").string(), run.File("out.wav").string(), "--load-state", state});
    ASSERT_EQ(rendered.exitCode, 0) << rendered.err;
    EXPECT_EQ(PrintedControls(rendered.out), expected);

    const SHostRun again =
      run.Run({"editor", kUserModule.string(), "--load-state", state, "--snapshot", run.File("again.png").string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(PrintedControls(again.out), expected);
    const SPicture before = LoadPicture(run.File("first.png"));
    const SPicture after = LoadPicture(run.File("again.png"));
    ExpectFactorySkin(after, kUserDataFolder);
    const std::vector<FactorySkin::SRect> session = {
      ControlRect(skin, "action", "Undo"), ControlRect(skin, "action", "Redo"),
      ControlRect(skin, "action", "OpenMenu"), ControlRect(skin, "param_id", road.knob)};
    EXPECT_EQ(ComparePictures(before, after, session).differing, 0);

    std::vector<std::string> set{"editor", kUserModule.string(), "--snapshot", run.File("set.png").string()};
    const std::vector<std::string> options = SetOptions(expected);
    set.insert(set.end(), options.begin(), options.end());
    const SHostRun direct = run.Run(set);
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    // But for the preset's name, which the state carries and the controls
    // do not.
    const SPicture setPicture = LoadPicture(run.File("set.png"));
    EXPECT_EQ(ComparePictures(after, setPicture, {PresetNameRect(skin)}).differing, 0);
    EXPECT_GT(ComparePictures(after, setPicture).differing, 0) << "the name is the state's";
  }
}

// Through the host's window, as a hand drags: 200 pixels up sweep a knob
// from its minimum to its maximum, 100 pixels half of it, whatever its
// range.
TEST(UserRoad, ADragOf200PixelsThroughTheHostsWindowSweepsAKnobsWholeRange)
{
  const FactorySkin::SReadSkin skin = FactorySkin::Read((kUserDataFolder / "Skins" / "default.xml").string());
  const CEditorRunFolder run;
  const std::string steps = "drag " + ControlPosition(skin, "param_id", "dsp.input1") + " 0,-200\n" + "drag " +
                            ControlPosition(skin, "param_id", "dsp.input9") + " 0,-100\n";
  const SHostRun result = run.Run({"editor", kUserModule.string(), "--set", "Gain=-20", "--set", "Stereo=0", "--script",
                                   run.Write("sweep.txt", steps).string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> controls = PrintedControls(result.out);
  for (const char* expected : {"2 Gain: +20.0", "10 Stereo: 50"})
    EXPECT_EQ(std::count(controls.begin(), controls.end(), expected), 1) << expected << " in\n" << result.out;
}

// Bad input on the road: a state or a module that is not one ends the run
// with a message naming the file and a failing exit, and leaves no picture,
// state or sound behind.
TEST(UserRoad, AWrongStateOrModuleIsNamedAndLeavesNoPictureStateOrSound)
{
  const CEditorRunFolder run;
  const std::string sound = run.File("in.wav").string();
  ASSERT_EQ(run.Run({"generate", sound, "--seconds", "0.2"}).exitCode, 0);
  const std::string good = run.File("good.state").string();
  ASSERT_EQ(run.Run({"render", kUserModule.string(), sound, run.File("plain.wav").string(), "--save-state", good}).exitCode,
            0);
  const std::string goodBytes = ReadFile(good);
  const std::string cut = run.Write("cut.state", goodBytes.substr(0, goodBytes.size() / 2)).string();
  const std::string manual = (kUserDataFolder / "manual.pdf").string();

  struct SCase
  {
    const char* name;
    std::string module;
    std::string state;
    std::string named;  // the file the message names
  };
  const SCase cases[] = {
    {"a state cut short", kUserModule.string(), cut, cut},
    {"a sound given as the state", kUserModule.string(), sound, sound},
    {"the manual given as the module", manual, good, manual},
    {"a module that is not there", run.File("none.so").string(), good, run.File("none.so").string()},
  };
  const std::string picture = run.File("shot.png").string();
  const std::string saved = run.File("saved.state").string();
  const std::string output = run.File("out.wav").string();
  // Nothing half-written either, under any name.
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(run.File("")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();
  for (const SCase& c : cases)
  {
    const std::vector<std::string> commands[] = {
      {"editor", c.module, "--load-state", c.state, "--snapshot", picture, "--save-state", saved},
      {"render", c.module, sound, output, "--load-state", c.state, "--save-state", saved},
    };
    for (const std::vector<std::string>& command : commands)
    {
      SCOPED_TRACE(std::string(c.name) + ", " + command.front());
      const SHostRun result = run.Run(command);
      EXPECT_NE(result.exitCode, 0);
      EXPECT_NE(result.err.find("\"" + c.named + "\""), std::string::npos) << result.err;
      EXPECT_EQ(entries(), before);
    }
  }
}

} // namespace
