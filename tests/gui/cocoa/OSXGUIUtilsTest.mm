#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/GUI/Alerts.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/WindowLevels.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Platform::Cocoa::Testing::CGUITest;
using Platform::Cocoa::Testing::RunUntil;
namespace Utils = OSXGUIUtils;

class OSXGUIUtilsTest : public CGUITest
{
};

TEST(OSXCoordinatesTest, PointsAndRectanglesFlipAgainstTheHeightLessOne)
{
  struct Case
  {
    double height;
    bool flip;
    C2DPoint toolkit;
    NSPoint cocoa;
  };
  const Case points[] = {
    {100, true, C2DPoint(0, 0), NSMakePoint(0, 99)},
    {100, true, C2DPoint(10, 99), NSMakePoint(10, 0)},
    {100, false, C2DPoint(3, 4), NSMakePoint(3, 4)},
    {1, true, C2DPoint(5, -7), NSMakePoint(5, 7)},
    {0, true, C2DPoint(5, -7), NSMakePoint(5, 7)},
  };
  for (const Case& c : points)
  {
    SCOPED_TRACE(c.height);
    const C2DPoint toolkit = Utils::ToToolkitPoint(c.cocoa, c.height, c.flip);
    EXPECT_EQ(c.toolkit, toolkit);
    const NSPoint cocoa = Utils::ToCocoaPoint(c.toolkit, c.height, c.flip);
    EXPECT_EQ(c.cocoa.x, cocoa.x);
    EXPECT_EQ(c.cocoa.y, cocoa.y);
  }
  // Fractions truncate toward zero.
  EXPECT_EQ(C2DPoint(-1, 98), Utils::ToToolkitPoint(NSMakePoint(-1.7, 0.5), 100, true));

  const NSRect cocoa = Utils::ToCocoaRect(C2DRectangle(0, 0, 10, 10), 100, true);
  EXPECT_EQ(0, cocoa.origin.x);
  EXPECT_EQ(90, cocoa.origin.y);
  EXPECT_EQ(10, cocoa.size.width);
  EXPECT_EQ(10, cocoa.size.height);
  const C2DRectangle back = Utils::ToToolkitRect(NSMakeRect(0, 90, 10, 10), 100, true);
  EXPECT_EQ(C2DRectangle(0, 0, 10, 10).y, back.y);
  EXPECT_EQ(0, back.x);
  const C2DRectangle rounded = Utils::ToToolkitRect(NSMakeRect(0, 0, 10.4, 10.6), 100, false);
  EXPECT_EQ(10, rounded.width);
  EXPECT_EQ(11, rounded.height);
}

TEST(OSXCoordinatesTest, TruncationSaturatesAndTakesNaNAsZero)
{
  const struct
  {
    double value;
    int expected;
  } cases[] = {
    {2.9, 2},
    {-2.9, -2},
    {std::nan(""), 0},
    {1e300, std::numeric_limits<int>::max()},
    {-1e300, std::numeric_limits<int>::min()},
    {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.expected, Utils::Truncate(c.value));
  }
}

TEST_F(OSXGUIUtilsTest, ObjectsOfTheWrongClassAreLeftAlone)
{
  NSObject* object = [[NSObject alloc] init];
  EXPECT_EQ(nil, Utils::AsView(object));
  EXPECT_EQ(nil, Utils::AsWindow(object));
  EXPECT_EQ(C2DSize(), Utils::GetViewSize(object));
  EXPECT_EQ(C2DPoint(), Utils::GetViewPosition(nil));
  EXPECT_FALSE(Utils::IsViewShown(object));
  EXPECT_FALSE(Utils::IsWindowOpaque(object));
  Utils::ResizeView(object, C2DSize(5, 5));
  Utils::SetWindowSize(object, C2DSize(5, 5));
  Utils::SetViewParent(object, nil);
  EXPECT_EQ(nullptr, Utils::WidgetFromView(object));
  EXPECT_EQ(nullptr, Utils::WindowFromNative(nil));
  [object release];
}

TEST_F(OSXGUIUtilsTest, ViewsArePlacedAndSizedInToolkitCoordinates)
{
  NSWindow* window = MakeWindow(NSMakeSize(200, 100));
  NSView* content = SetContent(window, NSMakeSize(200, 100));
  NSView* child = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  [content addSubview:child];
  [child release];

  Utils::SetViewPosition(child, C2DPoint(20, 30));
  EXPECT_EQ(C2DPoint(20, 30), Utils::GetViewPosition(child));
  EXPECT_EQ(20, [child frame].origin.x);
  EXPECT_EQ(99 - 30 - 9, [child frame].origin.y);
  Utils::MoveViewBy(child, C2DPoint(5, 5));
  EXPECT_EQ(C2DPoint(25, 35), Utils::GetViewPosition(child));
  EXPECT_EQ(C2DPoint(), Utils::GetViewPosition(content));
  EXPECT_EQ(nil, Utils::GetParentView(content));
  EXPECT_EQ(content, Utils::GetParentView(child));
  EXPECT_EQ(C2DRectangle(0, 0, 10, 10).width, Utils::GetViewClientRectangle(child).width);
  // The point is converted against the view and tested as its superview
  // sees it: the content view, at the origin, holds it.
  EXPECT_TRUE(Utils::ViewHitTest(content, C2DPoint(1, 1)));
  EXPECT_FALSE(Utils::ViewHitTest(content, C2DPoint(250, 1)));

  Utils::SetViewVisible(child, false);
  EXPECT_FALSE(Utils::IsViewShown(child));
  Utils::SetViewVisible(child, true);
  EXPECT_TRUE(Utils::IsViewShown(child));
  // An NSView has no setEnabled:: nothing is sent.
  Utils::SetViewEnabled(child, false);

  ASSERT_TRUE(Show(window));
  C2DPoint screen(0, 0);
  Utils::ViewToScreen(child, screen);
  C2DPoint back = screen;
  Utils::ScreenToView(child, back);
  EXPECT_EQ(C2DPoint(0, 0), back);
  EXPECT_EQ(screen, Utils::GetViewScreenPosition(child));
}

// A toolkit view keeps its top-left corner when resized.
BOOL AnswerNoToUtils(id, SEL)
{
  return NO;
}

void CompleteTopLeftView(Class nativeClass)
{
  OSXRuntime::AddMethod(nativeClass, "qrvExtShouldNotMoveWhileResize", OSXRuntime::ToImplementation(&AnswerNoToUtils),
                        "c@:");
}

TEST_F(OSXGUIUtilsTest, ResizingKeepsTheTopLeftCornerOfToolkitViewsAndTheSubviewsOfPlainOnes)
{
  NSWindow* window = MakeWindow(NSMakeSize(300, 200));
  NSView* content = SetContent(window, NSMakeSize(300, 200));

  std::unique_ptr<char[]> name(OSXRuntime::MakeClassName("CTopLeftView_NSView"));
  Class topLeft = OSXRuntime::GetOrBuildClass(name.get(), [NSView class], &CompleteTopLeftView);
  NSView* toolkit = [[topLeft alloc] initWithFrame:NSZeroRect];
  [content addSubview:toolkit];
  [toolkit release];
  Utils::SetViewPosition(toolkit, C2DPoint(10, 20));
  Utils::ResizeView(toolkit, C2DSize(50, 40));
  Utils::ResizeView(toolkit, C2DSize(60, 80));
  EXPECT_EQ(C2DPoint(10, 20), Utils::GetViewPosition(toolkit));
  EXPECT_EQ(C2DSize(60, 80), Utils::GetViewSize(toolkit));

  NSView* plain = [[NSView alloc] initWithFrame:NSMakeRect(100, 50, 100, 100)];
  [content addSubview:plain];
  [plain release];
  NSView* inner = [[NSView alloc] initWithFrame:NSMakeRect(5, 80, 10, 10)];
  [plain addSubview:inner];
  [inner release];
  Utils::ResizeView(plain, C2DSize(100, 150));
  EXPECT_EQ(50, [plain frame].origin.y);
  EXPECT_EQ(150, [plain frame].size.height);
  // The subview keeps its distance from the top edge: 100 - 80 - 10.
  EXPECT_EQ(130, [inner frame].origin.y);
  EXPECT_EQ(C2DPoint(5, 10), Utils::GetViewPosition(inner));
}

TEST_F(OSXGUIUtilsTest, WindowsResizeKeepingTheirTopEdge)
{
  NSWindow* window = MakeWindow(NSMakeSize(200, 300), NSBorderlessWindowMask);
  [window setFrame:NSMakeRect(50, 100, 200, 300) display:NO];
  Utils::SetWindowSize(window, C2DSize(200, 200));
  EXPECT_EQ(200, [window frame].origin.y);
  EXPECT_EQ(C2DSize(200, 200), Utils::GetWindowSize(window));
  Utils::MoveWindowBy(window, C2DPoint(10, 10));
  EXPECT_EQ(60, [window frame].origin.x);
  EXPECT_EQ(190, [window frame].origin.y);

  // A content view resizes its window by the difference, top edge kept.
  NSView* content = SetContent(window, NSMakeSize(200, 200));
  const C2DSize before = Utils::GetWindowSize(window);
  const NSSize contentBefore = [content frame].size;
  const double top = NSMaxY([window frame]);
  Utils::ResizeView(content, C2DSize(300, 150));
  EXPECT_EQ(C2DSize(before.width + 300 - int(contentBefore.width), before.height + 150 - int(contentBefore.height)),
            Utils::GetWindowSize(window));
  EXPECT_EQ(top, NSMaxY([window frame]));

  Utils::SetWindowTitle(window, "Phaser \xC3\xA9");
  Core::CCharString title;
  Utils::GetWindowTitle(window, title);
  EXPECT_STREQ("Phaser \xC3\xA9", title);
  Utils::SetWindowAlpha(window, 0.5f);
  EXPECT_FALSE(Utils::IsWindowOpaque(window));
  Utils::SetWindowAlpha(window, 1.0f);
  EXPECT_TRUE(Utils::IsWindowOpaque(window));
}

TEST_F(OSXGUIUtilsTest, TopmostWindowsTakeTheScreenSaverLevel)
{
  NSWindow* window = MakeWindow(NSMakeSize(50, 50));
  Utils::SetWindowTopmost(window);
  EXPECT_EQ(NSScreenSaverWindowLevel, [window level]);
  EXPECT_EQ(NSScreenSaverWindowLevel, Platform::Cocoa::CGWindowLevelForKey(13));
  EXPECT_EQ(NSNormalWindowLevel, Platform::Cocoa::CGWindowLevelForKey(99));
  EXPECT_TRUE(RunUntil([&] { return [window isVisible]; }));
}

TEST_F(OSXGUIUtilsTest, TextColoursAndCursorsConvert)
{
  NSString* empty = Utils::ToNSString(nullptr);
  EXPECT_EQ(0u, [empty length]);
  [empty release];
  NSString* invalid = Utils::ToNSString("bad \xC3(");
  ASSERT_NE(nil, invalid);
  EXPECT_EQ(0u, [invalid length]);
  [invalid release];
  NSString* text = Utils::ToNSString("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(3u, [text length]);
  [text release];

  NSColor* colour = Utils::ToNSColor(Core::CRGBColor(255, 128, 0));
  EXPECT_EQ(Core::CRGBColor(255, 128, 0), Utils::ToCColor(colour));
  [colour release];
  EXPECT_EQ(Core::CRGBColor(), Utils::ToCColor(nil));
  EXPECT_EQ(Core::CRGBColor(), Utils::GetSystemColor(7));

  EXPECT_EQ([NSCursor arrowCursor], Utils::GetSystemCursor(3));
  EXPECT_EQ([NSCursor arrowCursor], Utils::GetSystemCursor(0));
  EXPECT_EQ([NSCursor IBeamCursor], Utils::GetSystemCursor(12));
  EXPECT_EQ([NSCursor resizeLeftRightCursor], Utils::GetSystemCursor(5));
  EXPECT_EQ([NSCursor resizeLeftRightCursor], Utils::GetSystemCursor(6));
}

TEST_F(OSXGUIUtilsTest, ActionTargetsRunTheirCommand)
{
  int runs = 0;
  Tessel::Testing::CFunctionCommand command([&] { ++runs; });
  id target = Utils::CreateActionTarget(&command);
  ASSERT_NE(nil, target);
  [target performSelector:@selector(onAction:) withObject:nil];
  EXPECT_EQ(1, runs);
  EXPECT_EQ(object_getClass(target), object_getClass(Utils::CreateActionTarget(nullptr)));
  [target release];
}

TEST_F(OSXGUIUtilsTest, MenuItemTargetsReportTheChosenIndex)
{
  std::vector<int> chosen;
  struct CRecord : Core::TIArgCommand<int>
  {
    std::vector<int>& chosen;
    explicit CRecord(std::vector<int>& c) : chosen(c) {}
    void Execute(int index) override { chosen.push_back(index); }
  } command(chosen);
  NSMenu* menu = [[NSMenu alloc] initWithTitle:@""];
  [menu addItemWithTitle:@"a" action:NULL keyEquivalent:@""];
  id<NSMenuItem> second = [menu addItemWithTitle:@"b" action:NULL keyEquivalent:@""];
  id target = Utils::CreateMenuItemTarget(&command, nil);
  ASSERT_NE(nil, target);
  [target performSelector:@selector(menuItemSelected:) withObject:second];
  EXPECT_TRUE(chosen.empty()) << "no menu yet";
  Utils::SetMenuItemTargetMenu(target, menu);
  [second setTarget:target];
  [second setAction:@selector(menuItemSelected:)];
  [menu performActionForItemAtIndex:1];
  EXPECT_EQ(std::vector<int>{1}, chosen);
  [target release];
  [menu release];
}

struct CAlert
{
  NativeViewHandle parent;
  std::string text;
  std::string title;
  int style;
};
std::vector<CAlert> g_alerts;

void RecordAlert(NativeViewHandle parent, const char* text, const char* title, int style)
{
  g_alerts.push_back({parent, text, title, style});
}

TEST_F(OSXGUIUtilsTest, ToolkitAlertsGoToThePresenter)
{
  g_alerts.clear();
  const AlertPresenter previous = SetAlertPresenter(&RecordAlert);
  NativeViewHandle parent = reinterpret_cast<NativeViewHandle>(&g_alerts);
  ShowErrorMessage(parent, "e", "E");
  ShowWarningMessage(nullptr, "w", "W");
  ShowInfoMessage(nullptr, "i", "I");
  EXPECT_EQ(&RecordAlert, SetAlertPresenter(previous));
  ASSERT_EQ(3u, g_alerts.size());
  EXPECT_EQ(2, g_alerts[0].style);
  EXPECT_EQ(parent, g_alerts[0].parent);
  EXPECT_EQ(nullptr, g_alerts[1].parent);
  EXPECT_EQ("E", g_alerts[0].title);
  EXPECT_EQ(0, g_alerts[1].style);
  EXPECT_EQ("w", g_alerts[1].text);
  EXPECT_EQ(1, g_alerts[2].style);
}


// The texts a panel shows in its text fields, in view order.
std::vector<std::string> PanelTexts(NSWindow* panel)
{
  std::vector<std::string> texts;
  NSArray* views = [[panel contentView] subviews];
  for (NSUInteger i = 0; i < [views count]; ++i)
  {
    NSView* view = [views objectAtIndex:i];
    if ([view isKindOfClass:[NSTextField class]] && ![view isHidden])
    {
      const char* text = [[static_cast<NSTextField*>(view) stringValue] UTF8String];
      texts.push_back(text != nullptr ? text : "");
    }
  }
  return texts;
}

// The real modal box, ended by a timer of the modal panel mode that reads
// what the box shows; the stop from a timer needs an event to be seen.
TEST_F(OSXGUIUtilsTest, AlertRunsModallyUntilATimerEndsIt)
{
  struct Case
  {
    const char* text;
    const char* title;
    int style;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
    {"Details", "Title", 2, {"Title", "Details"}},
    {"Only details", nullptr, 1, {"", "Only details"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    bool ended = false;
    std::vector<std::string> shown;
    {
      Testing::CModeTimer close(NSModalPanelRunLoopMode, [&] {
        NSWindow* panel = [NSApp modalWindow];
        if (panel == nil || ended)
          return;
        ended = true;
        shown = PanelTexts(panel);
        [NSApp stopModal];
        Testing::WakeEventLoop();
      });
      Utils::ShowAlert(nil, c.text, c.title, c.style);
    }
    EXPECT_TRUE(ended) << "ShowAlert returned before its box was ended";
    EXPECT_EQ(c.shown, shown);
    EXPECT_EQ(nil, [NSApp modalWindow]);
  }
}

} // namespace
} // namespace Tessel::GUI
