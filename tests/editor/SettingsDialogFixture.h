#pragma once

// Objective-C++ only: the editor's settings dialogs as the user meets them.
// The editor of an instance is open in the fixture's window; a dialog is
// answered from a timer of the modal panel mode, which runs the user's steps
// in its controls one after the other and then ends the run with "Ok",
// "Cancel", the close button or Escape. A skin chooser that the editor opens after
// the dialog (the fallback chain) is cancelled.
//
// Typical test:
//   CAudioPluginSkinGUI& editor = OpenEditor();
//   Run([&] { editor.EditPresetSettings(); }, {ClickBox(kMIDIInputPage, 0)}, EEnd::kOk);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/Plugin/CGUIConnections.h"
#include "editor/Dialogs/CSettingsPane.h"
#include "gui/cocoa/CButton.h"
#include "gui/cocoa/CTextEditBoxBase.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/editor/EditorFakes.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/SettingsPaneFixture.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/CSeenWindows.h"
#include "tests/support/CFunctionCommand.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin::Testing {

using Tessel::Testing::PostClick;

// The dialog's tabs, in order (the global dialog of a plug-in without outputs
// has the first two only).
enum : NSInteger
{
  kSkinPage,
  kMIDIInputPage,
  kMIDIOutputPage,
  kAutomationPage
};

// How a dialog run ends: "Ok", "Cancel", the close button or Escape.
enum class EEnd
{
  kOk,
  kCancel,
  kClose,
  kEscape
};

// The text fields of a MIDI page: the "All Parameters" channel, then each
// row's channel and controller.
inline std::size_t ControllerField(std::size_t row)
{
  return 2 + 2 * row;
}

// The check boxes of a preset's MIDI page: its use-global switch, the "All
// Parameters" box, then each row's enable and Learn.
inline std::size_t EnableBox(std::size_t row)
{
  return 2 + 2 * row;
}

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

// Selects the page and answers its controls of a kind, in the order the
// page made them; empty while the page is not there.
template <typename T>
std::vector<T*> PageControls(NSWindow* dialog, NSInteger page)
{
  NSArray* views = [[dialog contentView] subviews];
  for (NSUInteger i = 0; i < [views count]; ++i)
  {
    NSView* view = [views objectAtIndex:i];
    if (![view isKindOfClass:[NSTabView class]] || page >= [(NSTabView*)view numberOfTabViewItems])
      continue;
    [(NSTabView*)view selectTabViewItemAtIndex:page];
    auto* pane = dynamic_cast<CSettingsPane*>(
      GUI::OSXGUIUtils::WidgetFromView([[(NSTabView*)view tabViewItemAtIndex:page] view]));
    if (pane != nullptr)
      return WidgetsIn<T>([reinterpret_cast<NSScrollView*>(pane->GetNativeView()) documentView]);
  }
  return {};
}

class CEditSettingsTest : public CEditorTest
{
protected:
  // One thing the user does in the dialog: run on every tick of its loop
  // until it answers true.
  using Step = std::function<bool(NSWindow* dialog)>;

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

  // Runs open, which runs a dialog, answering it from inside its loop: the
  // steps in turn, then the end.
  void Run(const std::function<void()>& open, std::vector<Step> steps, EEnd end)
  {
    std::size_t next = 0;
    bool answered = false;
    int ticks = 0;
    GUI::Testing::CSeenWindows choosers;
    const GUI::Testing::CModeTimer timer(NSModalPanelRunLoopMode, [&] {
      NSWindow* modal = [NSApp modalWindow];
      if (modal == nil)
        return;
      if (answered)
      {
        if ([modal isKindOfClass:[NSOpenPanel class]] && [modal isVisible] && choosers.Add(modal))
        {
          ++m_chooserRuns;
          [(NSOpenPanel*)modal cancel:nil];
          GUI::Testing::WakeEventLoop();
        }
        return;
      }
      // Never a hung test: a step that does not finish closes the dialog.
      if (++ticks == kMaxTicks)
      {
        ADD_FAILURE() << "step " << next << " did not finish";
        [modal performClose:nil];
        answered = true;
        return;
      }
      if (next < steps.size())
      {
        if (steps[next](modal))
          ++next;
        return;
      }
      End(modal, end);
      answered = true;
    });
    open();
    EXPECT_TRUE(answered && next == steps.size()) << "the dialog ran and was answered";
  }

  // Clicks the page's check box of that index (a preset dialog's page has
  // its use-global switch first) and waits until it changed.
  static Step ClickBox(NSInteger page, std::size_t index)
  {
    auto box = std::make_shared<NSButton*>(nil);
    auto before = std::make_shared<NSInteger>(0);
    return [=](NSWindow* dialog) {
      if (*box != nil)
        return [*box state] != *before;
      const auto boxes = PageControls<DataModel::GUIWidgets::CGUISysParamCheckBox>(dialog, page);
      if (boxes.size() <= index)
        return false;
      *box = reinterpret_cast<NSButton*>(boxes[index]->GetNativeView());
      *before = [*box state];
      PostClick(*box);
      return false;
    };
  }

  // Types the text over everything in the page's text field of that index
  // and leaves the edit open: the next step or the end of the run ends it,
  // as the user's next click does.
  static Step TypeInto(NSInteger page, std::size_t index, std::string text)
  {
    return [=](NSWindow* dialog) {
      const auto fields = PageControls<GUI::Widgets::CTextEditBoxBase>(dialog, page);
      if (fields.size() <= index)
        return false;
      fields[index]->SelectAll();
      for (char c : text)
      {
        NSString* key = [NSString stringWithFormat:@"%c", c];
        [dialog sendEvent:KeyEvent(dialog, NSKeyDown, key, key)];
        [dialog sendEvent:KeyEvent(dialog, NSKeyUp, key, key)];
      }
      return true;
    };
  }

  // Runs the action in the dialog's loop.
  static Step Do(std::function<void()> action)
  {
    return [=](NSWindow*) {
      action();
      return true;
    };
  }

  bool SettingsFileExists() const { return std::filesystem::exists(SettingsFile()); }

  static void End(NSWindow* dialog, EEnd end)
  {
    if (end == EEnd::kClose)
    {
      [dialog performClose:nil];
      return;
    }
    if (end == EEnd::kEscape)
    {
      for (NSEventType type : {NSKeyDown, NSKeyUp})
        [NSApp postEvent:KeyEvent(dialog, type, @"\e", @"\e") atStart:NO];
      return;
    }
    std::vector<GUI::Widgets::CButton*> buttons = WidgetsIn<GUI::Widgets::CButton>([dialog contentView]);
    ASSERT_EQ(buttons.size(), 2u);
    PostClick(reinterpret_cast<NSView*>(buttons[end == EEnd::kOk ? 0 : 1]->GetNativeView()));
  }

  static constexpr int kMaxTicks = 200;

  CFakeHistory m_history;
  CGUIConnections m_block;
  int m_stateChanges = 0;
  Tessel::Testing::CFunctionCommand m_countState{[this] { ++m_stateChanges; }};
  // Skin choosers cancelled after the dialog.
  int m_chooserRuns = 0;
};

} // namespace Tessel::Audio::Plugin::Testing
