#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Plugin/IAudioPluginDataPath.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "editor/CEditorMenu.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "tests/rtas/ManualGestures.h"
#include "tests/support/CScopedEnv.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

extern char** environ;

using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::kControlValueMax;
using Tessel::Platform::HostLibrary::kControlValueMin;
using TesselExt::RTASPlugin::CRTASEffectProcess;

namespace {

constexpr int32_t kTextLength = 64;

// A manual's text as pdftotext lays it out, table rows on one line each;
// empty (with a failure) when it cannot be read.
std::vector<std::string> ManualLines(const std::string& pdf)
{
  Tessel::Testing::CTemporaryFolder folder("manual");
  const std::string text = folder.Path("manual.txt");
  std::vector<const char*> arguments = {"pdftotext", "-layout", "-enc", "UTF-8", pdf.c_str(), text.c_str(), nullptr};
  pid_t child = 0;
  int status = -1;
  if (posix_spawnp(&child, "pdftotext", nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
  {
    ADD_FAILURE() << "pdftotext cannot read " << pdf << " (poppler-utils)";
    return {};
  }
  std::ifstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string Lower(std::string text)
{
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether a line starts with the first cell (after blanks) and holds each of
// the others in order, each set off by blanks. Case is ignored: the host's
// master bypass control writes its steps in lower case.
bool HasRow(const std::vector<std::string>& lines, std::vector<std::string> cells)
{
  for (std::string& cell : cells)
    cell = Lower(cell);
  for (const std::string& line : lines)
  {
    const std::string padded = Lower(line) + " ";
    std::size_t at = padded.find_first_not_of(' ');
    if (at == std::string::npos || padded.compare(at, cells[0].size() + 1, cells[0] + " ") != 0)
      continue;
    bool found = true;
    for (std::size_t i = 1; i < cells.size() && found; ++i)
    {
      at = padded.find(" " + cells[i] + " ", at);
      found = at != std::string::npos;
    }
    if (found)
      return true;
  }
  return false;
}

std::string Text(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The text as one line of words, so that a phrase may wrap.
std::string Words(const std::vector<std::string>& lines)
{
  std::istringstream in(Text(lines));
  std::string words;
  for (std::string word; in >> word;)
    words += (words.empty() ? "" : " ") + word;
  return words;
}

// The unit of each of the phaser's controls; the core's own Bypass has none.
std::string Unit(const std::string& name)
{
  static PluginsFilters::CStereoPhaser phaser;
  const auto& infos = phaser.GetInputParamInfos();
  for (int i = 0; i < infos.GetCount(); ++i)
    if (name == infos.GetAt(i).GetName() && infos.GetAt(i).GetUnit() != nullptr && *infos.GetAt(i).GetUnit() != '\0')
      return infos.GetAt(i).GetUnit();
  return "\xE2\x80\x94";
}

// The built module loaded as a host loads it, its per-user files in a
// scratch folder; the manual is read where the plug-in's data paths name it,
// the path the editor hands to the system.
class ShippedManual : public ::testing::Test
{
protected:
  ShippedManual()
  {
    m_host = CPluginHost::Load(TESSEL_PLUGIN_MODULE_PATH);
    m_instance = m_host != nullptr ? m_host->CreateInstance(0) : nullptr;
  }

  void SetUp() override
  {
    ASSERT_NE(m_instance, nullptr);
    ASSERT_TRUE(m_instance->ResetToDefaults());
    const auto* paths =
      dynamic_cast<CRTASEffectProcess&>(m_instance->GetProcess()).GetInternals().GetConnections().GetDataPaths();
    ASSERT_NE(paths, nullptr);
    ASSERT_EQ(std::string(paths->GetManualPath()),
              (std::filesystem::path(TESSEL_PLUGIN_MODULE_PATH).parent_path() / "QuorvaneStereoPhaser data" /
               "manual.pdf")
                .string());
    m_lines = ManualLines(paths->GetManualPath());
    ASSERT_FALSE(m_lines.empty());
  }

  Tessel::Testing::CTemporaryFolder m_settings{"manual_settings"};
  Tessel::Testing::CScopedEnv m_config{"XDG_CONFIG_HOME", m_settings.Path().c_str()};
  std::unique_ptr<CPluginHost> m_host;
  CHostedProcess* m_instance = nullptr;
  std::vector<std::string> m_lines;
};

} // namespace

// Every control as the host sees it: one row with its name, its range as
// the plug-in writes its values, and its unit; and one row of the default
// MIDI mapping: the host's control n on every channel (0) and controller
// n - 1, switched off.
TEST_F(ShippedManual, ListsEveryControlAndItsDefaultMapping)
{
  const std::vector<std::string>& lines = m_lines;
  const CHostedProcess* instance = m_instance;
  ASSERT_GT(instance->GetControlCount(), 1);
  for (int32_t number = 1; number <= instance->GetControlCount(); ++number)
  {
    const std::string name = instance->GetControlName(number, kTextLength);
    SCOPED_TRACE(name);
    const std::string range = instance->GetControlValueText(number, kControlValueMin, kTextLength) + " to " +
                              instance->GetControlValueText(number, kControlValueMax, kTextLength);
    EXPECT_TRUE(HasRow(lines, {name, range, Unit(name)})) << Text(lines);
    EXPECT_TRUE(HasRow(lines, {name, "0 (every channel)", std::to_string(number - 1), "No"})) << Text(lines);
  }
}

// The manual's menu table has a row for every item the menu can show, in the
// menu's order, each under the title the menu gives it.
TEST_F(ShippedManual, ItsMenuTableListsEveryItemOfTheMenuInOrder)
{
  std::vector<std::string> items = Tessel::Audio::Plugin::CEditorMenu::Rows({});
  items.erase(std::remove(items.begin(), items.end(), std::string()), items.end());
  ASSERT_FALSE(items.empty());
  const auto first = std::find_if(m_lines.begin(), m_lines.end(),
                                  [](const std::string& line) { return HasRow({line}, {"Item", "What it does"}); });
  ASSERT_NE(first, m_lines.end()) << "no menu table";
  std::vector<std::string> rest(first, m_lines.end());
  for (const std::string& item : items)
  {
    SCOPED_TRACE(item);
    const auto row = std::find_if(rest.begin(), rest.end(), [&](const std::string& line) { return HasRow({line}, {item}); });
    ASSERT_NE(row, rest.end()) << "no row, or not below the item before it:\n" << Text(rest);
    rest.erase(rest.begin(), row + 1);
  }
}

// What the manual tells of the editor uses the editor's own words: the
// settings dialog's titles and pages, and where the files are.
TEST_F(ShippedManual, NamesTheSettingsPagesAndFiles)
{
  const std::string text = Words(m_lines);
  const char* const kTexts[] = {
    // The settings dialog.
    "Current Preset Settings", "Global Settings", "Skin", "MIDI Input", "MIDI Output", "Automation Output",
    "Use global skin", "Use global setting", "All Parameters", "Learn", "Linear", "Ok", "Cancel",
    // The files.
    "$XDG_CONFIG_HOME", "~/.config/Quorvane/QuorvaneStereoPhaser/global.pref", "QuorvaneStereoPhaser data",
    "manual.pdf", "Presets/factory.presets", "Skins/default.xml",
    // The command-line host.
    "tessel_host render", "tessel_host editor"};
  for (const char* expected : kTexts)
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The manual's chapters, each heading a line of its own; the quick start
// on one page (pdftotext ends each page with a form feed).
TEST_F(ShippedManual, HasItsChaptersAndAQuickStartOnOnePage)
{
  const auto heading = [&](const std::string& title) {
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
      std::string line = m_lines[i];
      line.erase(0, line.find_first_not_of(" \f"));
      if (line == title)
        return static_cast<int>(i);
    }
    return -1;
  };
  const char* const kChapters[] = {"Quick start", "The sound in brief", "The controls", "Playing the controls",
                                   "The buttons of the editor", "The main menu", "Presets, undo and redo",
                                   "The settings dialog", "Skin", "MIDI Input", "MIDI Learn",
                                   "MIDI Output and Automation Output", "MIDI control", "Where the files are",
                                   "The maker's pages", "Appendix: the command-line host", "info", "generate",
                                   "render", "editor"};
  int previous = -1;
  for (const char* chapter : kChapters)
  {
    const int at = heading(chapter);
    EXPECT_GT(at, previous) << chapter << ": missing or out of order";
    previous = std::max(previous, at);
  }
  const int start = heading("Quick start"), end = heading("The sound in brief");
  ASSERT_GT(start, 0);
  ASSERT_GT(end, start);
  int pages = 0;
  for (int i = start; i < end; ++i)
    pages += static_cast<int>(std::count(m_lines[i].begin(), m_lines[i].end(), '\f'));
  // The next chapter may start on the following page, the quick start not
  // run over.
  EXPECT_LE(pages, 1);
  for (int i = start; i < end - 1 && pages == 1; ++i)
    EXPECT_EQ(m_lines[i].find('\f'), std::string::npos) << "the quick start runs over a page: " << m_lines[i];
  const std::string text = Words(m_lines);
  for (const char* step : {"Open the editor", "Choose a preset", "Turn a knob", "Save your sound",
                           "Render a sound file", "--load-state mine.state"})
    EXPECT_NE(text.find(step), std::string::npos) << step;
}

namespace {

// The first cells of the rows of the table whose header starts with that
// cell and has "What it does" for its second, up to the line holding the
// text that follows the table; empty (with a failure) without such a table.
std::vector<std::string> FirstColumn(const std::vector<std::string>& lines, const std::string& heading,
                                     const std::string& after)
{
  std::size_t header = 0;
  std::size_t indent = std::string::npos;
  for (; header < lines.size(); ++header)
  {
    const std::size_t at = lines[header].find(heading + " ");
    if (at != std::string::npos && lines[header].find("What it does", at) != std::string::npos)
    {
      indent = at;
      break;
    }
  }
  std::vector<std::string> rows;
  if (indent == std::string::npos)
  {
    ADD_FAILURE() << "no table of " << heading;
    return rows;
  }
  // A row starts where the header does; the lines between continue the
  // description.
  for (std::size_t i = header + 1; i < lines.size(); ++i)
  {
    const std::string& line = lines[i];
    if (line.find(after) != std::string::npos)
      break;
    if (line.size() <= indent || line[indent] == ' ' || line.find_first_not_of(' ') != indent)
      continue;
    const std::size_t gap = line.find("  ", indent);
    rows.push_back(line.substr(indent, gap == std::string::npos ? std::string::npos : gap - indent));
  }
  return rows;
}

} // namespace

// The gesture and key tables name exactly the gestures and keys the editor
// is tested to answer (tests/rtas/ManualGestures.h), one row each, in that
// order; the text tells which control takes the wheel and the keys, that
// the table is the knobs' and the slider's, what the keys do to a switch
// (every arrow and page key flips it, as Return does), and that keys no
// control takes go to the host.
TEST_F(ShippedManual, NamesExactlyTheGesturesAndKeysTheEditorAnswers)
{
  EXPECT_EQ(FirstColumn(m_lines, "Gesture", "Each gesture is one step"), Tessel::Testing::Manual::Gestures());
  EXPECT_EQ(FirstColumn(m_lines, "Key", "Keys that no control takes"), Tessel::Testing::Manual::Keys());
  const std::string text = Words(m_lines);
  for (const char* told : {"the control under the pointer takes the mouse wheel and the keys",
                           "A knob or the slider that has the keys answers these",
                           "flips once for each press of Up, Down, Left, Right, Page Up, Page Down or Return",
                           "Keys that no control takes go to the host",
                           "most window managers take Alt with a mouse button"})
    EXPECT_NE(text.find(told), std::string::npos) << told;
  EXPECT_NE(text.find("200 pixels cover its whole range"), std::string::npos);
}
