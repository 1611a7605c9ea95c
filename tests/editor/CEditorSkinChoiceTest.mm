#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/gui/cocoa/COpenPanelAnswers.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using Serialization::CMemDataObject;
using SkinEngine::Testing::CShownAlert;

constexpr const char* kBroken = "<SKIN width=\"60\"><PARAM";
constexpr const char* kSkinFailed = "Could not load skin. Please choose a valid skin file.";
constexpr const char* kLoadingGlobal = "Loading global skin.";
constexpr const char* kGlobalFailed = "Could not load global skin. Loading factory default skin instead.";
constexpr const char* kFactoryFailed = "Could not load factory default skin. Please reinstall the software.";

// A skin told apart from ButtonSkin's by its width.
std::string WideSkin()
{
  return R"(<SKIN background_color="#204060" width="90" height="40"></SKIN>)";
}

int Width(CAudioPluginSkinGUI& editor)
{
  return static_cast<int>(editor.GetSkinWindow().GetSize().width);
}

// A bare editor over a block with the fixture's default settings (global
// skin and settings file in the test's folder; the factory skin is its
// "default.xml") and a history that counts steps. File panels are answered
// from a timer of the modal panel mode.
class CSkinChoiceTest : public CEditorTest
{
protected:
  void SetUp() override
  {
    CEditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_block.SetDefaultSettings(&Settings());
    m_block.SetHistoryManager(&m_history);
  }

  void TearDown() override
  {
    m_bare.reset();
    CEditorTest::TearDown();
  }

  CAudioPluginSkinGUI& Editor()
  {
    if (!m_bare)
    {
      m_bare = std::make_unique<CAudioPluginSkinGUI>();
      m_editor = m_bare.get();
      m_bare->SetDataFolder(Folder().GetRoot().c_str());
    }
    return *m_bare;
  }
  // Stores the path as the global skin and connects the editor, which takes it.
  CAudioPluginSkinGUI& EditorWithGlobal(const std::string& path)
  {
    Settings().SetSkinFile(path.c_str());
    Editor().Connect(&m_block);
    return *m_bare;
  }
  // The editor's fields as a state read while closed sets them.
  void UsePresetSkin(CAudioPluginSkinGUI& editor, const std::string& path)
  {
    CMemDataObject state;
    state.WriteBool("useDefault", false);
    state.WriteString("skinFile", path.c_str());
    editor.ReadState(state);
  }

  using SPanel = GUI::Testing::COpenPanelAnswers::SPanel;
  // Runs work while answering each open panel in turn with the next pick:
  // a file of the test's folder, or "" for Cancel. Answers what the panels
  // showed.
  std::vector<SPanel> WithPanels(const std::vector<std::string>& picks, const std::function<void()>& work)
  {
    std::vector<std::string> paths;
    for (const std::string& pick : picks)
      paths.push_back(pick.empty() ? pick : Folder().Path(pick));
    const GUI::Testing::COpenPanelAnswers answers(paths);
    work();
    return answers.Panels();
  }

  // The editor's own alerts (the skin window reports each parse itself).
  static bool IsParseReport(const std::string& title) { return title == "Skin Parsing Error"; }
  static std::vector<std::string> Texts(const std::vector<CShownAlert>& alerts)
  {
    std::vector<std::string> texts;
    for (const CShownAlert& alert : alerts)
      if (!IsParseReport(alert.title))
        texts.push_back(alert.title + ": " + alert.text + " (" + std::to_string(alert.style) + ")");
    return texts;
  }

  Platform::Cocoa::Testing::CXDisplayLock m_display;
  CFakeHistory m_history;
  CGUIConnections m_block;
  std::unique_ptr<CAudioPluginSkinGUI> m_bare;
};

TEST_F(CSkinChoiceTest, AFailingPresetSkinWithTheChooserCancelledFallsBackToTheGlobalSkin)
{
  const std::string global = WriteSkin(ButtonSkin(), "global.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(global);
  UsePresetSkin(editor, WriteSkin(kBroken, "preset.xml"));
  ASSERT_FALSE(editor.IsUsingDefaultSkin());

  const std::vector<SPanel> panels = WithPanels({""}, [&] { EXPECT_TRUE(editor.Open(HostView())); });
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Choose skin for current preset");
  EXPECT_EQ(panels[0].name, "preset.xml");
  EXPECT_EQ(Texts(TakeAlerts()),
            (std::vector<std::string>{std::string("Error: ") + kSkinFailed + " (2)",
                                      std::string("Information: ") + kLoadingGlobal + " (1)"}));
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), global);
  // The global skin in use is stored back.
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(CSkinChoiceTest, AFailingGlobalSkinWithTheChooserCancelledBecomesTheFactorySkin)
{
  const std::string factory = WriteSkin(ButtonSkin(), "default.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(WriteSkin(kBroken, "global.xml"));

  const std::vector<SPanel> panels = WithPanels({""}, [&] { EXPECT_TRUE(editor.Open(HostView())); });
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Choose global skin");
  // No "Loading global skin.": the global skin was the one that failed.
  EXPECT_EQ(Texts(TakeAlerts()), (std::vector<std::string>{std::string("Error: ") + kSkinFailed + " (2)"}));
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), factory);
  EXPECT_EQ(GlobalSkin(), factory);
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

// Mends the global skin (the factory file) while its failure is reported,
// so that the last fallback loads the very file that is the global skin.
std::function<void(const std::string&)> g_onAlert;
void CallAlertHook(GUI::NativeViewHandle, const char* text, const char* title, int)
{
  if (g_onAlert && std::string(title) != "Skin Parsing Error")
    g_onAlert(text);
}

TEST_F(CSkinChoiceTest, TheFactorySkinThatIsTheGlobalSkinLoadsAsAPresetSkinAndWritesNoSettings)
{
  const std::string factory = WriteSkin(kBroken, "default.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(factory);
  UsePresetSkin(editor, WriteSkin(kBroken, "preset.xml"));
  std::vector<std::string> alerts;
  g_onAlert = [&](const std::string& text) {
    alerts.push_back(text);
    if (text == kGlobalFailed)
      WriteSkin(ButtonSkin(), "default.xml");
  };
  const GUI::AlertPresenter previous = GUI::SetAlertPresenter(&CallAlertHook);
  WithPanels({""}, [&] { EXPECT_TRUE(editor.Open(HostView())); });
  GUI::SetAlertPresenter(previous);
  g_onAlert = nullptr;

  EXPECT_EQ(alerts, (std::vector<std::string>{kSkinFailed, kLoadingGlobal, kGlobalFailed}));
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_FALSE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), factory);
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// Opening, and opening again, on the global skin the settings hold leaves
// the settings file alone: only another skin is written.
TEST_F(CSkinChoiceTest, OpeningOnTheGlobalSkinWritesNoSettings)
{
  CAudioPluginSkinGUI& editor = EditorWithGlobal(WriteSkin(ButtonSkin(), "global.xml"));
  for (int opening = 0; opening < 2; ++opening)
  {
    SCOPED_TRACE(opening);
    EXPECT_TRUE(editor.Open(HostView()));
    EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
    EXPECT_EQ(std::string(editor.GetSkinFile()), Folder().Path("global.xml"));
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    editor.Close();
  }
}

TEST_F(CSkinChoiceTest, WhenEvenTheFactorySkinFailsTheChainEndsWithoutASkin)
{
  WriteSkin(kBroken, "default.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(WriteSkin(kBroken, "global.xml"));
  UsePresetSkin(editor, WriteSkin(kBroken, "preset.xml"));
  WithPanels({""}, [&] { EXPECT_TRUE(editor.Open(HostView())); });
  EXPECT_EQ(Texts(TakeAlerts()), (std::vector<std::string>{std::string("Error: ") + kSkinFailed + " (2)",
                                                           std::string("Information: ") + kLoadingGlobal + " (1)",
                                                           std::string("Error: ") + kGlobalFailed + " (2)",
                                                           std::string("Error: ") + kFactoryFailed + " (2)"}));
  EXPECT_FALSE(editor.GetSkinWindow().IsLoaded());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(CSkinChoiceTest, TheChooserReopensOnTheEntryFileUntilAPickLoadsWhichBecomesTheGlobalSkin)
{
  WriteSkin(kBroken, "bad.xml");
  const std::string good = WriteSkin(ButtonSkin(), "good.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(WriteSkin(kBroken, "global.xml"));

  const std::vector<SPanel> panels =
    WithPanels({"bad.xml", "good.xml"}, [&] { EXPECT_TRUE(editor.Open(HostView())); });
  ASSERT_EQ(panels.size(), 2u);
  for (const SPanel& panel : panels)
  {
    EXPECT_EQ(panel.directory, Folder().GetRoot());
    EXPECT_EQ(panel.name, "global.xml");
  }
  EXPECT_EQ(Texts(TakeAlerts()), (std::vector<std::string>{std::string("Error: ") + kSkinFailed + " (2)",
                                                           std::string("Error: ") + kSkinFailed + " (2)"}));
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ(std::string(editor.GetSkinFile()), good);
  EXPECT_EQ(GlobalSkin(), good);
  EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(CSkinChoiceTest, UseGlobalSkinRebuildsAndRecordsAStepOnlyOnAChange)
{
  const std::string global = WriteSkin(ButtonSkin(), "global.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(global);
  UsePresetSkin(editor, WriteSkin(WideSkin(), "preset.xml"));
  ASSERT_TRUE(editor.Open(HostView()));
  ASSERT_EQ(Width(editor), 90);

  editor.UseGlobalSkin();
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), global);
  EXPECT_EQ(Width(editor), 60);
  EXPECT_EQ(m_history.records, 1);
  editor.UseGlobalSkin();
  EXPECT_EQ(m_history.records, 1);

  // A preset skin that is the global file: only the flag changes.
  UsePresetSkin(editor, global);
  ASSERT_FALSE(editor.IsUsingDefaultSkin());
  int loads = 0;
  Tessel::Testing::CFunctionCommand count([&] { ++loads; });
  editor.GetSkinWindow().GetLoadedEvent().AddListener(&count);
  editor.UseGlobalSkin();
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(m_history.records, 1);
  editor.GetSkinWindow().GetLoadedEvent().RemoveListener(&count);
}

TEST_F(CSkinChoiceTest, SetPresetSkinChosenCancelledAndCancelledAfterAFailedPick)
{
  const std::string global = WriteSkin(ButtonSkin(), "global.xml");
  const std::string mine = WriteSkin(WideSkin(), "mine.xml");
  WriteSkin(kBroken, "bad.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(global);
  ASSERT_TRUE(editor.Open(HostView()));
  const Core::C2DPoint where(3, 4);
  editor.GetSkinWindow().SetPosition(where);
  int loads = 0;
  Tessel::Testing::CFunctionCommand count([&] { ++loads; });
  editor.GetSkinWindow().GetLoadedEvent().AddListener(&count);

  // Cancelled at once: nothing changes, nothing is rebuilt.
  std::vector<SPanel> panels = WithPanels({""}, [&] { editor.SetPresetSkin(); });
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Choose skin for current preset");
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), global);
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(m_history.records, 0);

  // A failed pick, then Cancel: the previous skin comes back in place.
  WithPanels({"bad.xml", ""}, [&] { editor.SetPresetSkin(); });
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), global);
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ(editor.GetSkinWindow().GetPosition(), where);
  EXPECT_EQ(m_history.records, 1);

  // Chosen: the preset's own skin, the global one untouched.
  WithPanels({"mine.xml"}, [&] { editor.SetPresetSkin(); });
  EXPECT_FALSE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), mine);
  EXPECT_EQ(Width(editor), 90);
  EXPECT_EQ(editor.GetSkinWindow().GetPosition(), where);
  EXPECT_EQ(m_history.records, 2);
  EXPECT_EQ(GlobalSkin(), global);
  EXPECT_EQ(Texts(TakeAlerts()), (std::vector<std::string>{std::string("Error: ") + kSkinFailed + " (2)"}));
  editor.GetSkinWindow().GetLoadedEvent().RemoveListener(&count);
}

TEST_F(CSkinChoiceTest, TheStateKeepsAPresetSkinRelativeToTheDataFolderOnly)
{
  const std::string root = Folder().GetRoot();
  struct SCase
  {
    std::string skin;
    std::string stored;
  };
  const SCase cases[] = {
    {root + "/Skins/alt.xml", "Skins/alt.xml"},
    {"/opt/elsewhere/alt.xml", "/opt/elsewhere/alt.xml"},
  };
  CAudioPluginSkinGUI& editor = EditorWithGlobal(WriteSkin(ButtonSkin(), "global.xml"));
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.skin);
    UsePresetSkin(editor, c.skin);
    CMemDataObject state;
    editor.WriteState(state);
    bool useDefault = true;
    EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
    EXPECT_FALSE(useDefault);
    char* stored = nullptr;
    ASSERT_TRUE(state.ReadString("skinFile", stored));
    EXPECT_EQ(std::string(stored), c.stored);
    delete[] stored;
    int version = 0;
    EXPECT_TRUE(state.ReadInt("version", version));
  }

  // A folder differing from the data folder only in case.
  std::string upper = root;
  const std::size_t letter = upper.find_last_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  ASSERT_NE(letter, std::string::npos);
  upper[letter] = static_cast<char>(std::islower(upper[letter]) ? std::toupper(upper[letter])
                                                                : std::tolower(upper[letter]));
  UsePresetSkin(editor, upper + "/Skins/alt.xml");
  CMemDataObject caseState;
  editor.WriteState(caseState);
  char* stored = nullptr;
  ASSERT_TRUE(caseState.ReadString("skinFile", stored));
  EXPECT_EQ(std::string(stored), upper + "/Skins/alt.xml");
  delete[] stored;

  // Read back against another machine's data folder.
  UsePresetSkin(editor, root + "/Skins/alt.xml");
  CMemDataObject state;
  editor.WriteState(state);
  CAudioPluginSkinGUI other;
  other.SetDataFolder("/usr/share/elsewhere");
  other.ReadState(state);
  EXPECT_FALSE(other.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(other.GetSkinFile()), "/usr/share/elsewhere/Skins/alt.xml");

  // The global skin: no path stored, the reader's global skin taken.
  editor.UseGlobalSkin();
  CMemDataObject global;
  editor.WriteState(global);
  EXPECT_FALSE(global.ReadString("skinFile", stored));
  UsePresetSkin(editor, root + "/Skins/alt.xml");
  editor.ReadState(global);
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(std::string(editor.GetSkinFile()), GlobalSkin());
}

TEST_F(CSkinChoiceTest, ReadingStatesRebuildsOnlyWhileOpenAndOnlyOnAChange)
{
  const std::string global = WriteSkin(ButtonSkin(), "global.xml");
  const std::string mine = WriteSkin(WideSkin(), "mine.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(global);

  // Closed: the fields only.
  UsePresetSkin(editor, mine);
  EXPECT_FALSE(editor.GetSkinWindow().IsLoaded());
  EXPECT_EQ(std::string(editor.GetSkinFile()), mine);
  ASSERT_TRUE(editor.Open(HostView()));
  EXPECT_EQ(Width(editor), 90);

  int loads = 0;
  Tessel::Testing::CFunctionCommand count([&] { ++loads; });
  editor.GetSkinWindow().GetLoadedEvent().AddListener(&count);
  CMemDataObject state;
  state.WriteBool("useDefault", true);
  editor.ReadState(state);
  const int afterFirst = loads;
  EXPECT_GT(afterFirst, 0);
  EXPECT_EQ(Width(editor), 60);
  editor.ReadState(state);
  EXPECT_EQ(loads, afterFirst);
  EXPECT_TRUE(editor.GetSkinWindow().IsLoaded());
  editor.GetSkinWindow().GetLoadedEvent().RemoveListener(&count);
  EXPECT_TRUE(TakeAlerts().empty());
}

// A state read while open whose own skin fails goes down the chain that
// opening takes once the chooser is cancelled: the global skin, then the
// factory skin, with the same messages; the editor keeps a skin while any
// of them loads.
TEST_F(CSkinChoiceTest, AStateWhoseOwnSkinFailsWhileOpenFallsBackToTheGlobalThenTheFactorySkin)
{
  const std::string start = WriteSkin(WideSkin(), "start.xml");
  const std::string preset = WriteSkin(kBroken, "preset.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(start);
  ASSERT_TRUE(editor.Open(HostView()));
  struct SCase
  {
    const char* name;
    bool globalLoads;
    bool factoryLoads;
    std::vector<std::string> alerts;
    const char* shown;  // the file in use; null for no skin
  };
  const SCase cases[] = {
    {"the global skin loads", true, true, {std::string("Information: ") + kLoadingGlobal + " (1)"}, "global.xml"},
    {"the factory skin loads",
     false,
     true,
     {std::string("Information: ") + kLoadingGlobal + " (1)", std::string("Error: ") + kGlobalFailed + " (2)"},
     "default.xml"},
    {"nothing loads, the last case",
     false,
     false,
     {std::string("Information: ") + kLoadingGlobal + " (1)", std::string("Error: ") + kGlobalFailed + " (2)",
      std::string("Error: ") + kFactoryFailed + " (2)"},
     nullptr},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Settings().SetSkinFile(WriteSkin(c.globalLoads ? ButtonSkin() : kBroken, "global.xml").c_str());
    WriteSkin(c.factoryLoads ? ButtonSkin() : kBroken, "default.xml");
    UsePresetSkin(editor, preset);
    EXPECT_EQ(Texts(TakeAlerts()), c.alerts);
    EXPECT_EQ(editor.GetSkinWindow().IsLoaded(), c.shown != nullptr);
    if (c.shown != nullptr)
    {
      EXPECT_EQ(std::string(editor.GetSkinFile()), Folder().Path(c.shown));
      EXPECT_EQ(Width(editor), 60);
      EXPECT_TRUE(editor.IsUsingDefaultSkin());
    }
    // Without a skin the editor builds again only when it reopens: the
    // last case.
    if (c.shown == nullptr)
      continue;

    // Back on a skin that loads for the next case.
    Settings().SetSkinFile(start.c_str());
    CMemDataObject global;
    global.WriteBool("useDefault", true);
    editor.ReadState(global);
    ASSERT_TRUE(editor.GetSkinWindow().IsLoaded());
    ASSERT_EQ(Width(editor), 90);
    TakeAlerts();
  }
}

// The skin window's values in a state come to the skin the editor falls back
// to when the state's own skin fails: the failed build keeps them.
TEST_F(CSkinChoiceTest, AStateWhoseSkinFailsGivesItsSkinValuesToTheFallback)
{
  const std::string global = WriteSkin(R"(<SKIN background_color="#204060" width="60" height="40">)"
                                       R"(<PARAM id="gain" min="0" max="10" default="1" persistent="true"/></SKIN>)",
                                       "global.xml");
  CAudioPluginSkinGUI& editor = EditorWithGlobal(global);
  ASSERT_TRUE(editor.Open(HostView()));
  const auto gain = [&editor] {
    return SkinEngine::FindObjectById<SkinEngine::IParamObject>(editor.GetSkinWindow().GetModel().GetObjects(),
                                                                 "gain", false);
  };
  ASSERT_NE(gain(), nullptr);
  gain()->SetValue(7);
  CMemDataObject state;
  editor.WriteState(state);
  state.WriteBool("useDefault", false);
  state.WriteString("skinFile", WriteSkin(kBroken, "preset.xml").c_str());
  gain()->SetValue(2);
  editor.Close();

  editor.ReadState(state);
  WithPanels({""}, [&] { EXPECT_TRUE(editor.Open(HostView())); });
  EXPECT_TRUE(editor.IsUsingDefaultSkin());
  ASSERT_NE(gain(), nullptr);
  EXPECT_EQ(gain()->GetValue(), 7.0f);
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
