#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/CFont.h"
#include "graphics/CFontDescription.h"
#include "gui/cocoa/CDropDownListWidgetBase.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/cocoa/CCountedButton.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/platform/cocoa/CXPointer.h"

namespace Tessel::GUI {
namespace {

using Testing::CNativeControlTest;

// A list that records its handler's calls.
class CTestDropDownList : public Widgets::CDropDownListWidgetBase, private IDropDownListEventsHandler
{
public:
  std::vector<std::string> calls;

  NSPopUpButton* View() { return reinterpret_cast<NSPopUpButton*>(GetNativeView()); }

private:
  IDropDownListEventsHandler* GetEventsHandler() override { return this; }
  void OnBeginChange() override { calls.push_back("begin"); }
  void OnChange(int index) override { calls.push_back("change " + std::to_string(index)); }
  void OnEndChange(int index) override { calls.push_back("end " + std::to_string(index)); }
};

class CDropDownListWidgetBaseTest : public CNativeControlTest
{
protected:
  // The user's choice as Cocoa delivers it: the item's action to its target.
  static void Choose(CTestDropDownList& list, int index) { [[list.View() menu] performActionForItemAtIndex:index]; }

  // A list of three levels, shown in its window.
  ::testing::AssertionResult ShowLevels(CTestDropDownList& list)
  {
    if (!list.CreateInWidget(Host()))
      return ::testing::AssertionFailure() << "the list was not created";
    for (const char* text : {"Off", "Low", "High"})
      list.AddItem(text);
    if (!ShowWindow())
      return ::testing::AssertionFailure() << "its window did not show";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(CDropDownListWidgetBaseTest, ItemsAreAddedAtTheEnd)
{
  CTestDropDownList list;
  EXPECT_EQ(Core::C2DSize(80, 25), list.GetSize());
  EXPECT_EQ(-1, list.AddItem("early")) << "no list before creation";
  EXPECT_EQ(0, list.GetItemCount());
  ASSERT_TRUE(list.CreateInWidget(Host()));
  EXPECT_EQ(0, list.GetItemCount());
  EXPECT_EQ(13, list.ReserveItems(13, 12));
  EXPECT_EQ(0, list.GetItemCount());
  const char* texts[] = {"44100 Hz", "48000 Hz", "96000 Hz", nullptr};
  for (int i = 0; i < 4; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(i, list.AddItem(texts[i]));
    EXPECT_EQ(i + 1, list.GetItemCount());
  }
  EXPECT_STREQ("48000 Hz", [[list.View() itemTitleAtIndex:1] UTF8String]);
  EXPECT_STREQ("", [[list.View() itemTitleAtIndex:3] UTF8String]);
}

TEST_F(CDropDownListWidgetBaseTest, ATextAlreadyListedMovesToTheEndAndKeepsReportingChoices)
{
  CTestDropDownList list;
  ASSERT_TRUE(list.CreateInWidget(Host()));
  for (const char* text : {"a", "b", "c"})
    list.AddItem(text);
  EXPECT_EQ(2, list.AddItem("a"));
  EXPECT_EQ(3, list.GetItemCount());
  EXPECT_STREQ("a", [[list.View() itemTitleAtIndex:2] UTF8String]);
  Choose(list, 2);
  const std::vector<std::string> expected = {"begin", "change 2", "end 2"};
  EXPECT_EQ(expected, list.calls);
}

TEST_F(CDropDownListWidgetBaseTest, AChoiceIsOneFramedChangeAndASelectionByProgramNone)
{
  CTestDropDownList list;
  ASSERT_TRUE(ShowLevels(list));

  list.SelectItem(1);
  EXPECT_EQ(1, [list.View() indexOfSelectedItem]);
  list.SelectItem(3);
  list.SelectItem(-1);
  EXPECT_EQ(1, [list.View() indexOfSelectedItem]) << "out of range changes nothing";
  EXPECT_TRUE(list.calls.empty());

  const struct
  {
    int index;
    const char* why;
  } choices[] = {{2, "another item"}, {2, "the item already selected"}, {0, "the first item"}};
  for (const auto& choice : choices)
  {
    SCOPED_TRACE(choice.why);
    list.calls.clear();
    Choose(list, choice.index);
    const std::vector<std::string> expected = {"begin", "change " + std::to_string(choice.index),
                                               "end " + std::to_string(choice.index)};
    EXPECT_EQ(expected, list.calls);
    EXPECT_EQ(choice.index, [list.View() indexOfSelectedItem]);
    EXPECT_STREQ([[list.View() itemTitleAtIndex:choice.index] UTF8String],
                 [[list.View() titleOfSelectedItem] UTF8String]);
  }
}

Graphics::CFont MakeFont(const char* face, int height)
{
  Graphics::CFontDescription description;
  description.SetFaceName(face);
  description.SetHeight(height);
  return Graphics::CFont(description);
}

TEST_F(CDropDownListWidgetBaseTest, AFontReachesTheControlBeforeAndAfterCreation)
{
  // Height in pixels: points are three quarters of it.
  CTestDropDownList early;
  early.SetFont(MakeFont("DejaVu Serif", 20));
  ASSERT_TRUE(early.CreateInWidget(Host()));
  EXPECT_STREQ("DejaVu Serif", [[[early.View() font] familyName] UTF8String]);
  EXPECT_DOUBLE_EQ(15, [[early.View() font] pointSize]);

  CTestDropDownList late;
  ASSERT_TRUE(late.CreateInWidget(Host()));
  late.SetFont(MakeFont("DejaVu Sans Mono", 16));
  EXPECT_STREQ("DejaVu Sans Mono", [[[late.View() font] familyName] UTF8String]);
  EXPECT_DOUBLE_EQ(12, [[late.View() font] pointSize]);
}

// Where an event of a script happens.
enum class EListPlace
{
  kPress, // where the press that opened the list was, on the button
  kEntry, // the list's entry at the index
  kAway,  // over no list
};

struct SListStep
{
  NSEventType type;
  EListPlace where;
  int index;
};

// What a hand does at an open list, through the X server: the pointer to an
// entry (kBeside: to the button beside the list), the left button down or
// up, or a key typed (its keysym name).
struct SHandStep
{
  enum EKind
  {
    kPointAt,
    kPress,
    kRelease,
    kType,
  } kind;
  int entry = 0;
  const char* key = nullptr;
};

constexpr int kBeside = -1;

SHandStep At(int entry)
{
  return {SHandStep::kPointAt, entry};
}
SHandStep Key(const char* key)
{
  return {SHandStep::kType, 0, key};
}

// The list opened by a press on its button, sent through the window as the
// application would, is sent a script of events from its tracking loop,
// each at its place, while the real pointer stays parked away (a hand of a
// loaded machine has moved on). The list grabs the display's one pointer:
// "RealPointer" in the names makes ctest run these alone.
class CDropDownListWidgetBaseRealPointerTest : public CDropDownListWidgetBaseTest
{
protected:
  void SetUp() override
  {
    CDropDownListWidgetBaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
    ASSERT_NE(OSXGUIUtils::GetMainScreen(&m_screen), nil);
    [Window() setFrameTopLeftPoint:NSMakePoint(NSMaxX(m_screen) - 400, NSMaxY(m_screen) - 100)];
    m_pointer.MoveTo(ParkPoint());
  }

  // Presses the list's button and plays the script once the list shows;
  // whether the list had closed when the press returned.
  bool Play(CTestDropDownList& list, const std::vector<SListStep>& script)
  {
    NSPopUpButton* button = list.View();
    NSMenu* menu = [button menu];
    const NSRect bounds = [button bounds];
    const NSPoint press = [button convertPoint:NSMakePoint(NSMidX(bounds), NSMidY(bounds)) toView:nil];
    bool played = false;
    int ticks = 0;
    Testing::CModeTimer timer(NSEventTrackingRunLoopMode, [&] {
      NSWindow* window = [[menu menuRepresentation] window];
      if (++ticks > kMaxTicks)
      {
        ADD_FAILURE() << "the list did not close";
        for (NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
          [NSApp postEvent:MouseEvent(window, type, [window convertScreenToBase:ParkPoint()]) atStart:NO];
        ticks = 0;
      }
      if (played || ![window isVisible])
        return;
      played = true;
      for (const SListStep& step : script)
        [NSApp postEvent:Event(window, step, menu, [Window() convertBaseToScreen:press]) atStart:NO];
    });
    SendMouse(Window(), NSLeftMouseDown, press);
    EXPECT_TRUE(played) << "no list showed";
    return ![[[menu menuRepresentation] window] isVisible];
  }

  // A generous deadline in timer ticks: a list that does not behave fails
  // the test instead of hanging it.
  static constexpr int kMaxTicks = 200;

  // Near the top-right corner, over no window.
  NSPoint ParkPoint() const { return NSMakePoint(NSMaxX(m_screen) - 10, NSMaxY(m_screen) - 10); }

  // The middle of the shown list's entry, on the screen.
  static NSPoint EntryOnScreen(NSMenu* menu, int index)
  {
    NSMenuView* view = [menu menuRepresentation];
    const NSRect rect = [view convertRect:[view rectOfItemAtIndex:index] toView:nil];
    return [[view window] convertBaseToScreen:NSMakePoint(NSMidX(rect), NSMidY(rect))];
  }

  // The middle of the view, on the screen.
  static NSPoint CentreOnScreen(NSView* view)
  {
    const NSRect bounds = [view bounds];
    const NSPoint inWindow = [view convertPoint:NSMakePoint(NSMidX(bounds), NSMidY(bounds)) toView:nil];
    return [[view window] convertBaseToScreen:inWindow];
  }

  // Opens the list with the key typed on the focused button, or with a
  // click on the button through the X server for nil, and once the list
  // shows plays the script through the X server, as a hand does; whether
  // the list closed by itself (one still open at the deadline is closed
  // with Escape). The window runs modal meanwhile, as the settings dialog
  // holding the lists does: GNUstep's modal loop drops the events of every
  // other window but those that work when modal, a list's among them. The
  // opening key goes through the window: GNUstep gives a key read from the
  // X server the application's key window, which it learns only once the
  // application has finished launching, as a host's has and a test
  // program's has not.
  bool Open(CTestDropDownList& list, NSString* key, const std::vector<SHandStep>& script, NSView* beside)
  {
    NSMenu* menu = [list.View() menu];
    NSWindow* shown = [[menu menuRepresentation] window];
    bool played = false;
    bool late = false;
    int ticks = 0;
    const auto hand = [&] {
      if (++ticks == kMaxTicks)
      {
        late = true;
        if (played)
          m_pointer.Type("Escape");
      }
      if (played || late || ![shown isVisible])
        return;
      played = true;
      for (const SHandStep& step : script)
        Do(step, menu, beside);
    };
    // A list that GNUstep tracks itself shows in the modal loop.
    Testing::CModeTimer tracking(NSEventTrackingRunLoopMode, hand);
    Testing::CModeTimer modal(NSModalPanelRunLoopMode, hand);
    NSModalSession session = [NSApp beginModalSessionForWindow:Window()];
    if (key != nil)
      Type(key);
    else
      ClickThroughTheServer(list.View());
    NSDate* deadline = [NSDate dateWithTimeIntervalSinceNow:60];
    while (!late && !(played && ![shown isVisible]) && [deadline timeIntervalSinceNow] > 0)
    {
      [NSApp runModalSession:session];
      [[NSRunLoop currentRunLoop] runMode:NSModalPanelRunLoopMode
                               beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.01]];
    }
    [NSApp endModalSession:session];
    EXPECT_TRUE(played) << "no list showed";
    if ([shown isVisible])
      [[list.View() cell] dismissPopUp];
    m_pointer.MoveTo(ParkPoint());
    return played && !late;
  }

  Platform::Cocoa::Testing::CXPointer m_pointer;

private:
  // Each click some pixels beside the last, as a hand's land: two at a spot
  // in the double-click time make a double click, whose second press a
  // native control is not given.
  void ClickThroughTheServer(NSView* view)
  {
    const NSPoint centre = CentreOnScreen(view);
    m_pointer.MoveTo(NSMakePoint(centre.x + (++m_clicks % 2) * 10, centre.y));
    m_pointer.LeftButton(true);
    m_pointer.LeftButton(false);
  }

  void Do(const SHandStep& step, NSMenu* menu, NSView* beside)
  {
    switch (step.kind)
    {
      case SHandStep::kPointAt:
        m_pointer.MoveTo(step.entry >= 0 ? EntryOnScreen(menu, step.entry) : CentreOnScreen(beside));
        break;
      case SHandStep::kPress:
      case SHandStep::kRelease:
        m_pointer.LeftButton(step.kind == SHandStep::kPress);
        break;
      case SHandStep::kType:
        EXPECT_TRUE(m_pointer.Type(step.key)) << "the keyboard has no " << step.key;
        break;
    }
  }

  // The event in the coordinates of the list's window, as the X back end
  // gives them while that window grabs the pointer.
  NSEvent* Event(NSWindow* window, const SListStep& step, NSMenu* menu, NSPoint press) const
  {
    if (step.type == NSKeyDown)
      return KeyEvent(window, NSKeyDown, @"\e", @"\e");
    NSPoint onScreen = step.where == EListPlace::kPress ? press : ParkPoint();
    if (step.where == EListPlace::kEntry)
      onScreen = EntryOnScreen(menu, step.index);
    return MouseEvent(window, step.type, [window convertScreenToBase:onScreen]);
  }

  NSRect m_screen = NSZeroRect;
  int m_clicks = 0;
};

// The list opens over its button at a press, the selected entry under it,
// and is tracked as the pop-up menus are: the press's release there passes
// over, so a click keeps the list open until a click on an entry chooses
// it or one away closes it; a press dragged to an entry chooses it at its
// release. Escape closes it choosing nothing (GNUstep's own tracking took
// no keys, and the Escape waited for the window under the list).
TEST_F(CDropDownListWidgetBaseRealPointerTest, APressOpensTheListUntilAClickOrEscapeAndADragChooses)
{
  constexpr NSEventType kDown = NSLeftMouseDown, kUp = NSLeftMouseUp, kDrag = NSLeftMouseDragged;
  constexpr EListPlace kPress = EListPlace::kPress, kEntry = EListPlace::kEntry, kAway = EListPlace::kAway;
  constexpr int kNone = -1;
  struct SCase
  {
    const char* name;
    std::vector<SListStep> script;
    int chosen;
  };
  // The press lands on the selected entry, "Low".
  const SCase cases[] = {
    {"a click, then a click on an entry", {{kUp, kPress, 0}, {kDown, kEntry, 2}, {kUp, kEntry, 2}}, 2},
    {"a press dragged to an entry", {{kDrag, kEntry, 2}, {kUp, kEntry, 2}}, 2},
    {"a press trembling on its entry, then a click away",
     {{kDrag, kPress, 0}, {kUp, kPress, 0}, {kDown, kAway, 0}, {kUp, kAway, 0}},
     kNone},
    {"a click, then Escape", {{kUp, kPress, 0}, {NSKeyDown, kPress, 0}}, kNone},
    {"a press dragged away", {{kDrag, kAway, 0}, {kUp, kAway, 0}}, kNone},
    {"a press dragged away and back to its entry", {{kDrag, kAway, 0}, {kDrag, kPress, 0}, {kUp, kPress, 0}}, 1},
  };
  CTestDropDownList list;
  ASSERT_TRUE(ShowLevels(list));
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    list.SelectItem(1);
    list.calls.clear();
    EXPECT_TRUE(Play(list, c.script)) << "the list stayed open";
    std::vector<std::string> calls;
    if (c.chosen != kNone)
      calls = {"begin", "change " + std::to_string(c.chosen), "end " + std::to_string(c.chosen)};
    EXPECT_EQ(list.calls, calls);
    EXPECT_EQ([list.View() indexOfSelectedItem], c.chosen != kNone ? c.chosen : 1);
    // No key or click of the script is left for the window.
    EXPECT_EQ([NSApp nextEventMatchingMask:NSKeyDownMask | NSLeftMouseDownMask | NSLeftMouseUpMask
                                 untilDate:[NSDate distantPast]
                                    inMode:NSDefaultRunLoopMode
                                   dequeue:NO],
              nil);
  }
}


// The list is one list however it opened, from the keyboard (a key on the
// focused button) or by a click on its button, tracked as the pop-up menus
// are: a click on an entry, or a press dragged to one, chooses it; a click
// on the button beside it only closes the list; Up, Down, Home and End move
// the highlight (from the selected entry), Return and Space choose; Escape
// closes it. GNUstep tracked a list it opened from the keyboard itself: a
// click on an entry through the X server chose nothing, a click away also
// clicked the window under it, and a list opened by a click took no keys
// but Escape.
TEST_F(CDropDownListWidgetBaseRealPointerTest, AListOpenedEitherWayTakesTheMouseAndTheSameKeys)
{
  const SHandStep kPress{SHandStep::kPress}, kRelease{SHandStep::kRelease};
  NSString* const kClick = nil;
  NSString* const kSpace = @" ";
  NSString* const kReturn = @"\r";
  const unichar arrows[] = {NSUpArrowFunctionKey, NSDownArrowFunctionKey};
  NSString* const kUp = [NSString stringWithCharacters:&arrows[0] length:1];
  NSString* const kDown = [NSString stringWithCharacters:&arrows[1] length:1];
  constexpr int kNone = -1;
  const struct
  {
    const char* name;
    NSString* opening;
    std::vector<SHandStep> script;
    int chosen;
  } cases[] = {
    {"Space, then a click on an entry", kSpace, {At(2), kPress, kRelease}, 2},
    {"Return, then a press on an entry dragged to another", kReturn, {At(0), kPress, At(2), kRelease}, 2},
    {"Down, then a click on the button beside the list", kDown, {At(kBeside), kPress, kRelease}, kNone},
    {"Up, then Escape", kUp, {Key("Escape")}, kNone},
    {"Space, then Home and Return", kSpace, {Key("Home"), Key("Return")}, 0},
    {"Space, then Down past the last entry and Space", kSpace, {Key("Down"), Key("Down"), Key("space")}, 2},
    {"a click, then Up and Return", kClick, {Key("Up"), Key("Return")}, 0},
    {"a click, then End and Space", kClick, {Key("End"), Key("space")}, 2},
    {"a click, then a click on the button beside the list", kClick, {At(kBeside), kPress, kRelease}, kNone},
  };
  CTestDropDownList list;
  Testing::CCountedButton beside(Host(), 200, 180);
  ASSERT_TRUE(ShowLevels(list));
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    list.SelectItem(1);
    list.calls.clear();
    ASSERT_TRUE([Window() makeFirstResponder:list.View()]);
    EXPECT_TRUE(Open(list, c.opening, c.script, ViewOf(beside.button))) << "the list stayed open";
    std::vector<std::string> calls;
    if (c.chosen != kNone)
      calls = {"begin", "change " + std::to_string(c.chosen), "end " + std::to_string(c.chosen)};
    EXPECT_EQ(list.calls, calls);
    EXPECT_EQ([list.View() indexOfSelectedItem], c.chosen != kNone ? c.chosen : 1);
    EXPECT_EQ(beside.clicks, 0) << "a click meant for the list clicked the button";
  }
}

} // namespace
} // namespace Tessel::GUI
