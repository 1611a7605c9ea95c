#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Plugin/CGUIConnections.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/COpenPanelAnswers.h"
#include "tests/gui/cocoa/CSeenWindows.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/CFileSizeLimit.h"
#include "tests/support/CFunctionCommand.h"


namespace Tessel::Audio::Plugin::Testing {
namespace {

namespace fs = std::filesystem;
using Platform::Cocoa::Testing::RunUntil;
using SkinEngine::Testing::CShownAlert;

constexpr const char* kLoadError = "Load Preset Error: Could not load preset file. Invalid preset file. (2)";
constexpr const char* kSaveError = "Save Preset Error: Could not save preset file. (2)";

std::string Text(NSString* text)
{
  return text == nil ? std::string() : std::string([text UTF8String]);
}

std::string FileText(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Texts(const std::vector<CShownAlert>& alerts)
{
  std::vector<std::string> texts;
  for (const CShownAlert& alert : alerts)
    texts.push_back(alert.title + ": " + alert.text + " (" + std::to_string(alert.style) + ")");
  return texts;
}

// The editor of a plug-in instance, open over the global skin (60 wide), its
// block with a history that counts steps. The file panels are answered from
// a timer of the modal panel mode: the save panel gets a folder and a name,
// the open panel a file; an overwrite question is answered "Replace".
class CPresetFilesTest : public CEditorTest
{
protected:
  void SetUp() override
  {
    CEditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WriteSkin(ButtonSkin(), "default.xml");
    CAudioPluginSkinGUI& editor = MakeInstance();
    m_block = CGUIConnections(Internals().GetConnections());
    m_block.SetHistoryManager(&m_history);
    editor.Connect(&m_block);
    ASSERT_TRUE(editor.Open(HostView()));
  }

  CAudioPluginSkinGUI& Editor() { return *m_editor; }

  // The whole plug-in state as a preset file holds it.
  std::string State()
  {
    Serialization::CXmlDataObject document("Preset", Serialization::kTagKeys);
    EXPECT_TRUE(Internals().Serialize(document));
    char* text = nullptr;
    EXPECT_TRUE(document.ToString(text));
    const std::string state = text != nullptr ? text : "";
    delete[] text;
    return state;
  }

  // Input parameter 1 at a fraction of its range.
  void SetParam(float fraction)
  {
    CRawParam& param = m_instance->inputs.Raw(1);
    const auto& info = param.GetInfo();
    param.SetValue(info.GetMin() + fraction * (info.GetMax() - info.GetMin()));
  }

  // A preset skin, 90 wide, chosen as a state read while open chooses it.
  void UsePresetSkin(const std::string& path)
  {
    Serialization::CMemDataObject state;
    state.WriteBool("useDefault", false);
    state.WriteString("skinFile", path.c_str());
    Editor().ReadState(state);
  }
  int Width() { return static_cast<int>(Editor().GetSkinWindow().GetSize().width); }

  struct SPanel
  {
    std::string title;
    std::string types;
  };
  // The types of files a panel lists: its allowed types, or those its
  // delegate shows (the save panel keeps a typed name as it is), asked
  // about files that exist: an entry gone since it was listed stays.
  std::string ListedTypes(NSSavePanel* panel) const
  {
    if ([[panel allowedFileTypes] count] > 0)
      return Text([[panel allowedFileTypes] componentsJoinedByString:@","]);
    id delegate = [panel delegate];
    if (![delegate respondsToSelector:@selector(panel:shouldShowFilename:)])
      return "";
    fs::create_directories(Path("types"));
    std::string listed;
    for (const std::string type : {"preset", "xml", "txt"})
    {
      const std::string file = Path("types/file." + type);
      std::ofstream(file) << "x";
      if ([delegate panel:panel shouldShowFilename:[NSString stringWithUTF8String:file.c_str()]])
        listed += (listed.empty() ? "" : ",") + type;
    }
    return listed;
  }
  // Runs work, answering every panel: a save panel with the folder and name
  // of pick, an open panel with the file pick; Cancel when pick is "".
  std::vector<SPanel> WithPanel(const std::string& pick, const std::function<void()>& work)
  {
    std::vector<SPanel> panels;
    GUI::Testing::CSeenWindows answered;
    // The question runs inside the panel timer's tick: a timer of its own.
    // Once: the alert panel may take a tick to go after its answer.
    bool replaced = false;
    GUI::Testing::CModeTimer questions(NSModalPanelRunLoopMode, [&replaced] {
      NSWindow* window = [NSApp modalWindow];
      if (replaced || window == nil || ![window isVisible] || [window isKindOfClass:[NSSavePanel class]])
        return;
      replaced = true;
      PressReplace(window);
    });
    GUI::Testing::CModeTimer timer(NSModalPanelRunLoopMode, [&] {
      NSSavePanel* panel = (NSSavePanel*)[NSApp modalWindow];
      if (![panel isKindOfClass:[NSSavePanel class]] || ![panel isVisible] || !answered.Add(panel))
        return;
      panels.push_back({Text([panel title]), ListedTypes(panel)});
      if (pick.empty())
        [panel cancel:nil];
      else
        Answer(panel, pick);
      GUI::Testing::WakeEventLoop();
    });
    work();
    return panels;
  }

  // Saves through the skin's action, which runs at once.
  std::vector<SPanel> Save(const std::string& pick)
  {
    return WithPanel(pick, [this] { Editor().GetSavePresetAction().Execute(); });
  }
  // Loads through the skin's action, which the GUI thread runs later; done
  // when a history step is recorded, as every load that got a file does.
  std::vector<SPanel> Load(const std::string& pick)
  {
    const int records = m_history.records;
    return WithPanel(pick, [&] {
      Editor().GetLoadPresetAction().Execute();
      EXPECT_TRUE(RunUntil([&] { return m_history.records > records; }));
    });
  }

  std::string Path(const std::string& name) const { return Folder().Path(name); }

  Platform::Cocoa::Testing::CXDisplayLock m_display;
  CFakeHistory m_history;
  CGUIConnections m_block;

private:
  static void Answer(NSSavePanel* panel, const std::string& path)
  {
    NSString* folder = [NSString stringWithUTF8String:fs::path(path).parent_path().c_str()];
    NSString* name = [NSString stringWithUTF8String:fs::path(path).filename().c_str()];
    if ([panel isKindOfClass:[NSOpenPanel class]])
    {
      GUI::Testing::COpenPanelAnswers::Select(panel, path);
    }
    else
    {
      [panel setDirectory:folder];
      [panel setNameFieldStringValue:name];
    }
    [panel ok:nil];
  }

  // The save panel's question whether to replace an existing file.
  static void PressReplace(NSWindow* alert)
  {
    NSMutableArray* views = [NSMutableArray arrayWithObject:[alert contentView]];
    while ([views count] > 0)
    {
      NSView* view = [views lastObject];
      [views removeLastObject];
      if ([view isKindOfClass:[NSButton class]] && Text([(NSButton*)view title]) == "Replace")
      {
        [(NSButton*)view performClick:nil];
        GUI::Testing::WakeEventLoop();
        return;
      }
      [views addObjectsFromArray:[view subviews]];
    }
    ADD_FAILURE() << "a modal window without \"Replace\": " << Text([alert title]);
    [NSApp abortModal];
  }
};

TEST_F(CPresetFilesTest, APresetSavedAndLoadedBackReproducesThePluginStateAndTheSkinChoice)
{
  const std::string mine = WriteSkin(R"(<SKIN background_color="#204060" width="90" height="40"></SKIN>)", "mine.xml");
  UsePresetSkin(mine);
  ASSERT_EQ(Width(), 90);
  SetParam(0.25f);
  const std::string saved = State();

  // A name without a dot gains the extension, though its folder has one.
  fs::create_directories(Path("Presets 1.0"));
  std::vector<SPanel> panels = Save(Path("Presets 1.0/mine"));
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Save Preset As");
  EXPECT_EQ(panels[0].types, "preset");
  const std::string file = Path("Presets 1.0/mine.preset");
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(m_history.records, 0) << "saving changes nothing";

  Editor().UseGlobalSkin();
  SetParam(0.75f);
  ASSERT_NE(State(), saved);
  ASSERT_EQ(Width(), 60);

  panels = Load(file);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].title, "Load Preset");
  EXPECT_EQ(panels[0].types, "preset");
  EXPECT_EQ(State(), saved);
  EXPECT_FALSE(Editor().IsUsingDefaultSkin());
  EXPECT_EQ(std::string(Editor().GetSkinFile()), mine);
  EXPECT_EQ(Width(), 90);
  EXPECT_TRUE(Texts(TakeAlerts()).empty());
}

TEST_F(CPresetFilesTest, AFileThatIsNoPresetGivesTheLoadErrorAndLeavesTheStateAsItWas)
{
  // Another state's preset, to be cut short or given another root: read as
  // it stands, it would change the plug-in.
  SetParam(0.75f);
  Save(Path("other.preset"));
  const std::string other = FileText(Path("other.preset"));
  ASSERT_NE(other.find("<Preset>"), std::string::npos);
  SetParam(0.25f);
  const std::string state = State();

  std::string renamed = other;
  for (const std::string tag : {"<Preset>", "</Preset>"})
    renamed.replace(renamed.find(tag), tag.size(), tag.substr(0, tag.size() - 7) + "Settings>");
  // Well formed, but nested deeper than the parser is let go.
  std::string deep = "<Preset>";
  for (int i = 0; i < 300; ++i)
    deep.insert(8 + 3 * i, "<a>").append("</a>");
  deep += "</Preset>";
  struct SCase
  {
    const char* name;
    std::string text;
  };
  const SCase cases[] = {
    {"words.preset", "just some words"},
    {"empty.preset", ""},
    {"cut.preset", other.substr(0, other.size() / 2)},
    {"deep.preset", deep},
    {"settings.preset", renamed},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::ofstream(Path(c.name), std::ios::binary) << c.text;
    const int records = m_history.records;
    Load(Path(c.name));
    EXPECT_EQ(Texts(TakeAlerts()), std::vector<std::string>{kLoadError});
    EXPECT_EQ(State(), state);
    EXPECT_EQ(m_history.records, records + 1) << "a step all the same";
  }
}

TEST_F(CPresetFilesTest, AFailedSaveKeepsThePreviousFileAndACancelledOneWritesNothing)
{
  const std::string file = Path("kept.preset");
  Save(file);
  const std::string old = FileText(file);
  ASSERT_FALSE(old.empty());

  SetParam(0.75f);
  ::testing::internal::CaptureStderr();
  {
    const Tessel::Testing::CFileSizeLimit limit(old.size() / 2);
    Save(file);
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Texts(TakeAlerts()), std::vector<std::string>{kSaveError});
  EXPECT_EQ(FileText(file), old);

  Save("");
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder().GetRoot()))
    if (entry.path().extension() == ".preset" || entry.path().filename().string()[0] == '.')
      names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"kept.preset"}) << "nothing beside it";
  EXPECT_TRUE(TakeAlerts().empty()) << "cancelling is silent";

  // Saved again, it is replaced.
  Save(file);
  EXPECT_NE(FileText(file), old);
}

TEST_F(CPresetFilesTest, WithoutThePluginStateNoPanelOpens)
{
  CGUIConnections block(m_block);
  block.SetPluginState(nullptr);
  Editor().Connect(&block);
  ASSERT_TRUE(Editor().Open(HostView()));
  bool done = false;
  Tessel::Testing::CFunctionCommand marker([&] { done = true; });
  const std::vector<SPanel> panels = WithPanel("", [&] {
    Editor().GetSavePresetAction().Execute();
    Editor().GetLoadPresetAction().Execute();
    // Runs after the load request, on the same thread.
    Editor().GetSkinWindow().GetThreadInvoker()->InvokeAsync(&marker, false);
    EXPECT_TRUE(RunUntil([&] { return done; }));
  });
  EXPECT_TRUE(panels.empty());
  EXPECT_EQ(m_history.records, 0);
  EXPECT_TRUE(TakeAlerts().empty());
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
