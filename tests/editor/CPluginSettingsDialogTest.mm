#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "datamodel/CBool.h"
#include "datamodel/CCaptureText.h"
#include "editor/Dialogs/CMIDICCSettingsPane.h"
#include "editor/Dialogs/CPluginSettingsDialog.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "gui/cocoa/CDropDownListWidgetBase.h"
#include "gui/GUI/NativeCursors.h"
#include "platform/cocoa/KeyRepeats.h"
#include "tests/editor/CCountedMessage.h"
#include "tests/editor/SettingsPaneFixture.h"
#include "tests/editor/TParamList.h"
#include "tests/gui/GUI/CFakeEvent.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/XKeyEvent.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using DataModel::CBool;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using GUI::LightWidgets::CTextLightWidget;
using GUI::Widgets::CButton;
using MIDISettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
using AutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

using CCountedMessage = Testing::CCountedMessage;
using Tessel::Testing::PostClick;

// The settings' counts of a dialog: the phaser's inputs and none of its
// outputs, or a fake filter's.
struct SCounts
{
  int inputs;
  int outputs;
};

class CPluginSettingsDialogTest : public Tessel::Testing::CSettingsPaneTest
{
protected:
  // The phaser: its Bypass and nine inputs, no outputs.
  void Make(SCounts counts = {-1, 0})
  {
    if (counts.inputs < 0)
      m_inputs.AddPhaserInputs();
    for (int i = 0; i < counts.inputs; ++i)
      m_inputs.Add(("In " + std::to_string(i)).c_str());
    for (int i = 0; i < counts.outputs; ++i)
      m_outputs.Add(("Out " + std::to_string(i)).c_str());
    m_inputSettings.GetVector().SetSize(m_inputs.GetCount(), false);
    m_outputSettings.GetVector().SetSize(m_outputs.GetCount(), false);
    m_automationSettings.GetVector().SetSize(m_outputs.GetCount(), false);
  }

  // The current preset's dialog with the four flags, or the global one.
  std::unique_ptr<CPluginSettingsDialog> NewDialog(bool preset)
  {
    return std::make_unique<CPluginSettingsDialog>(
      m_message, m_skinPath, m_inputs, m_inputSettings, m_outputs, m_outputSettings, m_automationSettings,
      preset ? &m_useGlobalSkin : nullptr, preset ? &m_useGlobalInput : nullptr,
      preset ? &m_useGlobalOutput : nullptr, preset ? &m_useGlobalAutomation : nullptr);
  }

  // As the editor opens it: hidden, created, titled, centred, shown.
  static void Open(CPluginSettingsDialog& dialog)
  {
    dialog.SetVisible(false);
    ASSERT_TRUE(dialog.CreateInParentWindow(nullptr));
    dialog.SetTitle("Current Preset Settings");
    dialog.Center();
    dialog.SetVisible(true);
  }

  static NSWindow* Native(CPluginSettingsDialog& dialog)
  {
    return reinterpret_cast<NSWindow*>(dialog.GetNativeWindowHandle());
  }

  static NSTabView* Tabs(CPluginSettingsDialog& dialog)
  {
    NSArray* views = [[Native(dialog) contentView] subviews];
    for (NSUInteger i = 0; i < [views count]; ++i)
      if ([[views objectAtIndex:i] isKindOfClass:[NSTabView class]])
        return [views objectAtIndex:i];
    return nil;
  }

  static std::vector<std::string> Titles(NSTabView* tabs)
  {
    std::vector<std::string> titles;
    for (NSInteger i = 0; i < [tabs numberOfTabViewItems]; ++i)
      titles.push_back([[[tabs tabViewItemAtIndex:i] label] UTF8String]);
    return titles;
  }

  static CSettingsPane* Page(NSTabView* tabs, NSInteger index)
  {
    return dynamic_cast<CSettingsPane*>(GUI::OSXGUIUtils::WidgetFromView([[tabs tabViewItemAtIndex:index] view]));
  }

  // "Ok" and "Cancel", in the order they were made.
  static std::vector<CButton*> Buttons(CPluginSettingsDialog& dialog)
  {
    std::vector<CButton*> buttons;
    NSArray* views = [[Native(dialog) contentView] subviews];
    for (NSUInteger i = 0; i < [views count]; ++i)
      if (auto* button = dynamic_cast<CButton*>(GUI::OSXGUIUtils::WidgetFromView([views objectAtIndex:i])))
        buttons.push_back(button);
    return buttons;
  }

  // A generous deadline in ticks of a test's timer (a twentieth of a
  // second): a dialog that does not close fails the test instead of
  // hanging it.
  static constexpr int kMaxTicks = 200;

  CCountedMessage m_message;
  DataModel::CCaptureText m_skinPath{"/skins/plain.xml"};
  Tessel::Testing::CInputParamList m_inputs;
  Tessel::Testing::CParamList m_outputs;
  MIDISettings m_inputSettings;
  MIDISettings m_outputSettings;
  AutomationSettings m_automationSettings;
  CBool m_useGlobalSkin{false};
  CBool m_useGlobalInput{true};
  CBool m_useGlobalOutput{true};
  CBool m_useGlobalAutomation{true};
};

TEST_F(CPluginSettingsDialogTest, TabsFollowTheSettingsCountsAndThePagesFillTheTabView)
{
  struct SCase
  {
    const char* name;
    SCounts counts;
    std::vector<std::string> titles;
  };
  const SCase cases[] = {
    {"the phaser", {-1, 0}, {"Skin", "MIDI Input"}},
    {"no settings", {0, 0}, {"Skin"}},
    {"a filter with outputs", {2, 3}, {"Skin", "MIDI Input", "MIDI Output", "Automation Output"}},
    {"outputs only", {0, 2}, {"Skin", "MIDI Output", "Automation Output"}},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_inputs.Clear();
    m_outputs.Clear();
    Make(c.counts);
    std::unique_ptr<CPluginSettingsDialog> dialog = NewDialog(true);
    Open(*dialog);
    NSTabView* tabs = Tabs(*dialog);
    ASSERT_NE(tabs, nil);
    EXPECT_EQ(Titles(tabs), c.titles);
    EXPECT_EQ([tabs indexOfTabViewItem:[tabs selectedTabViewItem]], 0);
    for (NSInteger i = 0; i < [tabs numberOfTabViewItems]; ++i)
    {
      SCOPED_TRACE(c.titles[static_cast<std::size_t>(i)]);
      CSettingsPane* page = Page(tabs, i);
      ASSERT_NE(page, nullptr);
      // Made 665 x 510; the tab view fits the page it shows to its content
      // area, of a size the platform decides.
      const NSRect area = [tabs contentRect];
      EXPECT_EQ(page->GetSize(), i == 0 ? C2DSize(int(NSWidth(area)), int(NSHeight(area))) : C2DSize(665, 510));
    }
    // The output pages are the output variant and show the outputs.
    if (c.titles.size() == 4)
    {
      auto* output = dynamic_cast<CMIDICCSettingsPane*>(Page(tabs, 2));
      ASSERT_NE(output, nullptr);
      EXPECT_TRUE(output->IsOutput());
      EXPECT_FALSE(dynamic_cast<CMIDICCSettingsPane&>(*Page(tabs, 1)).IsOutput());
      EXPECT_EQ(Controls<CGUISysParamCheckBox>(*Page(tabs, 3)).size(), 2u + 3u) << "switch, all and three rows";
    }
    dialog->Close();
  }
}

// Escape as the X server gives it: a key code, stamped at the time.
NSEvent* Escape(NSWindow* window, NSEventType type, NSTimeInterval time)
{
  return Platform::Cocoa::Testing::XKeyEvent(window, type, Platform::Cocoa::Testing::kXEscapeCode, @"\e", time);
}

// Every way out but Ok cancels, Escape whatever control has the focus (a
// list's button once took it, to close a list never open there). A held
// Escape acts at its press alone: when that press went to a list, its
// repeats reaching the dialog close nothing (a click after them lands) and
// the next press does.
TEST_F(CPluginSettingsDialogTest, RunModalAnswersTrueOnlyForOkAndThePagesHaveEditedTheCopies)
{
  // Application-modal loops: the display in turn with the other tests.
  const Platform::Cocoa::Testing::CXDisplayLock display;
  struct SCase
  {
    const char* name;
    std::function<void(CPluginSettingsDialog&)> end;
    bool confirmed;
    // Whether the MIDI page's "Use global setting" ends checked.
    bool useGlobalInput = false;
  };
  const SCase cases[] = {
    {"Ok", [](CPluginSettingsDialog& dialog) { PostClick(ViewOf(*Buttons(dialog).at(0))); }, true},
    {"Cancel", [](CPluginSettingsDialog& dialog) { PostClick(ViewOf(*Buttons(dialog).at(1))); }, false},
    {"the close button", [](CPluginSettingsDialog& dialog) { [Native(dialog) performClose:nil]; }, false},
    {"Escape",
     [](CPluginSettingsDialog& dialog) {
       NSWindow* window = Native(dialog);
       for (NSEventType type : {NSKeyDown, NSKeyUp})
         [NSApp postEvent:KeyEvent(window, type, @"\e", @"\e") atStart:NO];
     },
     false},
    {"Escape on a Response list's button",
     [](CPluginSettingsDialog& dialog) {
       NSTabView* tabs = Tabs(dialog);
       [tabs selectTabViewItemAtIndex:1];
       const auto lists = Controls<GUI::Widgets::CDropDownListWidgetBase>(*Page(tabs, 1));
       NSWindow* window = Native(dialog);
       EXPECT_TRUE(!lists.empty() && [window makeFirstResponder:ViewOf(*lists.front())]);
       for (NSEventType type : {NSKeyDown, NSKeyUp})
         [NSApp postEvent:KeyEvent(window, type, @"\e", @"\e") atStart:NO];
     },
     false},
    {"Escape held, its press taken by a list, then a click and Escape",
     [](CPluginSettingsDialog& dialog) {
       NSTabView* tabs = Tabs(dialog);
       [tabs selectTabViewItemAtIndex:1];
       NSWindow* window = Native(dialog);
       const NSTimeInterval pressed = [NSDate timeIntervalSinceReferenceDate];
       Platform::Cocoa::NoteKey(Escape(window, NSKeyDown, pressed));
       [NSApp postEvent:Escape(window, NSKeyDown, pressed + 0.5) atStart:NO];
       PostClick(ViewOf(*Controls<CGUISysParamCheckBox>(*Page(tabs, 1)).at(0)));
       [NSApp postEvent:Escape(window, NSKeyUp, pressed + 0.6) atStart:NO];
       [NSApp postEvent:Escape(window, NSKeyDown, pressed + 0.7) atStart:NO];
     },
     false, true},
  };
  Make({2, 2});
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_useGlobalSkin.SetValue(false);
    // The MIDI page's rows enabled.
    m_useGlobalInput.SetValue(false);
    std::unique_ptr<CPluginSettingsDialog> dialog = NewDialog(true);
    Open(*dialog);
    NSTabView* tabs = Tabs(*dialog);
    ASSERT_NE(tabs, nil);
    // The skin page's "Use global skin" box, the first control made.
    std::vector<CGUISysParamCheckBox*> skinBoxes = Controls<CGUISysParamCheckBox>(*Page(tabs, 0));
    ASSERT_FALSE(skinBoxes.empty());
    CGUISysParamCheckBox* useGlobalSkin = skinBoxes.front();
    EXPECT_GT(m_message.event.GetListenerCount(), 0) << "the MIDI pages learn from the last message";

    // In the loop: click the box, then, once it has reached the flag, end;
    // a dialog still open long after is closed.
    int step = 0;
    int ticks = 0;
    const GUI::Testing::CModeTimer timer(NSModalPanelRunLoopMode, [&] {
      if ([NSApp modalWindow] != Native(*dialog))
        return;
      if (step == 0)
        PostClick(ViewOf(*useGlobalSkin));
      else if (step == 1 && m_useGlobalSkin.GetValue())
        c.end(*dialog);
      else
      {
        if (step == 2 && ++ticks == kMaxTicks)
        {
          ADD_FAILURE() << "the dialog stayed open";
          [Native(*dialog) performClose:nil];
        }
        return;
      }
      ++step;
    });
    EXPECT_EQ(dialog->RunModal(), c.confirmed);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(m_useGlobalSkin.GetValue()) << "the page edited the copy whatever the answer";
    EXPECT_EQ(m_useGlobalInput.GetValue(), c.useGlobalInput);
    EXPECT_FALSE(dialog->HasNativeWindow());
    // The pages let go of everything when the window went.
    EXPECT_EQ(m_message.event.GetListenerCount(), 0);
    dialog.reset();
  }
}

TEST_F(CPluginSettingsDialogTest, TheGlobalDialogHasNoUseGlobalRowAndEveryControlIsEnabled)
{
  Make({3, 2});
  for (bool preset : {false, true})
  {
    SCOPED_TRACE(preset ? "current preset" : "global");
    std::unique_ptr<CPluginSettingsDialog> dialog = NewDialog(preset);
    Open(*dialog);
    NSTabView* tabs = Tabs(*dialog);
    ASSERT_EQ([tabs numberOfTabViewItems], 4);
    for (NSInteger i = 0; i < 4; ++i)
    {
      SCOPED_TRACE([[[tabs tabViewItemAtIndex:i] label] UTF8String]);
      CSettingsPane& page = *Page(tabs, i);
      bool switchRow = false;
      for (CTextLightWidget* label : Labels<CTextLightWidget>(page))
        switchRow = switchRow || std::string(label->GetText().GetValue()).rfind("Use global", 0) == 0;
      EXPECT_EQ(switchRow, preset);
      // With the flags set (all but the skin's) the pages' controls start
      // disabled; without flags none ever is.
      int disabled = 0;
      for (GUI::CWidget* control : Controls<GUI::CWidget>(page))
        disabled += control->IsEnabled() ? 0 : 1;
      if (preset && i > 0)
        EXPECT_GT(disabled, 0);
      else
        EXPECT_EQ(disabled, 0);
    }
    dialog->Close();
  }
}

TEST_F(CPluginSettingsDialogTest, TheTabViewFillsTheTopAndTheButtonsSitAtTheRightBelowIt)
{
  Make();
  // Whatever cursor shows before the dialog opens shows again afterwards.
  GUI::NativeCursorHandle iBeam = GUI::NativeCursors::CreateRetainedSystemCursor(12);
  GUI::NativeCursors::SetCurrentCursor(iBeam);
  std::unique_ptr<CPluginSettingsDialog> dialog = NewDialog(true);
  Open(*dialog);
  EXPECT_EQ(GUI::NativeCursors::GetCurrentCursor(), iBeam);

  NSTabView* tabs = Tabs(*dialog);
  auto* tabView = dynamic_cast<GUI::CWidget*>(GUI::OSXGUIUtils::WidgetFromView(tabs));
  ASSERT_NE(tabView, nullptr);
  EXPECT_EQ(tabView->GetSize(), C2DSize(680, 540));
  EXPECT_EQ(tabView->GetPosition(), C2DPoint(4, 4));

  const std::vector<CButton*> buttons = Buttons(*dialog);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(std::string([[reinterpret_cast<NSButton*>(ViewOf(*buttons[0])) title] UTF8String]), "Ok");
  EXPECT_EQ(std::string([[reinterpret_cast<NSButton*>(ViewOf(*buttons[1])) title] UTF8String]), "Cancel");
  // Under the tab view 4 apart, in a row with margins of 2, 5 apart, its
  // right end at the tab view's.
  for (CButton* button : buttons)
  {
    EXPECT_EQ(button->GetSize(), C2DSize(80, 25));
    EXPECT_EQ(button->GetPosition().y, 4 + 540 + 4 + 2);
  }
  EXPECT_EQ(buttons[1]->GetPosition().x, buttons[0]->GetPosition().x + 80 + 5);
  EXPECT_EQ(buttons[1]->GetPosition().x + 80 + 2, 4 + 680);
  // The window's content holds the layout with its margins.
  EXPECT_EQ(dialog->GetClientSize(), C2DSize(4 + 680 + 4, 4 + 540 + 4 + 2 + 25 + 2 + 4));
  dialog->Close();
  GUI::NativeCursors::Release(iBeam);
}

TEST_F(CPluginSettingsDialogTest, WithoutAContentWidgetOpeningBuildsNothingAndRestoresTheCursor)
{
  Make();
  GUI::NativeCursorHandle hand = GUI::NativeCursors::CreateRetainedSystemCursor(1);
  GUI::NativeCursors::SetCurrentCursor(hand);
  std::unique_ptr<CPluginSettingsDialog> dialog = NewDialog(true);
  // Not created: the window has no content widget yet.
  Tessel::Testing::CFakeEvent event;
  EXPECT_FALSE(dialog->OnOpen(event));
  EXPECT_EQ(GUI::NativeCursors::GetCurrentCursor(), hand);
  EXPECT_EQ(m_message.event.GetListenerCount(), 0);
  // Opened for real afterwards, it builds its content once.
  Open(*dialog);
  EXPECT_EQ(Titles(Tabs(*dialog)), (std::vector<std::string>{"Skin", "MIDI Input"}));
  EXPECT_EQ(Buttons(*dialog).size(), 2u);
  dialog->Close();
  GUI::NativeCursors::Release(hand);
}

} // namespace
} // namespace Tessel::Audio::Plugin
