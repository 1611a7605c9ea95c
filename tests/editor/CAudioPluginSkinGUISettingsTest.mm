#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "audio/Plugin/CGUIConnections.h"
#include "audio/Plugin/IMIDIController.h"
#include "datamodel/IBool.h"
#include "editor/Dialogs/CSettingsPane.h"
#include "gui/cocoa/CButton.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/CFunctionCommand.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

using DataModel::GUIWidgets::CGUISysParamCheckBox;
using GUI::Widgets::CButton;

template <typename T>
std::vector<T*> WidgetsIn(NSView* parent)
{
  std::vector<T*> found;
  NSArray* views = [parent subviews];
  for (NSUInteger i = 0; i < [views count]; ++i)
    if (T* widget = dynamic_cast<T*>(GUI::OSXGUIUtils::WidgetFromView([views objectAtIndex:i])))
      found.push_back(widget);
  return found;
}

// The page's first check box, its "Use global ..." switch, the page shown.
NSButton* UseGlobalBox(NSWindow* dialog, NSInteger page)
{
  NSArray* views = [[dialog contentView] subviews];
  for (NSUInteger i = 0; i < [views count]; ++i)
  {
    NSView* view = [views objectAtIndex:i];
    if (![view isKindOfClass:[NSTabView class]])
      continue;
    [(NSTabView*)view selectTabViewItemAtIndex:page];
    auto* pane = dynamic_cast<CSettingsPane*>(
      GUI::OSXGUIUtils::WidgetFromView([[(NSTabView*)view tabViewItemAtIndex:page] view]));
    if (pane == nullptr)
      return nil;
    std::vector<CGUISysParamCheckBox*> boxes =
      WidgetsIn<CGUISysParamCheckBox>([reinterpret_cast<NSScrollView*>(pane->GetNativeView()) documentView]);
    return boxes.empty() ? nil : reinterpret_cast<NSButton*>(boxes.front()->GetNativeView());
  }
  return nil;
}

void PostClick(NSView* view)
{
  const NSRect bounds = [view bounds];
  const NSPoint location = [view convertPoint:NSMakePoint(NSMidX(bounds), NSMidY(bounds)) toView:nil];
  for (NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
    [NSApp postEvent:[NSEvent mouseEventWithType:type
                                        location:location
                                   modifierFlags:0
                                       timestamp:[NSDate timeIntervalSinceReferenceDate]
                                    windowNumber:[[view window] windowNumber]
                                         context:nil
                                     eventNumber:0
                                      clickCount:1
                                        pressure:1]
             atStart:NO];
}

// How a dialog run ends: "Ok", "Cancel" or the close button.
enum class EEnd
{
  kOk,
  kCancel,
  kClose
};

void End(NSWindow* dialog, EEnd end)
{
  if (end == EEnd::kClose)
  {
    [dialog performClose:nil];
    return;
  }
  std::vector<CButton*> buttons = WidgetsIn<CButton>([dialog contentView]);
  ASSERT_EQ(buttons.size(), 2u);
  PostClick(reinterpret_cast<NSView*>(buttons[end == EEnd::kOk ? 0 : 1]->GetNativeView()));
}

class CEditSettingsTest : public CEditorTest
{
protected:
  // The editor of an instance, open over the global skin, its block with the
  // fake history.
  CAudioPluginSkinGUI& OpenEditor()
  {
    WriteSkin(ButtonSkin(), "default.xml");
    CAudioPluginSkinGUI& editor = MakeInstance();
    m_block = CGUIConnections(Internals().GetConnections());
    m_block.SetHistoryManager(&m_history);
    editor.Connect(&m_block);
    EXPECT_TRUE(editor.Open(HostView()));
    editor.GetStateChangedEvent().AddListener(&m_countState);
    return editor;
  }

  // Runs one of the editor's dialogs, answered from inside its loop: when a
  // page is given, its use-global switch is clicked first; then the run ends.
  void Run(const std::function<void()>& edit, NSInteger page, EEnd end)
  {
    int step = 0;
    NSButton* box = nil;
    NSInteger before = 0;
    int ticks = 0;
    const GUI::Testing::CModeTimer timer(NSModalPanelRunLoopMode, [&] {
      NSWindow* dialog = [NSApp modalWindow];
      if (dialog == nil)
        return;
      // Never a hung test: a switch that does not answer closes the dialog.
      if (++ticks == 100)
      {
        ADD_FAILURE() << "the switch did not change";
        [dialog performClose:nil];
        return;
      }
      if (step == 0 && page >= 0)
      {
        box = UseGlobalBox(dialog, page);
        if (box == nil)
          return;
        before = [box state];
        PostClick(box);
      }
      else if (step == 0 || (step == 1 && page >= 0 && [box state] != before))
      {
        End(dialog, end);
        step = 2;
        return;
      }
      else
        return;
      ++step;
    });
    edit();
    EXPECT_EQ(step, 2) << "the dialog ran and was answered";
  }

  std::string SettingsFile() { return Folder().GetRoot() + "/global.pref"; }
  bool SettingsFileExists()
  {
    struct stat info;
    return stat(SettingsFile().c_str(), &info) == 0;
  }

  CFakeHistory m_history;
  CGUIConnections m_block;
  int m_stateChanges = 0;
  Tessel::Testing::CFunctionCommand m_countState{[this] { ++m_stateChanges; }};
};

TEST_F(CEditSettingsTest, ThePresetDialogAppliesOnlyWhenConfirmedAsOneHistoryStep)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  IMIDIController& midi = *m_block.GetMIDIController();
  DataModel::IBool& useGlobalInput = *m_block.GetUseDefaultMIDIInput();
  const int globalNumber = midi.GetInputCCSettings().GetAt(1).GetNumber();
  struct SCase
  {
    const char* name;
    bool edit;
    EEnd end;
  };
  const SCase cases[] = {
    {"Ok unchanged", false, EEnd::kOk},
    {"use global input, then Ok", true, EEnd::kOk},
    {"use global input, then Cancel", true, EEnd::kCancel},
    {"use global input, then the close button", true, EEnd::kClose},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The preset's own mapping, apart from the global one.
    useGlobalInput.SetValue(false);
    midi.GetInputCCSettings().GetAt(1).SetNumber(globalNumber + 7);
    const std::string skin = editor.GetSkinFile();
    const int records = m_history.records;
    const int changes = m_stateChanges;

    Run([&] { editor.EditPresetSettings(); }, c.edit ? 1 : -1, c.end);
    const bool applied = c.end == EEnd::kOk;
    const bool global = applied && c.edit;
    EXPECT_EQ(useGlobalInput.GetValue(), global);
    EXPECT_EQ(midi.GetInputCCSettings().GetAt(1).GetNumber(), global ? globalNumber : globalNumber + 7);
    EXPECT_EQ(editor.GetSkinFile(), skin);
    EXPECT_EQ(m_history.records, records + (applied ? 1 : 0));
    EXPECT_EQ(m_stateChanges, changes + (applied ? 1 : 0));
  }
}

TEST_F(CEditSettingsTest, TheGlobalDialogSavesTheFileWhenConfirmedEvenUnchanged)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI& editor = OpenEditor();
  const std::string skin = editor.GetSkinFile();
  for (EEnd end : {EEnd::kCancel, EEnd::kClose, EEnd::kOk})
  {
    SCOPED_TRACE(int(end));
    std::remove(SettingsFile().c_str());
    const int records = m_history.records;
    const int changes = m_stateChanges;
    Run([&] { editor.EditGlobalSettings(); }, -1, end);
    EXPECT_EQ(SettingsFileExists(), end == EEnd::kOk);
    EXPECT_EQ(editor.GetSkinFile(), skin);
    EXPECT_EQ(m_history.records, records) << "the same skin: no step";
    EXPECT_EQ(m_stateChanges, changes) << "the global settings are no part of the state";
  }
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
