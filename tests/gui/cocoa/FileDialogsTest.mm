#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui/cocoa/CFileOpenDialog.h"
#include "gui/cocoa/CFileSaveDialog.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::Dialogs {
namespace {

using Platform::Cocoa::Testing::CGUITest;
using Testing::CModeTimer;

std::string ToString(NSString* text)
{
  return text == nil ? std::string("<nil>") : std::string([text UTF8String]);
}

// Each test works in a folder of its own whose path holds no dot, so that
// only the dots a case puts in count for the default-extension rule. Panels
// of parallel test processes take turns.
class FileDialogsTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    char pattern[] = "/tmp/tessel_dialogs_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
  }

  void TearDown() override
  {
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder);
    CGUITest::TearDown();
  }

  // The folder's path plus relative, its folders made.
  std::string Folder(const std::string& relative)
  {
    const std::string path = m_folder + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
  }

  std::string File(const std::string& relative)
  {
    const std::string path = m_folder + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
    return path;
  }

  // What the panel showed once it ran.
  struct SShown
  {
    std::string directory;
    std::string name;
    std::string title;
  };

  // An alert's texts (its title, then its message) and its buttons, each
  // as its title, followed by " \\r" when it is Return's.
  static void CollectAlert(NSView* view, std::vector<std::string>& texts, std::vector<std::string>& buttons)
  {
    if ([view isKindOfClass:[NSTextField class]] && [[(NSTextField*)view stringValue] length] > 0)
      texts.push_back(ToString([(NSTextField*)view stringValue]));
    // The alert's icon is a button too, disabled.
    if ([view isKindOfClass:[NSButton class]] && [(NSButton*)view isEnabled])
    {
      NSString* key = [(NSButton*)view keyEquivalent];
      buttons.push_back(ToString([(NSButton*)view title]) + ([key isEqualToString:@"\r"] ? " \\r" : ""));
    }
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
      CollectAlert([subviews objectAtIndex:i], texts, buttons);
  }

  // Clicks the alert's button of that title; false when it has none.
  static bool Click(NSView* view, NSString* title)
  {
    if ([view isKindOfClass:[NSButton class]] && [[(NSButton*)view title] isEqualToString:title])
    {
      [(NSButton*)view performClick:nil];
      return true;
    }
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
      if (Click([subviews objectAtIndex:i], title))
        return true;
    return false;
  }

  // Runs the dialog and, from inside its modal loop, records what the panel
  // shows, moves the save panel to folder and name when they are given, and
  // presses OK or Cancel. The path comes back as a string ("<null>" for
  // none). An alert that the press opens is counted in m_alerts, its texts
  // and buttons kept in m_alertTexts and m_alertButtons, and answered with
  // its button m_answer; the alert gone, what the panel shows is kept in
  // m_afterAlert and the panel is cancelled. Presses run from the panel's
  // own loop, not from this timer, which does not tick in a loop run from
  // its own tick; the loop is woken until it has ended. before acts on the
  // panel just before the press.
  bool RunAndPress(CFileDialog& dialog, bool ok, std::string& path, SShown* shown = nullptr,
                   const std::string& folder = "", const std::string& name = "",
                   const std::function<void(NSSavePanel*)>& before = {})
  {
    bool pressed = false;
    bool alerted = false;
    NSArray* modes = [NSArray arrayWithObject:NSModalPanelRunLoopMode];
    CModeTimer timer(NSModalPanelRunLoopMode, [&] {
      NSSavePanel* panel = (NSSavePanel*)[NSApp modalWindow];
      const bool isPanel = [panel isKindOfClass:[NSSavePanel class]];
      if (pressed)
      {
        if (panel != nil && !isPanel && !alerted && [panel isVisible])
        {
          ++m_alerts;
          alerted = true;
          m_alertTexts.clear();
          m_alertButtons.clear();
          CollectAlert([panel contentView], m_alertTexts, m_alertButtons);
          if (!Click([panel contentView], [NSString stringWithUTF8String:m_answer.c_str()]))
          {
            ADD_FAILURE() << "the alert has no button \"" << m_answer << "\"";
            [NSApp stopModalWithCode:NSAlertErrorReturn];
          }
        }
        else if (alerted && isPanel && [panel isVisible])
        {
          alerted = false;
          m_afterAlert = SShown{ToString([panel directory]), ToString([panel nameFieldStringValue]),
                                ToString([panel title])};
          [panel performSelector:@selector(cancel:) withObject:nil afterDelay:0 inModes:modes];
        }
        Testing::WakeEventLoop();
        return;
      }
      if (!isPanel || ![panel isVisible])
        return;
      pressed = true;
      if (shown != nullptr)
        *shown = SShown{ToString([panel directory]), ToString([panel nameFieldStringValue]), ToString([panel title])};
      if (!folder.empty())
        [panel setDirectory:[NSString stringWithUTF8String:folder.c_str()]];
      if (!name.empty())
        [panel setNameFieldStringValue:[NSString stringWithUTF8String:name.c_str()]];
      if (before)
        before(panel);
      [panel performSelector:ok ? @selector(ok:) : @selector(cancel:) withObject:nil afterDelay:0 inModes:modes];
      Testing::WakeEventLoop();
    });
    char* out = nullptr;
    const bool result = dialog.Run(nullptr, &out);
    path = out == nullptr ? "<null>" : out;
    delete[] out;
    return result;
  }

  Platform::Cocoa::Testing::CXDisplayLock m_display;
  std::string m_folder;
  int m_alerts = 0;
  std::vector<std::string> m_alertTexts;
  std::vector<std::string> m_alertButtons;
  std::string m_answer = "Cancel";
  SShown m_afterAlert;
};

TEST_F(FileDialogsTest, SavedPathsGetTheDefaultExtensionOnlyWithoutAnyDot)
{
  struct SCase
  {
    const char* folder;
    const char* name;
    const char* extension;
    const char* expected;
  };
  const SCase cases[] = {
    {"Presets", "My Sound", "preset", "Presets/My Sound.preset"},
    {"Presets", "Other Sound.preset", "preset", "Presets/Other Sound.preset"},
    // Only the file name's dots count, not a folder's.
    {"Release 1.2", "My Sound", "preset", "Release 1.2/My Sound.preset"},
    {"Release 1.2", "my.txt", "preset", "Release 1.2/my.txt"},
    {"Presets", "Plain", "", "Presets/Plain"},
    {"Presets", "Plain Null", nullptr, "Presets/Plain Null"},
    {"Presets", "Notes.anything", "preset", "Presets/Notes.anything"},
    {"Presets", "my.file", "preset", "Presets/my.file"},
  };
  // The file type lists files; it changes no name typed, nor asks about
  // one. One dialog for every case: it runs again and again from its
  // settings.
  for (const bool typed : {false, true})
  {
    SCOPED_TRACE(typed ? "with the file type preset" : "without file types");
    CFileSaveDialog dialog;
    if (typed)
      dialog.AddFileType("Presets Files (*.preset)", "preset");
    for (const SCase& c : cases)
    {
      SCOPED_TRACE(c.name);
      dialog.SetDefaultExtension(c.extension);
      std::string path;
      m_alerts = 0;
      EXPECT_TRUE(RunAndPress(dialog, true, path, nullptr, Folder(c.folder), c.name));
      EXPECT_EQ(path, m_folder + "/" + c.expected);
      EXPECT_EQ(m_alerts, 0);
    }
  }
}

// A save over a file asks first, about the file the save writes: the name
// with the default extension. Cancel leaves the panel as it was (its folder
// and the name as typed) and hands back nothing; Replace hands back the
// path. A file that only the name as typed names is replaced by nothing,
// and nothing asks about it. A folder where the file would go is refused,
// never offered to replace (the save then failed), the panel left as it
// was.
TEST_F(FileDialogsTest, ASaveOverAFileAsksAboutTheFileItWrites)
{
  const std::string folder = Folder("Presets");
  File("Presets/mine.preset");
  File("Presets/plain");
  Folder("Presets/gdir.preset");
  struct SCase
  {
    const char* name;
    const char* answer;
    // The file asked about; nullptr for no question.
    const char* asked;
    const char* expected;
    // The file asked about is a folder, refused.
    bool folder = false;
  };
  const SCase cases[] = {
    {"mine", "Cancel", "mine.preset", "<null>"},
    {"mine", "Replace", "mine.preset", "Presets/mine.preset"},
    {"mine.preset", "Cancel", "mine.preset", "<null>"},
    {"mine.preset", "Replace", "mine.preset", "Presets/mine.preset"},
    {"plain", "Cancel", nullptr, "Presets/plain.preset"},
    {"new", "Cancel", nullptr, "Presets/new.preset"},
    {"gdir", "OK", "gdir.preset", "<null>", true},
    {"gdir.preset", "OK", "gdir.preset", "<null>", true},
  };
  CFileSaveDialog dialog;
  dialog.AddFileType("Presets Files (*.preset)", "preset");
  dialog.SetDefaultExtension("preset");
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.name) + ", " + c.answer);
    m_alerts = 0;
    m_alertTexts.clear();
    m_alertButtons.clear();
    m_afterAlert = SShown{};
    m_answer = c.answer;
    std::string path;
    EXPECT_EQ(RunAndPress(dialog, true, path, nullptr, folder, c.name), std::string(c.expected) != "<null>");
    EXPECT_EQ(path, c.expected == std::string("<null>") ? c.expected : m_folder + "/" + c.expected);
    if (c.asked == nullptr)
    {
      EXPECT_EQ(m_alerts, 0);
      continue;
    }
    EXPECT_EQ(m_alerts, 1);
    ASSERT_GE(m_alertTexts.size(), 2u);
    std::vector<std::string> buttons = m_alertButtons;
    std::sort(buttons.begin(), buttons.end());
    if (c.folder)
    {
      EXPECT_EQ(m_alertTexts[0], "\"" + std::string(c.asked) + "\" is a folder.");
      EXPECT_EQ(m_alertTexts[1], "A folder of that name is in \"" + folder + "\": choose another name.");
      EXPECT_EQ(buttons, (std::vector<std::string>{"OK \\r"}));
    }
    else
    {
      EXPECT_EQ(m_alertTexts[0], "\"" + std::string(c.asked) + "\" already exists. Do you want to replace it?");
      // Replace left of Cancel, which Return and Escape press.
      EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel \\r", "Replace"}));
    }
    if (c.expected == std::string("<null>"))
    {
      EXPECT_EQ(m_afterAlert.directory, folder);
      EXPECT_EQ(m_afterAlert.name, c.name);
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/gdir.preset"));
}

// The save panel lists the folders and the files of its types only.
TEST_F(FileDialogsTest, TheSavePanelListsFoldersAndFilesOfItsTypes)
{
  File("List/kept.preset");
  File("List/other.txt");
  Folder("List/Sub");
  CFileSaveDialog dialog;
  dialog.AddFileType("Presets Files (*.preset)", "preset");
  dialog.SetFilePath((m_folder + "/List/new.preset").c_str());
  std::vector<std::string> listed;
  bool looked = false;
  CModeTimer look(NSModalPanelRunLoopMode, [&] {
    NSSavePanel* panel = (NSSavePanel*)[NSApp modalWindow];
    if (looked || ![panel isKindOfClass:[NSSavePanel class]] || ![panel isVisible])
      return;
    looked = true;
    id delegate = [panel delegate];
    EXPECT_TRUE([delegate respondsToSelector:@selector(panel:shouldShowFilename:)]);
    for (const char* name : {"kept.preset", "other.txt", "Sub"})
    {
      if (![delegate respondsToSelector:@selector(panel:shouldShowFilename:)])
        break;
      NSString* path = [NSString stringWithUTF8String:(m_folder + "/List/" + name).c_str()];
      if ([delegate panel:panel shouldShowFilename:path])
        listed.push_back(name);
    }
    [panel cancel:nil];
    Testing::WakeEventLoop();
  });
  EXPECT_FALSE(dialog.Run(nullptr, nullptr));
  EXPECT_EQ(listed, (std::vector<std::string>{"kept.preset", "Sub"}));
}

// Another program's folder beside the chosen one goes while the panel is
// open; the browser then scrolls (it asks the filter about every listed
// entry again). The save still goes to the chosen folder, not its parent.
TEST_F(FileDialogsTest, AFolderGoneBesideTheChosenOneLeavesTheSaveThere)
{
  const std::string chosen = Folder("List/Chosen");
  const std::string gone = Folder("List/Gone");
  CFileSaveDialog dialog;
  dialog.AddFileType("Presets Files (*.preset)", "preset");
  dialog.SetFilePath((chosen + "/new.preset").c_str());
  std::string path;
  EXPECT_TRUE(RunAndPress(dialog, true, path, nullptr, "", "", [&](NSSavePanel* panel) {
    std::filesystem::remove(gone);
    [panel validateVisibleColumns];
  }));
  EXPECT_EQ(path, chosen + "/new.preset");
  EXPECT_EQ(m_alerts, 0);
}

TEST_F(FileDialogsTest, TheInitialFileIsNormalisedAndSplitIntoFolderAndName)
{
  const std::string file = File("a/b/c.xml");
  const std::string messy = m_folder + "//a//b\\c.xml";
  std::string path;
  SShown shown;

  CFileSaveDialog save;
  save.SetFilePath(messy.c_str());
  EXPECT_FALSE(RunAndPress(save, false, path, &shown));
  EXPECT_EQ(path, "<null>");
  EXPECT_EQ(shown.directory, m_folder + "/a/b");
  EXPECT_EQ(shown.name, "c.xml");

  CFileOpenDialog open;
  open.SetFilePath(messy.c_str());
  EXPECT_TRUE(RunAndPress(open, true, path, &shown));
  EXPECT_EQ(shown.directory, m_folder + "/a/b");
  EXPECT_EQ(path, file);
  // The same settings again: the same file, then Cancel changes nothing.
  EXPECT_TRUE(RunAndPress(open, true, path));
  EXPECT_EQ(path, file);
  EXPECT_FALSE(RunAndPress(open, false, path));
  EXPECT_EQ(path, "<null>");

  // No "/": no folder (the panel stays where Cocoa puts it), the whole text
  // is the name.
  save.SetFilePath("default.xml");
  EXPECT_FALSE(RunAndPress(save, false, path, &shown));
  EXPECT_EQ(shown.name, "default.xml");
}

TEST_F(FileDialogsTest, OpenAcceptsAnyFileWithoutFileTypes)
{
  const std::string any = File("data.unknown");
  const std::string preset = File("sound.preset");
  std::string path;

  CFileOpenDialog open;
  open.SetFilePath(any.c_str());
  // A file type without extension is ignored: still no types.
  open.AddFileType("Broken", nullptr);
  EXPECT_TRUE(RunAndPress(open, true, path));
  EXPECT_EQ(path, any);

  open.AddFileType("Presets Files (*.preset)", "preset");
  open.SetFilePath(preset.c_str());
  EXPECT_TRUE(RunAndPress(open, true, path));
  EXPECT_EQ(path, preset);
}

TEST_F(FileDialogsTest, TitlesAreShownAndANullTitleIsEmpty)
{
  std::string path;
  SShown shown;
  CFileSaveDialog save;
  save.SetTitle("Save Pr\xc3\xa9set");
  EXPECT_FALSE(RunAndPress(save, false, path, &shown));
  EXPECT_EQ(shown.title, "Save Pr\xc3\xa9set");
  save.SetTitle(nullptr);
  EXPECT_FALSE(RunAndPress(save, false, path, &shown));
  EXPECT_EQ(shown.title, "");

  CFileOpenDialog open;
  open.SetTitle("Load Skin");
  EXPECT_FALSE(RunAndPress(open, false, path, &shown));
  EXPECT_EQ(shown.title, "Load Skin");
}

} // namespace
} // namespace Tessel::GUI::Dialogs
