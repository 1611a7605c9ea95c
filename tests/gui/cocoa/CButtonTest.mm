#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/cocoa/CButton.h"
#include "gui/cocoa/CCheckBoxBase.h"
#include "tests/gui/cocoa/CCountedButton.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Testing::CNativeControlTest;
using Widgets::CButton;
using Widgets::CCheckBoxBase;

using CButtonTest = CNativeControlTest;
using Testing::CCountedButton;

TEST_F(CButtonTest, OneDefaultButtonPerWindowWhichReturnClicks)
{
  CCountedButton first(Host(), 10, 10);
  CCountedButton second(Host(), 10, 50);
  ASSERT_TRUE(ShowWindow());
  NSButton* firstView = static_cast<NSButton*>(ViewOf(first.button));
  NSButton* secondView = static_cast<NSButton*>(ViewOf(second.button));

  first.button.SetDefault(true);
  EXPECT_EQ([firstView cell], [Window() defaultButtonCell]);
  second.button.SetDefault(true);
  EXPECT_EQ([secondView cell], [Window() defaultButtonCell]) << "the second replaces the first";
  first.button.SetDefault(false);
  EXPECT_EQ([secondView cell], [Window() defaultButtonCell]) << "another button's default state stays";

  [Window() sendEvent:KeyEvent(Window(), NSKeyDown, @"\r", @"\r")];
  [Window() sendEvent:KeyEvent(Window(), NSKeyUp, @"\r", @"\r")];
  EXPECT_EQ(0, first.clicks);
  EXPECT_EQ(1, second.clicks);

  second.button.SetDefault(false);
  EXPECT_EQ(nil, [Window() defaultButtonCell]);
  [Window() sendEvent:KeyEvent(Window(), NSKeyDown, @"\r", @"\r")];
  EXPECT_EQ(1, second.clicks);
}

TEST_F(CButtonTest, ADefaultButtonDestroyedLeavesTheWindowWithoutOne)
{
  auto button = std::make_unique<CButton>();
  ASSERT_TRUE(button->CreateInWidget(Host()));
  ASSERT_TRUE(ShowWindow());
  button->SetDefault(true);
  button.reset();
  Drain();
  EXPECT_EQ(nil, [Window() defaultButtonCell]);
  [Window() sendEvent:KeyEvent(Window(), NSKeyDown, @"\r", @"\r")];
  [Window() sendEvent:KeyEvent(Window(), NSKeyUp, @"\r", @"\r")];
}

TEST_F(CButtonTest, ProgramAndMouseClicksNotifyOnceEach)
{
  CCountedButton counted(Host(), 20, 20);
  ASSERT_TRUE(ShowWindow());
  counted.button.PerformClick();
  EXPECT_EQ(1, counted.clicks);
  Click(ViewOf(counted.button));
  EXPECT_EQ(2, counted.clicks);
  // A press released outside the button is no click.
  ClickAt(ViewOf(counted.button), NSMakePoint(-40, -40));
  EXPECT_EQ(2, counted.clicks);
}

// The enabling stored before creation reaches Cocoa's own control: a button
// made disabled takes no click until it is enabled.
TEST_F(CButtonTest, AButtonCreatedDisabledTakesNoClickUntilEnabled)
{
  CButton button;
  int clicks = 0;
  Tessel::Testing::CFunctionCommand counter([&] { ++clicks; });
  button.GetClickedEvent().AddListener(counter);
  button.SetPosition(Core::C2DPoint(20, 20));
  button.SetEnabled(false);
  ASSERT_TRUE(button.CreateInWidget(Host()));
  ASSERT_TRUE(ShowWindow());
  NSButton* view = static_cast<NSButton*>(ViewOf(button));
  EXPECT_FALSE([view isEnabled]);
  Click(view);
  EXPECT_EQ(0, clicks);
  button.SetEnabled(true);
  EXPECT_TRUE([view isEnabled]);
  Click(view);
  EXPECT_EQ(1, clicks);
  button.GetClickedEvent().RemoveListener(&counter);
}

TEST_F(CButtonTest, ATitleReachesOnlyAnExistingButton)
{
  CButton button;
  EXPECT_EQ(Core::C2DSize(80, 25), button.GetSize());
  EXPECT_TRUE(button.CanBecomeKeyView());
  button.SetTitle("Early");
  button.SetDefault(true);
  button.PerformClick();
  ASSERT_TRUE(button.CreateInWidget(Host()));
  NSButton* view = static_cast<NSButton*>(ViewOf(button));
  EXPECT_STRNE("Early", [[view title] UTF8String]);
  button.SetTitle("Save \xC3\xA9");
  EXPECT_STREQ("Save \xC3\xA9", [[view title] UTF8String]);
  button.SetTitle(nullptr);
  EXPECT_STREQ("", [[view title] UTF8String]);
}

class CTestCheckBox : public CCheckBoxBase, private IButtonEventsHandler
{
public:
  std::vector<std::string> log;

private:
  IButtonEventsHandler* GetEventsHandler() override { return this; }
  void OnClicked() override { log.push_back(IsChecked() ? "handler: on" : "handler: off"); }
};

// The button type as Cocoa shows it: what the cell shows its state by.
NSInteger ShowsStateBy(NSButtonType type)
{
  NSButton* reference = [[[NSButton alloc] initWithFrame:NSMakeRect(0, 0, 18, 18)] autorelease];
  [reference setButtonType:type];
  return [[reference cell] showsStateBy];
}

TEST_F(CButtonTest, ACheckBoxTellsItsHandlerThenItsListenersWithTheNewState)
{
  CTestCheckBox box;
  EXPECT_EQ(Core::C2DSize(18, 18), box.GetSize());
  EXPECT_FALSE(box.IsChecked()) << "no view";
  box.SetChecked(true);
  EXPECT_FALSE(box.IsChecked()) << "no view";
  Tessel::Testing::CFunctionCommand listener(
    [&] { box.log.push_back(box.IsChecked() ? "listener: on" : "listener: off"); });
  box.GetClickedEvent().AddListener(listener);
  box.SetPosition(Core::C2DPoint(30, 30));
  ASSERT_TRUE(box.CreateInWidget(Host()));
  ASSERT_TRUE(ShowWindow());

  Click(ViewOf(box));
  Click(ViewOf(box));
  const std::vector<std::string> expected = {"handler: on", "listener: on", "handler: off", "listener: off"};
  EXPECT_EQ(expected, box.log);

  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  box.SetChecked(false);
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(4u, box.log.size()) << "setting by program is no click";
  box.GetClickedEvent().RemoveListener(&listener);
}

TEST_F(CButtonTest, PushLikeBeforeAndAfterCreation)
{
  CTestCheckBox early;
  early.SetPushLike(true);
  ASSERT_TRUE(early.CreateInWidget(Host()));
  NSButton* earlyView = static_cast<NSButton*>(ViewOf(early));
  EXPECT_EQ(ShowsStateBy(NSPushOnPushOffButton), [[earlyView cell] showsStateBy]);
  EXPECT_EQ(NSRoundedBezelStyle, [earlyView bezelStyle]);

  CTestCheckBox late;
  ASSERT_TRUE(late.CreateInWidget(Host()));
  NSButton* lateView = static_cast<NSButton*>(ViewOf(late));
  EXPECT_EQ(ShowsStateBy(NSSwitchButton), [[lateView cell] showsStateBy]);
  late.SetPushLike(true);
  EXPECT_EQ(ShowsStateBy(NSPushOnPushOffButton), [[lateView cell] showsStateBy]);
  late.SetPushLike(false);
  EXPECT_EQ(ShowsStateBy(NSSwitchButton), [[lateView cell] showsStateBy]);

  // A push-like box still toggles on a click.
  late.SetPushLike(true);
  ASSERT_TRUE(ShowWindow());
  Click(lateView);
  EXPECT_TRUE(late.IsChecked());
  EXPECT_EQ(std::vector<std::string>{"handler: on"}, late.log);
}

TEST_F(CButtonTest, ALabelReachesOnlyAnExistingCheckBox)
{
  CTestCheckBox box;
  box.SetLabel("Early");
  ASSERT_TRUE(box.CreateInWidget(Host()));
  NSButton* view = static_cast<NSButton*>(ViewOf(box));
  EXPECT_STRNE("Early", [[view title] UTF8String]);
  box.SetLabel("Bypass");
  EXPECT_STREQ("Bypass", [[view title] UTF8String]);
}

// Space held on a focused push button or check box clicks once, at its
// press: the key-downs that repeat it (no key-up between, as the
// application sends them) click nowhere, where GNUstep's button clicked at
// each. A press after the release clicks again.
TEST_F(CButtonTest, AHeldSpaceClicksOnceAtItsPress)
{
  CCountedButton push(Host(), 10, 10);
  CTestCheckBox box;
  box.SetPosition(Core::C2DPoint(10, 50));
  ASSERT_TRUE(box.CreateInWidget(Host()));
  ASSERT_TRUE(ShowWindow());
  // The space bar's key on the X server's keyboard; each step later than
  // every key sent before.
  constexpr unsigned short kSpaceKey = 65;
  NSTimeInterval at = 1000;
  const auto space = [&](NSEventType type) {
    at += 0.05;
    [NSApp sendEvent:[NSEvent keyEventWithType:type
                                      location:NSZeroPoint
                                 modifierFlags:0
                                     timestamp:at
                                  windowNumber:[Window() windowNumber]
                                       context:nil
                                    characters:@" "
                   charactersIgnoringModifiers:@" "
                                     isARepeat:NO
                                       keyCode:kSpaceKey]];
  };
  const struct
  {
    const char* name;
    NSView* view;
    std::function<int()> clicks;
  } rows[] = {
    {"a push button", ViewOf(push.button), [&] { return push.clicks; }},
    {"a check box", ViewOf(box), [&] { return static_cast<int>(box.log.size()); }},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE([Window() makeFirstResponder:row.view]);
    const int before = row.clicks();
    space(NSKeyDown);
    EXPECT_EQ(row.clicks(), before + 1) << "the press";
    for (int repeat = 0; repeat < 3; ++repeat)
      space(NSKeyDown);
    space(NSKeyUp);
    EXPECT_EQ(row.clicks(), before + 1) << "the repeats";
    space(NSKeyDown);
    space(NSKeyUp);
    EXPECT_EQ(row.clicks(), before + 2) << "a new press";
  }
  EXPECT_FALSE(box.IsChecked()) << "two presses";
}

} // namespace
} // namespace Tessel::GUI
