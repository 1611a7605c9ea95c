#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/Plugin/CAudioPluginFilePathsBase.h"
#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IPreset.h"
#include "datamodel/Objects/CProductInfo.h"
#include "editor/CEditorMenu.h"
#include "editor/MakerWebPages.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/TemporaryFolder.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using GUI::Testing::CPopupMenuDriver;
using Platform::Cocoa::Testing::CXPointer;
using Platform::Cocoa::Testing::RunUntil;

// A preset that logs its name when applied.
class CLoggedPreset : public virtual IPreset
{
public:
  CLoggedPreset(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  const char* GetName() const override { return m_name.c_str(); }
  void Apply() override { m_log.push_back(m_name); }

private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

class CPresetBank : public virtual Containers::TIVector<IPreset>
{
public:
  int GetCount() const override { return static_cast<int>(presets.size()); }
  const IPreset& GetAt(int index) const override { return *presets[static_cast<std::size_t>(index)]; }
  IPreset& GetAt(int index) override { return *presets[static_cast<std::size_t>(index)]; }

  std::vector<std::unique_ptr<CLoggedPreset>> presets;
};

// Data paths whose manual the test names.
class CManualPaths : public CAudioPluginFilePathsBase
{
public:
  explicit CManualPaths(const std::string& manual) { m_manualPath = manual.c_str(); }
};

// A bare editor over a hand-filled block (the fixture's default settings,
// whose global skin it loads, and what a test adds), and a recording
// xdg-open first on PATH: it writes its arguments, one a line.
class CEditorMenuTest : public CEditorTest
{
protected:
  void SetUp() override
  {
    CEditorTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    const std::string script = Folder().Path("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" << Record()
                          << "\"\n";
    ASSERT_EQ(0, chmod(script.c_str(), 0755));
    const char* path = getenv("PATH");
    m_path = path != nullptr ? path : "";
    setenv("PATH", (Folder().GetRoot() + ":" + m_path).c_str(), 1);
    m_block.SetDefaultSettings(&Settings());
  }
  void TearDown() override
  {
    if (!m_path.empty())
      setenv("PATH", m_path.c_str(), 1);
    m_bare.reset();
    CEditorTest::TearDown();
  }

  std::string Record() { return Folder().Path("opened"); }
  // What xdg-open received since the last call, one argument a line.
  std::string TakeOpened()
  {
    std::stringstream text;
    text << std::ifstream(Record()).rdbuf();
    remove(Record().c_str());
    return text.str();
  }

  void AddPresets(std::initializer_list<const char*> names)
  {
    for (const char* name : names)
      m_bank.presets.push_back(std::make_unique<CLoggedPreset>(name, m_applied));
  }
  // A manual file in the test's folder.
  std::string WriteManual(const std::string& name)
  {
    return Folder().Write(name, "manual");
  }

  // The bare editor over the block as it stands, open with the skin.
  CAudioPluginSkinGUI& OpenBare(const std::string& skin = ButtonSkin())
  {
    Settings().SetSkinFile(WriteSkin(skin, "global.xml").c_str());
    m_bare = std::make_unique<CAudioPluginSkinGUI>();
    m_editor = m_bare.get();
    m_bare->Connect(&m_block);
    EXPECT_TRUE(m_bare->Open(HostView()));
    m_bare->SetVisible(true);
    EXPECT_TRUE(RunUntilDrawn());
    return *m_bare;
  }

  // What the block points to outlives the bare editor.
  CFakeHistory m_history;
  CPresetBank m_bank;
  std::vector<std::string> m_applied;
  std::unique_ptr<CManualPaths> m_paths;
  CGUIConnections m_block;
  std::unique_ptr<CAudioPluginSkinGUI> m_bare;
  std::string m_path;
};

TEST_F(CEditorMenuTest, AFactoryPresetIsAppliedAsOneHistoryStepAndAnIndexPastTheBankDoesNothing)
{
  AddPresets({"Slow", "Fast"});
  m_block.SetFactoryPresets(&m_bank);
  m_block.SetHistoryManager(&m_history);
  CAudioPluginSkinGUI& editor = OpenBare();
  const int records = m_history.records;

  editor.LoadFactoryPreset(1);
  EXPECT_EQ(m_applied, std::vector<std::string>{"Fast"});
  EXPECT_EQ(m_history.records, records + 1);

  for (int index : {2, -1, 100})
  {
    SCOPED_TRACE(index);
    editor.LoadFactoryPreset(index);
    EXPECT_EQ(m_applied.size(), 1u);
    EXPECT_EQ(m_history.records, records + 1);
  }

  // Without a history the preset is still applied; without a bank nothing is.
  m_block.SetHistoryManager(nullptr);
  editor.Connect(&m_block);
  editor.LoadFactoryPreset(0);
  EXPECT_EQ(m_applied, (std::vector<std::string>{"Fast", "Slow"}));
  m_block.SetFactoryPresets(nullptr);
  editor.Connect(&m_block);
  editor.LoadFactoryPreset(0);
  EXPECT_EQ(m_applied.size(), 2u);
  EXPECT_EQ(m_history.records, records + 1);
}

TEST_F(CEditorMenuTest, TheAboutBoxNamesProductMakerSkinEngineAndLicence)
{
  const DataModel::Objects::CProductInfo product("Stereo Phaser", "1.2.3", "(c) Quorvane", "");
  const std::string licence = std::string("\nThis software uses the Xercesc XML parser under the Apache licence,\n"
                                          "available at ") +
                              MakerWebPages::kParserLicence;
  const std::string maker = "\nby Quorvane (https://quorvane.example)\n";
  const struct
  {
    bool product;
    const char* skinAttributes;
    const char* title;
    const char* head;
    const char* skinLines;
  } cases[] = {
    {true, "", "About Stereo Phaser", "Stereo Phaser (v1.2.3)", ""},
    {false, "", "About This Plug-in", "This Plug-in", ""},
    {true, R"( name="Dark" author="Ann &amp; Bo" comment="Big knobs" language_version="1.0")",
     "About Stereo Phaser", "Stereo Phaser (v1.2.3)",
     "\nSkin: Dark\nSkin design: Ann & Bo\nSkin comment: Big knobs\nSkin requires engine version: 1.0"},
    {false, R"( author="Ann")", "About This Plug-in", "This Plug-in", "\nSkin design: Ann"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.skinAttributes);
    m_block.SetProductInfo(c.product ? &product : nullptr);
    CAudioPluginSkinGUI& editor =
      OpenBare(std::string(R"(<SKIN width="60" height="40")") + c.skinAttributes + "></SKIN>");
    const std::string engine = editor.GetSkinWindow().GetEngineVersion();
    EXPECT_FALSE(engine.empty());
    TakeAlerts();
    editor.GetAboutAction().Execute();
    const auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, c.title);
    EXPECT_EQ(alerts[0].text,
              std::string(c.head) + maker + c.skinLines + "\nSkinning engine version: " + engine + "\n" + licence);
    EXPECT_EQ(alerts[0].style, 1);
  }
}

TEST_F(CEditorMenuTest, DocumentsReachXdgOpenAsSingleArgumentsAndFailuresAreToldInABox)
{
  const std::string manual = WriteManual("My \"odd\" $HOME manual; `x`.pdf");
  m_paths = std::make_unique<CManualPaths>(manual);
  m_block.SetDataPaths(m_paths.get());
  CAudioPluginSkinGUI& editor = OpenBare();

  editor.GetManualAction().Execute();
  EXPECT_EQ(TakeOpened(), manual + "\n");
  editor.GetWebsiteAction().Execute();
  EXPECT_EQ(TakeOpened(), "https://quorvane.example/?plugin\n");
  editor.OpenSkinsPage();
  EXPECT_EQ(TakeOpened(), "https://quorvane.example/Skins/?plugin\n");
  EXPECT_TRUE(TakeAlerts().empty());

  // What fails is logged and told in an error box naming the document and
  // where it is, for the user to open by hand. Without an opener on PATH
  // (emptied), and with the manual's file gone (nothing is handed on), or
  // no data paths at all.
  struct SCase
  {
    const char* name;
    const char* path;  // PATH for the run
    std::function<void()> open;
    std::string text;  // what the box says
  };
  const std::string path = getenv("PATH");
  const SCase cases[] = {
    {"manual, no opener", "", [&] { editor.GetManualAction().Execute(); },
     "Could not open the user manual.\nThe desktop could not open it (xdg-open is missing or failed).\nIt is the "
     "file\n" +
       manual},
    {"update page, no opener", "", [&] { editor.GetWebsiteAction().Execute(); },
     "Could not open the page for updates.\nThe desktop could not open it (xdg-open is missing or failed).\nIts "
     "address is\nhttps://quorvane.example/?plugin"},
    {"skins page, no opener", "", [&] { editor.OpenSkinsPage(); },
     "Could not open the page of skins.\nThe desktop could not open it (xdg-open is missing or failed).\nIts "
     "address is\nhttps://quorvane.example/Skins/?plugin"},
    {"manual, no file", path.c_str(),
     [&] {
       remove(manual.c_str());
       editor.GetManualAction().Execute();
     },
     "Could not open the user manual.\nThere is no file at\n" + manual},
    {"manual, no data paths", path.c_str(),
     [&] {
       m_block.SetDataPaths(nullptr);
       editor.Connect(&m_block);
       editor.OpenManual();
     },
     "Could not open the user manual.\nThe plug-in's data folder was not found."},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    setenv("PATH", c.path, 1);
    ::testing::internal::CaptureStderr();
    c.open();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("editor: the desktop could not open"), std::string::npos) << log;
    EXPECT_EQ(TakeOpened(), "");
    const auto alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Error");
    EXPECT_EQ(alerts[0].text, c.text);
    EXPECT_EQ(alerts[0].style, 2);
  }
}

// The menu's items as text: "-" for a separator, "[x]" for a check mark,
// "(off)" for a disabled item, a submenu's items in braces.
std::string Describe(NSMenu* menu)
{
  std::string text;
  for (NSInteger i = 0; i < [menu numberOfItems]; ++i)
  {
    NSMenuItem* item = [menu itemAtIndex:i];
    if (!text.empty())
      text += " | ";
    if ([item isSeparatorItem])
    {
      text += "-";
      continue;
    }
    text += [[item title] UTF8String];
    if ([item state] == NSOnState)
      text += " [x]";
    if (![item isEnabled])
      text += " (off)";
    if ([item hasSubmenu])
      text += " {" + Describe([item submenu]) + "}";
  }
  return text;
}

// Pops the editor's menu up through the real pointer: "RealPointer" in the
// names makes ctest run these tests alone.
class CEditorMenuRealPointerTest : public CEditorMenuTest
{
protected:
  void SetUp() override
  {
    CEditorMenuTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
    ASSERT_NE(GUI::OSXGUIUtils::GetMainScreen(&m_screen), nil);
  }
  void TearDown() override
  {
    if (m_pointer.IsAvailable())
      m_pointer.MoveTo(ParkPoint());
    CEditorMenuTest::TearDown();
  }

  // Near the top-left corner: the menu pops up from the screen's middle,
  // down and to the right.
  NSPoint ParkPoint() const { return NSMakePoint(NSMinX(m_screen) + 10, NSMaxY(m_screen) - 10); }

  // Shows the editor's menu at the screen's middle and releases the button
  // over the item at path (none: away from the menu); answers the menu's
  // items as Describe gives them. onShown acts on the menu once it is up.
  std::string ShowMenu(CAudioPluginSkinGUI& editor, std::vector<int> path,
                       std::function<void(NSMenu*)> onShown = {})
  {
    m_pointer.MoveTo(NSMakePoint(NSMidX(m_screen), NSMidY(m_screen)));
    std::string shown;
    CPopupMenuDriver driver(m_pointer, ParkPoint(), std::move(path), nil, [&](NSMenu* menu) {
      shown = Describe(menu);
      if (onShown)
        onShown(menu);
    });
    editor.ShowMainMenu();
    EXPECT_TRUE(driver.IsReleased());
    return shown;
  }

  // The row of the item with that title in the menu the editor shows for
  // the case (rows count separators).
  static int Row(const CEditorMenu::SShown& shown, const char* title)
  {
    const std::vector<std::string> rows = CEditorMenu::Rows(shown);
    const auto row = std::find(rows.begin(), rows.end(), title);
    EXPECT_NE(row, rows.end()) << title;
    return static_cast<int>(row - rows.begin());
  }

  CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
};

TEST_F(CEditorMenuRealPointerTest, TheItemsFollowTheBankHistoryStateAndManual)
{
  const std::string tail = "Check for Updates | Get More Skins | About";
  const std::string settings = "Preset Settings... | Global Settings... | -";
  const std::string skin = "Set Preset Skin... | Use Global Skin [x] (off) | -";
  MakeInstance(); // for a plug-in state
  m_paths = std::make_unique<CManualPaths>(Folder().Path("no manual.pdf"));
  m_block.SetDataPaths(m_paths.get());
  const struct
  {
    int presets; // -1: no bank
    bool history;
    bool state;
    bool manual;
    std::string items;
  } cases[] = {
    {-1, false, false, false, skin + " | - | " + settings + " | " + tail},
    {0, true, false, false, skin + " | Undo | Redo | - | " + settings + " | " + tail},
    {2, true, true, true,
     "Factory Presets {Slow | Fast} | - | " + skin + " | Undo | Redo | - | Load Preset... | Save Preset... | " +
       settings + " | User Manual | " + tail},
    {1, false, true, false,
     "Factory Presets {Slow} | - | " + skin + " | - | Load Preset... | Save Preset... | " + settings + " | " + tail},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.items);
    m_bank.presets.clear();
    if (c.presets >= 0)
      AddPresets({"Slow", "Fast"});
    m_bank.presets.resize(static_cast<std::size_t>(std::max(c.presets, 0)));
    m_block.SetFactoryPresets(c.presets >= 0 ? &m_bank : nullptr);
    m_block.SetHistoryManager(c.history ? &m_history : nullptr);
    m_block.SetPluginState(c.state ? &Internals() : nullptr);
    if (c.manual)
      WriteManual("no manual.pdf");
    else
      remove(m_paths->GetManualPath());
    CAudioPluginSkinGUI& editor = OpenBare();
    // The rows the menu's table gives the tests are the menu's own.
    std::vector<std::string> titles;
    EXPECT_EQ(ShowMenu(editor, {},
                       [&titles](NSMenu* menu) {
                         for (NSInteger i = 0; i < [menu numberOfItems]; ++i)
                           titles.push_back([[menu itemAtIndex:i] isSeparatorItem]
                                              ? ""
                                              : [[[menu itemAtIndex:i] title] UTF8String]);
                       }),
              c.items);
    EXPECT_EQ(titles, CEditorMenu::Rows({c.presets > 0, c.history, c.state, c.manual}));
  }
  // With a skin of the preset's own, the global skin can be chosen again.
  CAudioPluginSkinGUI& editor = OpenBare();
  Serialization::CMemDataObject presetSkin;
  presetSkin.WriteBool("useDefault", false);
  presetSkin.WriteString("skinFile", WriteSkin(ButtonSkin(), "mine.xml").c_str());
  editor.ReadState(presetSkin);
  EXPECT_FALSE(editor.IsUsingDefaultSkin());
  EXPECT_EQ(ShowMenu(editor, {}), "Factory Presets {Slow} | - | Set Preset Skin... | Use Global Skin | - | - | "
                                  "Load Preset... | Save Preset... | " +
                                    settings + " | " + tail);
  // Dismissed menus ran nothing.
  EXPECT_TRUE(m_applied.empty());
  EXPECT_EQ(m_history.undos + m_history.redos, 0);
  EXPECT_EQ(TakeOpened(), "");
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(CEditorMenuRealPointerTest, ChosenItemsRunTheirActions)
{
  AddPresets({"Slow", "Fast"});
  m_block.SetFactoryPresets(&m_bank);
  m_block.SetHistoryManager(&m_history);
  CAudioPluginSkinGUI& editor = OpenBare();
  const int records = m_history.records;

  // Factory Presets > Fast: the submenu's item is chosen as Cocoa chooses
  // it (the pointer cannot reach a submenu of the item under it at first).
  ShowMenu(editor, {}, [](NSMenu* menu) { [[[menu itemAtIndex:0] submenu] performActionForItemAtIndex:1]; });
  EXPECT_EQ(m_applied, std::vector<std::string>{"Fast"});
  EXPECT_EQ(m_history.records, records + 1);
  // The bare block: a bank and a history, no plug-in state, no manual.
  CEditorMenu::SShown shown;
  shown.pluginState = false;
  shown.manual = false;
  // Undo, then Redo: their actions are posted.
  ShowMenu(editor, {Row(shown, CEditorMenu::kUndoTitle)});
  ShowMenu(editor, {Row(shown, CEditorMenu::kRedoTitle)});
  EXPECT_TRUE(RunUntil([&] { return m_history.undos == 1 && m_history.redos == 1; }));
  ShowMenu(editor, {Row(shown, CEditorMenu::kCheckForUpdatesTitle)});
  ShowMenu(editor, {Row(shown, CEditorMenu::kGetMoreSkinsTitle)});
  EXPECT_EQ(TakeOpened(), "https://quorvane.example/?plugin\nhttps://quorvane.example/Skins/?plugin\n");
  ShowMenu(editor, {Row(shown, CEditorMenu::kAboutTitle)});
  const auto alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "About This Plug-in");
  EXPECT_EQ(m_applied.size(), 1u);
}

TEST_F(CEditorMenuRealPointerTest, ASkinButtonPopsTheMenuUpOnceTheClickHasEnded)
{
  CAudioPluginSkinGUI& editor = OpenBare(ButtonSkin("OpenMenu"));
  m_pointer.MoveTo(NSMakePoint(NSMidX(m_screen), NSMidY(m_screen)));
  std::string shown;
  // About, of the bare block's items: no bank, history, state or manual.
  const CEditorMenu::SShown shownBare{false, false, false, false};
  CPopupMenuDriver driver(m_pointer, ParkPoint(), {Row(shownBare, CEditorMenu::kAboutTitle)}, nil,
                          [&shown](NSMenu* menu) { shown = Describe(menu); });
  ClickSkinAt(30, 20);
  std::vector<SkinEngine::Testing::CShownAlert> alerts;
  EXPECT_TRUE(RunUntil([&] {
    for (auto& alert : TakeAlerts())
      alerts.push_back(alert);
    return driver.IsReleased() && !alerts.empty();
  }));
  EXPECT_EQ(shown.substr(0, 18), "Set Preset Skin...");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "About This Plug-in");
  (void)editor;
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
