#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "audio/Plugin/CMIDIController.h"
#include "audio/Plugin/IMIDIController.h"
#include "datamodel/IBool.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/editor/SettingsDialogFixture.h"
#include "tests/editor/TParamList.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/CFileSizeLimit.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

constexpr const char* kBrokenSkin = "<SKIN width=\"60\"><PARAM";
constexpr const char* kSkinFailedAlert = "Could not load skin. Please choose a valid skin file.";
constexpr const char* kLoadingGlobalAlert = "Loading global skin.";

// Skins told apart from ButtonSkin's (60 wide) by their width.
std::string SkinOfWidth(int width)
{
  return R"(<SKIN background_color="#204060" width=")" + std::to_string(width) + R"(" height="40"></SKIN>)";
}

int EditorWidth(CAudioPluginSkinGUI& editor)
{
  return static_cast<int>(editor.GetSkinWindow().GetSize().width);
}

// The editor's own alerts (the skin window reports each parse itself).
std::vector<std::string> EditorAlerts(const std::vector<SkinEngine::Testing::CShownAlert>& alerts)
{
  std::vector<std::string> texts;
  for (const auto& alert : alerts)
    if (alert.title != "Skin Parsing Error")
      texts.push_back(alert.title + ": " + alert.text + " (" + std::to_string(alert.style) + ")");
  return texts;
}

std::string ReadFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(CEditSettingsTest, ThePresetDialogAppliesOnlyWhenConfirmedAsOneHistoryStep)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  IMIDIController& midi = *m_block.GetMIDIController();
  DataModel::IBool& useGlobalInput = *m_block.GetUseDefaultMIDIInput();
  const int globalNumber = midi.GetInputCCSettings().GetAt(1).GetNumber();
  const int ownNumber = globalNumber + 7;
  const int typedNumber = globalNumber + 30;
  struct SCase
  {
    const char* name;
    bool typeRow;   // the second row's controller typed over
    bool useGlobal; // then the page's "Use global setting" checked
    EEnd end;
    bool global;    // the preset then follows the global input settings
    int number;     // what the second row's controller then is
  };
  const SCase cases[] = {
    {"Ok unchanged", false, false, EEnd::kOk, false, ownNumber},
    {"a row edited, then Ok", true, false, EEnd::kOk, false, typedNumber},
    {"a row edited, use global input, then Ok", true, true, EEnd::kOk, true, globalNumber},
    {"a row edited, use global input, then Cancel", true, true, EEnd::kCancel, false, ownNumber},
    {"a row edited, use global input, then the close button", true, true, EEnd::kClose, false, ownNumber},
    {"a row edited, then Escape", true, false, EEnd::kEscape, false, ownNumber},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The preset's own mapping, apart from the global one.
    useGlobalInput.SetValue(false);
    midi.GetInputCCSettings().GetAt(1).SetNumber(ownNumber);
    const std::string skin = editor.GetSkinFile();
    const int records = m_history.records;
    const int changes = m_stateChanges;

    std::vector<Step> steps;
    if (c.typeRow)
      steps.push_back(TypeInto(kMIDIInputPage, ControllerField(1), std::to_string(typedNumber)));
    if (c.useGlobal)
      steps.push_back(ClickBox(kMIDIInputPage, 0));
    Run([&] { editor.EditPresetSettings(); }, steps, c.end);
    const bool applied = c.end == EEnd::kOk;
    EXPECT_EQ(useGlobalInput.GetValue(), c.global);
    EXPECT_EQ(midi.GetInputCCSettings().GetAt(1).GetNumber(), c.number);
    EXPECT_EQ(editor.GetSkinFile(), skin);
    EXPECT_EQ(m_history.records, records + (applied ? 1 : 0));
    EXPECT_EQ(m_stateChanges, changes + (applied ? 1 : 0));
  }
}

TEST_F(CEditSettingsTest, APresetSkinPathThatLoadsIsShownAndOneThatFailsGoesThroughTheFallbackChain)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  const std::string global = editor.GetSkinFile();
  ASSERT_TRUE(editor.IsUsingDefaultSkin());
  const std::string wide = WriteSkin(SkinOfWidth(90), "wide.xml");
  const std::string broken = WriteSkin(kBrokenSkin, "broken.xml");
  editor.SetDataFolder(std::filesystem::path(wide).parent_path().c_str());
  struct SCase
  {
    const char* name;
    std::string typed;
    std::string shown; // the skin file afterwards
    bool useDefault;
    int width;
    int choosers;
    std::vector<std::string> alerts;
  };
  const SCase cases[] = {
    {"a skin that loads", wide, wide, false, 90, 0, {}},
    // Relative to the data folder, as a stored state reads it back.
    {"a name in the data folder", "wide.xml", wide, false, 90, 0, {}},
    // The chooser is cancelled: the global skin comes back.
    {"a broken skin",
     broken,
     global,
     true,
     60,
     1,
     {std::string("Error: ") + kSkinFailedAlert + " (2)", std::string("Information: ") + kLoadingGlobalAlert + " (1)"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Back on the global skin, which the dialog's switch leaves.
    editor.UseGlobalSkin();
    TakeAlerts();
    m_chooserRuns = 0;
    const int records = m_history.records;
    const int changes = m_stateChanges;
    Run([&] { editor.EditPresetSettings(); }, {ClickBox(kSkinPage, 0), TypeInto(kSkinPage, 0, c.typed)}, EEnd::kOk);
    EXPECT_EQ(editor.GetSkinFile(), c.shown);
    EXPECT_EQ(editor.IsUsingDefaultSkin(), c.useDefault);
    EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
    EXPECT_EQ(EditorWidth(editor), c.width);
    EXPECT_EQ(m_chooserRuns, c.choosers);
    EXPECT_EQ(EditorAlerts(TakeAlerts()), c.alerts);
    EXPECT_EQ(m_history.records, records + 1);
    EXPECT_EQ(m_stateChanges, changes + 1);
  }
}

TEST_F(CEditSettingsTest, TheGlobalDialogSavesTheFileWhenConfirmedEvenUnchanged)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  const std::string skin = editor.GetSkinFile();
  for (EEnd end : {EEnd::kCancel, EEnd::kClose, EEnd::kEscape, EEnd::kOk})
  {
    SCOPED_TRACE(int(end));
    std::remove(SettingsFile().c_str());
    const int records = m_history.records;
    const int changes = m_stateChanges;
    Run([&] { editor.EditGlobalSettings(); }, {}, end);
    EXPECT_EQ(SettingsFileExists(), end == EEnd::kOk);
    EXPECT_EQ(editor.GetSkinFile(), skin);
    EXPECT_EQ(m_history.records, records) << "the same skin: no step";
    EXPECT_EQ(m_stateChanges, changes) << "the global settings are no part of the state";
  }
}

TEST_F(CEditSettingsTest, ANewGlobalSkinReloadsOnlyAnEditorShowingTheGlobalSkin)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  const std::string own = WriteSkin(SkinOfWidth(70), "own.xml");
  const std::string global = editor.GetSkinFile();
  for (bool ownSkin : {true, false})
  {
    SCOPED_TRACE(ownSkin ? "a skin of its own" : "the global skin");
    Settings().SetSkinFile(global.c_str());
    Serialization::CMemDataObject state;
    state.WriteBool("useDefault", !ownSkin);
    state.WriteString("skinFile", own.c_str());
    editor.ReadState(state);
    ASSERT_EQ(editor.IsUsingDefaultSkin(), !ownSkin);
    const std::string shown = editor.GetSkinFile();
    const std::string wide = WriteSkin(SkinOfWidth(90), ownSkin ? "wide1.xml" : "wide2.xml");
    std::remove(SettingsFile().c_str());
    const int records = m_history.records;
    const int changes = m_stateChanges;

    Run([&] { editor.EditGlobalSettings(); }, {TypeInto(kSkinPage, 0, wide)}, EEnd::kOk);
    EXPECT_EQ(GlobalSkin(), wide);
    EXPECT_NE(ReadFile(SettingsFile()).find(wide), std::string::npos) << "saved";
    EXPECT_EQ(editor.GetSkinFile(), ownSkin ? shown : wide);
    EXPECT_EQ(EditorWidth(editor), ownSkin ? 70 : 90);
    EXPECT_EQ(m_history.records, records + (ownSkin ? 0 : 1));
    EXPECT_EQ(m_stateChanges, changes);
  }
}

TEST_F(CEditSettingsTest, AGlobalDialogWhoseFileCannotBeWrittenKeepsTheOldFileAndTheSkin)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  const std::string skin = editor.GetSkinFile();
  ASSERT_TRUE(Settings().Save());
  const std::string old = ReadFile(SettingsFile());
  const std::string wide = WriteSkin(SkinOfWidth(90), "wide.xml");
  std::unique_ptr<Tessel::Testing::CFileSizeLimit> limit;
  // Half the file cannot be written; the captured log still can.
  ASSERT_GT(old.size(), 2000u);

  ::testing::internal::CaptureStderr();
  const Step limitFiles = Do([&] { limit = std::make_unique<Tessel::Testing::CFileSizeLimit>(old.size() / 2); });
  Run([&] { editor.EditGlobalSettings(); }, {TypeInto(kSkinPage, 0, wide), limitFiles}, EEnd::kOk);
  limit.reset();
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(log.find("Global settings: "), std::string::npos) << log;
  EXPECT_EQ(ReadFile(SettingsFile()), old);
  for (const auto& entry : std::filesystem::directory_iterator(Folder().GetRoot()))
    EXPECT_EQ(entry.path().filename().string().rfind("global.pref.", 0), std::string::npos) << "a partial file";
  // The edit stays in memory for the next save; the editor shows its skin.
  EXPECT_EQ(GlobalSkin(), wide);
  EXPECT_EQ(editor.GetSkinFile(), skin);
  EXPECT_EQ(EditorWidth(editor), 60);
  EXPECT_EQ(m_history.records, 0);
}

TEST_F(CEditSettingsTest, TheGlobalCopiesOfOtherLengthsTouchOnlyTheCommonFirstSettings)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  // Fewer inputs than the global settings hold, outputs where they hold none.
  Tessel::Testing::CInputParamList inputs;
  for (const char* name : {"Bypass", "Gain", "Mix"})
    inputs.Add(name);
  Tessel::Testing::CParamList outputs;
  for (const char* name : {"Level", "Peak"})
    outputs.Add(name);
  CGUIConnections block(m_block);
  block.SetInputParams(&inputs);
  block.SetOutputParams(&outputs);
  editor.Connect(&block);
  CMIDIController global(Internals().GetInputParamInfos().GetCount(), 0, 0);
  Settings().GetInputCCSettings(global.GetInputCCSettings());
  ASSERT_GT(global.GetInputCCSettings().GetCount(), inputs.GetCount());

  // Every row of each page enabled through its "All Parameters" box.
  Run([&] { editor.EditGlobalSettings(); },
      {ClickBox(kMIDIInputPage, 0), ClickBox(kMIDIOutputPage, 0), ClickBox(kAutomationPage, 0)}, EEnd::kOk);
  CMIDIController after(global.GetInputCCSettings().GetCount(), 0, 0);
  Settings().GetInputCCSettings(after.GetInputCCSettings());
  for (int i = 0; i < after.GetInputCCSettings().GetCount(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(after.GetInputCCSettings().GetAt(i).IsEnabled(), i < inputs.GetCount());
    EXPECT_EQ(after.GetInputCCSettings().GetAt(i).GetNumber(), global.GetInputCCSettings().GetAt(i).GetNumber());
  }
  EXPECT_TRUE(SettingsFileExists());
  editor.Connect(nullptr);
}

TEST_F(CEditSettingsTest, AutomationCopiedBackFromFewerRowsLeavesTheOtherSettings)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  // Three automation settings behind two output parameters: two rows.
  Tessel::Testing::CParamList outputs;
  for (const char* name : {"Level", "Peak"})
    outputs.Add(name);
  CMIDIController controller(Internals().GetInputParamInfos().GetCount(), 2, 3);
  CGUIConnections block(m_block);
  block.SetOutputParams(&outputs);
  block.SetMIDIController(&controller);
  editor.Connect(&block);
  m_block.GetUseDefaultAutomationOutput()->SetValue(false);
  for (int i = 0; i < 3; ++i)
    controller.GetAutomationSettings().GetAt(i).SetEnabled(false);

  Run([&] { editor.EditPresetSettings(); }, {ClickBox(kAutomationPage, 1)}, EEnd::kOk);
  const auto& automation = controller.GetAutomationSettings();
  EXPECT_TRUE(automation.GetAt(0).IsEnabled());
  EXPECT_TRUE(automation.GetAt(1).IsEnabled());
  EXPECT_FALSE(automation.GetAt(2).IsEnabled()) << "no row: as it was";
  editor.Connect(nullptr);
}

// Learn takes a control change heard since the editor opened, none left from
// before: pressed with only an older one, it waits for the next, and Ok
// stores the row as it was when none comes.
TEST_F(CEditSettingsTest, LearnTakesOnlyAMessageHeardSinceTheEditorOpened)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  IMIDIController& midi = *m_block.GetMIDIController();
  const auto send = [&midi](int channel, int number) {
    CMIDICCMessage message;
    message.SetChannel(channel);
    message.SetNumber(number);
    midi.GetLastMIDICCMessage().SetMessage(message, true);
  };
  struct SCase
  {
    const char* name;
    bool beforeOpening;  // a message came while the editor was closed
    bool whileLearning;  // and one while Learn waits
    int channel;
    int number;
  };
  const SCase cases[] = {
    {"an older message only", true, false, 0, 1},
    {"an older message, then one while Learn waits", true, true, 3, 30},
    {"a message heard since the opening", false, false, 2, 20},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_block.GetUseDefaultMIDIInput()->SetValue(false);
    midi.GetInputCCSettings().GetAt(1).SetChannel(0);
    midi.GetInputCCSettings().GetAt(1).SetNumber(1);
    editor.Close();
    if (c.beforeOpening)
      send(2, 20);
    ASSERT_TRUE(editor.Open(HostView()));
    if (!c.beforeOpening)
      send(2, 20);
    std::vector<Step> steps{ClickBox(kMIDIInputPage, EnableBox(1) + 1)};
    if (c.whileLearning)
    {
      steps.push_back(Do([&] { send(3, 30); }));
      // Until the row's field shows what it learned.
      steps.push_back([](NSWindow* dialog) {
        const auto fields = PageControls<GUI::Widgets::CTextEditBoxBase>(dialog, kMIDIInputPage);
        return fields.size() > ControllerField(1) &&
               std::string(fields[ControllerField(1)]->GetTextValue()->GetValue()) == "30";
      });
    }
    Run([&] { editor.EditPresetSettings(); }, steps, EEnd::kOk);
    EXPECT_EQ(midi.GetInputCCSettings().GetAt(1).GetChannel(), c.channel);
    EXPECT_EQ(midi.GetInputCCSettings().GetAt(1).GetNumber(), c.number);
  }
  editor.Connect(nullptr);
}

TEST_F(CEditSettingsTest, WithoutItsSettingsObjectNeitherDialogOpens)
{
  CAudioPluginSkinGUI& editor = OpenEditor();
  CGUIConnections block(m_block);
  block.SetMIDIController(nullptr);
  block.SetDefaultSettings(nullptr);
  editor.Connect(&block);
  // A dialog would run its loop here until the test timed out.
  editor.EditPresetSettings();
  editor.EditGlobalSettings();
  EXPECT_EQ(m_history.records, 0);
  EXPECT_EQ(m_stateChanges, 0);
  editor.Connect(nullptr);
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
