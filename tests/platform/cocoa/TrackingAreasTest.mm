#include <gtest/gtest.h>
#include <objc/message.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/TrackingAreas.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;
using Testing::CXPointer;
using Testing::DispatchUntil;

constexpr unsigned long kWidgetOptions = 1603;

// What an owner was told: 'E'ntered, 'X' exited, 'M' moved, where (window
// base coordinates) and by which owner.
struct SMessage
{
  id owner;
  char kind;
  NSPoint location;
};

std::vector<SMessage> g_messages;
// Run by the owners before they record, to change the areas mid-pass.
std::function<void(id, char)> g_reaction;

void Record(id self, char kind, id event)
{
  if (g_reaction)
    g_reaction(self, kind);
  g_messages.push_back({self, kind, [static_cast<NSEvent*>(event) locationInWindow]});
}

void Entered(id self, SEL, id event)
{
  Record(self, 'E', event);
}

void Exited(id self, SEL, id event)
{
  Record(self, 'X', event);
}

void Moved(id self, SEL, id event)
{
  Record(self, 'M', event);
}

int g_ownerDeallocs = 0;

void CountingDealloc(id self, SEL selector)
{
  ++g_ownerDeallocs;
  objc_super target = {self, [NSObject class]};
  FromImplementation<void (*)(id, SEL)>(objc_msg_lookup_super(&target, selector))(self, selector);
}

Class OwnerClass()
{
  static Class owner = [] {
    Class made = objc_allocateClassPair([NSObject class], "TesselTrackingAreasTestOwner", 0);
    class_addMethod(made, @selector(mouseEntered:), ToImplementation(&Entered), "v@:@");
    class_addMethod(made, @selector(mouseExited:), ToImplementation(&Exited), "v@:@");
    class_addMethod(made, @selector(mouseMoved:), ToImplementation(&Moved), "v@:@");
    class_addMethod(made, @selector(dealloc), ToImplementation(&CountingDealloc), "v@:");
    objc_registerClassPair(made);
    return made;
  }();
  return owner;
}

std::string Kinds()
{
  std::string kinds;
  for (const SMessage& message : g_messages)
    kinds += message.kind;
  return kinds;
}

class TrackingAreasTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    g_messages.clear();
    g_reaction = nullptr;
    m_window = MakeWindow(NSMakeSize(200, 200));
    m_content = SetContent(m_window, NSMakeSize(200, 200));
    ASSERT_TRUE(Show(m_window));
    m_owner = [[OwnerClass() alloc] init];
  }

  void TearDown() override
  {
    for (auto& [view, area] : m_areas)
    {
      ViewRemoveTrackingArea(view, area);
      TrackingAreaRelease(area);
    }
    m_areas.clear();
    g_reaction = nullptr;
    [m_owner release];
    CGUITest::TearDown();
  }

  NSView* AddView(NSView* parent, NSRect frame)
  {
    NSView* view = [[NSView alloc] initWithFrame:frame];
    [parent addSubview:view];
    [view release];
    return view;
  }

  TrackingAreaRef Track(NSView* view, unsigned long options = kWidgetOptions, id owner = nil)
  {
    TrackingAreaRef area = TrackingAreaCreate([view bounds], options, owner != nil ? owner : m_owner);
    ViewAddTrackingArea(view, area);
    m_areas.push_back({view, area});
    return area;
  }

  void Move(double x, double y, NSEventType type = NSMouseMoved)
  {
    SendMouse(m_window, type, NSMakePoint(x, y));
  }

  // The real pointer, from outside the window, onto a tracked view at the
  // window's corner; whether the area's owner heard it enter.
  bool RealPointerEnters(CXPointer& pointer)
  {
    Track(AddView(m_content, NSMakeRect(0, 0, 100, 100)));
    pointer.MoveTo(m_window, 300, 300);
    pointer.MoveTo(m_window, 50, 50);
    return DispatchUntil([] { return Kinds() == "EM"; });
  }

  NSWindow* m_window = nil;
  NSView* m_content = nil;
  id m_owner = nil;
  std::vector<std::pair<NSView*, TrackingAreaRef>> m_areas;
};

TEST_F(TrackingAreasTest, TheOwnerHearsEnterMoveAndExitInWindowCoordinates)
{
  NSView* view = AddView(m_content, NSMakeRect(50, 50, 100, 100));
  Track(view);
  Move(10, 10);
  Move(60, 70);
  Move(80, 90);
  Move(160, 160);
  Move(170, 170);
  // The move that enters is a move inside too.
  ASSERT_EQ("EMMX", Kinds());
  EXPECT_EQ(m_owner, g_messages[0].owner);
  const NSPoint expected[] = {{60, 70}, {60, 70}, {80, 90}, {160, 160}};
  for (size_t i = 0; i < g_messages.size(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].x, g_messages[i].location.x);
    EXPECT_EQ(expected[i].y, g_messages[i].location.y);
  }
}

TEST_F(TrackingAreasTest, OptionsChooseWhatIsSent)
{
  NSView* view = AddView(m_content, NSMakeRect(0, 0, 100, 100));
  const struct
  {
    unsigned long options;
    NSEventType type;
    const char* kinds;
  } cases[] = {
    {kWidgetOptions, NSMouseMoved, "EMMX"},
    // Drags cross the edge only with the drag option, and move nothing.
    {kWidgetOptions, NSLeftMouseDragged, "EX"},
    {kWidgetOptions, NSRightMouseDragged, "EX"},
    {kTrackingMouseEnteredAndExited | kTrackingMouseMoved | kTrackingInVisibleRect, NSLeftMouseDragged, ""},
    {kTrackingMouseEnteredAndExited, NSMouseMoved, "EX"},
    {kTrackingMouseMoved | kTrackingInVisibleRect, NSMouseMoved, "MM"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.options);
    SCOPED_TRACE(static_cast<int>(c.type));
    g_messages.clear();
    TrackingAreaRef area = Track(view, c.options);
    Move(10, 10, c.type);
    Move(20, 20, c.type);
    Move(150, 150, c.type);
    EXPECT_EQ(c.kinds, Kinds());
    ViewRemoveTrackingArea(view, area);
  }
}

TEST_F(TrackingAreasTest, TheAreaFollowsTheVisibleRectangle)
{
  // The view reaches past its superview: only the part inside it counts.
  NSView* clip = AddView(m_content, NSMakeRect(50, 50, 50, 50));
  NSView* view = AddView(clip, NSMakeRect(25, 25, 100, 100));
  Track(view);
  Move(90, 90);
  Move(120, 120);
  EXPECT_EQ("EMX", Kinds());

  // A hidden view is never entered.
  g_messages.clear();
  [view setHidden:YES];
  Move(90, 90);
  EXPECT_EQ("", Kinds());
}

TEST_F(TrackingAreasTest, ARemovedAreaOrOneWhoseViewLeftItsWindowHearsNothingMore)
{
  NSView* view = AddView(m_content, NSMakeRect(0, 0, 100, 100));
  TrackingAreaRef area = Track(view);
  EXPECT_EQ(1, ViewTrackingAreaCount(view));
  Move(10, 10);
  ViewRemoveTrackingArea(view, area);
  EXPECT_EQ(0, ViewTrackingAreaCount(view));
  Move(20, 20);
  Move(150, 150);
  EXPECT_EQ("EM", Kinds());

  g_messages.clear();
  Track(view);
  Move(10, 10);
  [view retain];
  [view removeFromSuperview];
  Move(20, 20);
  Move(150, 150);
  EXPECT_EQ("EM", Kinds());
  // Back in the window it is entered afresh.
  [m_content addSubview:view];
  [view release];
  Move(10, 10);
  EXPECT_EQ("EMEM", Kinds());
  EXPECT_EQ(1, ViewTrackingAreaCount(view));
}

TEST_F(TrackingAreasTest, AViewFreedByAnOwnerInTheSamePassIsNotReachedAgain)
{
  NSView* first = AddView(m_content, NSMakeRect(0, 0, 100, 100));
  NSView* second = AddView(m_content, NSMakeRect(0, 0, 100, 100));
  id other = [[OwnerClass() alloc] init];
  Track(first);
  TrackingAreaRef secondArea = TrackingAreaCreate([second bounds], kWidgetOptions, other);
  ViewAddTrackingArea(second, secondArea);
  // Compared only, once the view is gone.
  const id secondView = second;
  // The first owner takes the second view out of the window; only its
  // superview held it, so it goes once the pass lets go of it.
  g_reaction = [&](id owner, char kind) {
    if (owner == m_owner && kind == 'E' && second != nil)
    {
      [second removeFromSuperview];
      second = nil;
    }
  };
  Move(10, 10);
  EXPECT_EQ("EM", Kinds());
  g_reaction = nullptr;
  Move(20, 20);
  EXPECT_EQ("EMM", Kinds());
  // Its maker takes the area back late; the view was never messaged again.
  ViewRemoveTrackingArea(secondView, secondArea);
  TrackingAreaRelease(secondArea);
  [other release];
}

TEST_F(TrackingAreasTest, AnAreaRemovedInTheSamePassHearsNothingMore)
{
  NSView* view = AddView(m_content, NSMakeRect(0, 0, 100, 100));
  id second = [[OwnerClass() alloc] init];
  // At its entry, the owner named takes the area away.
  auto removeAtEntry = [&](id by, TrackingAreaRef area) {
    g_reaction = [=](id owner, char kind) {
      if (owner == by && kind == 'E')
        ViewRemoveTrackingArea(view, area);
    };
  };
  Track(view);
  removeAtEntry(m_owner, Track(view, kWidgetOptions, second));
  Move(10, 10);
  ASSERT_EQ("EM", Kinds());
  EXPECT_EQ(m_owner, g_messages[0].owner);
  EXPECT_EQ(m_owner, g_messages[1].owner);

  // An owner that takes its own area away at the entry hears no move.
  Move(150, 150);
  g_messages.clear();
  removeAtEntry(second, Track(view, kWidgetOptions, second));
  Move(10, 10);
  ASSERT_EQ("EME", Kinds());
  EXPECT_EQ(second, g_messages[2].owner);
  g_reaction = nullptr;
  [second release];
}

BOOL Yes(id, SEL)
{
  return YES;
}

// A window class with overrides of its own, as applications' window classes
// have: its dispatch table has entries of its own where NSWindow's has
// sendEvent:.
Class OverridingWindowClass()
{
  static Class overriding = [] {
    Class made = objc_allocateClassPair([NSWindow class], "TesselTrackingAreasTestWindow", 0);
    class_addMethod(made, @selector(canBecomeKeyWindow), ToImplementation(&Yes), "c@:");
    class_addMethod(made, @selector(canBecomeMainWindow), ToImplementation(&Yes), "c@:");
    objc_registerClassPair(made);
    return made;
  }();
  return overriding;
}

// The run time builds a class's dispatch table when its first instance is
// used; the hook comes later, with the first area of the process.
TEST_F(TrackingAreasTest, WindowsOfSubclassesUsedBeforeTheFirstAreaAreTracked)
{
  const Class classes[] = {[NSPanel class], OverridingWindowClass()};
  std::vector<NSWindow*> windows;
  for (Class windowClass : classes)
  {
    NSWindow* window = MakeWindow(NSMakeSize(200, 200), NSTitledWindowMask, windowClass);
    SetContent(window, NSMakeSize(200, 200));
    ASSERT_TRUE(Show(window));
    SendMouse(window, NSMouseMoved, NSMakePoint(10, 10));
    windows.push_back(window);
  }
  for (NSWindow* window : windows)
  {
    SCOPED_TRACE(class_getName([window class]));
    g_messages.clear();
    NSView* view = AddView([window contentView], NSMakeRect(50, 50, 100, 100));
    Track(view);
    SendMouse(window, NSMouseMoved, NSMakePoint(10, 10));
    SendMouse(window, NSMouseMoved, NSMakePoint(60, 60));
    SendMouse(window, NSMouseMoved, NSMakePoint(70, 70));
    SendMouse(window, NSMouseMoved, NSMakePoint(170, 170));
    EXPECT_EQ("EMMX", Kinds());
  }
}

TEST_F(TrackingAreasTest, RealPointerMotionDrivesTheAreas)
{
  CXPointer pointer;
  if (!pointer.IsAvailable())
    TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
  ASSERT_TRUE(RealPointerEnters(pointer)) << Kinds();
  pointer.MoveTo(m_window, 60, 60);
  ASSERT_TRUE(DispatchUntil([] { return Kinds() == "EMM"; })) << Kinds();
  pointer.MoveTo(m_window, 300, 300);
  ASSERT_TRUE(DispatchUntil([] { return Kinds() == "EMMX"; })) << Kinds();
}

// GNUstep tells of a leave for every LeaveNotify, also one a window
// manager's pointer grab at a click gives: the pointer left only when it is
// out of the area.
TEST_F(TrackingAreasTest, ALeaveWhileTheRealPointerStaysInsideIsNoExit)
{
  CXPointer pointer;
  if (!pointer.IsAvailable())
    TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
  ASSERT_TRUE(RealPointerEnters(pointer)) << Kinds();
  [m_window sendEvent:[NSEvent otherEventWithType:NSAppKitDefined
                                         location:NSMakePoint(-1, -1)
                                    modifierFlags:0
                                        timestamp:0
                                     windowNumber:[m_window windowNumber]
                                          context:nil
                                          subtype:GSAppKitWindowLeave
                                            data1:0
                                            data2:0]];
  EXPECT_EQ("EM", Kinds());
  pointer.MoveTo(m_window, 300, 300);
  ASSERT_TRUE(DispatchUntil([] { return Kinds() == "EMX"; })) << Kinds();
}

TEST_F(TrackingAreasTest, AreasAreFreedWithTheirLastReference)
{
  NSView* view = AddView(m_content, NSMakeRect(0, 0, 100, 100));
  const int live = TrackingAreaLiveCount();
  TrackingAreaRef area = TrackingAreaCreate([view bounds], kWidgetOptions, m_owner);
  EXPECT_EQ(kWidgetOptions, TrackingAreaGetOptions(area));
  EXPECT_EQ(m_owner, TrackingAreaGetOwner(area));
  ViewAddTrackingArea(view, area);
  // An area is in one view only.
  ViewAddTrackingArea(m_content, area);
  EXPECT_EQ(0, ViewTrackingAreaCount(m_content));
  TrackingAreaRelease(area);
  EXPECT_EQ(live + 1, TrackingAreaLiveCount());
  ViewRemoveTrackingArea(view, area);
  EXPECT_EQ(live, TrackingAreaLiveCount());
  // The owner lives while its area is in a view.
  id owner = [[OwnerClass() alloc] init];
  TrackingAreaRef owned = TrackingAreaCreate([view bounds], kWidgetOptions, owner);
  ViewAddTrackingArea(view, owned);
  const int deallocs = g_ownerDeallocs;
  [owner release];
  Move(10, 10);
  EXPECT_EQ(owner, g_messages.back().owner);
  EXPECT_EQ(deallocs, g_ownerDeallocs);
  ViewRemoveTrackingArea(view, owned);
  EXPECT_EQ(deallocs + 1, g_ownerDeallocs);
  TrackingAreaRelease(owned);

  // Null and nil are ignored.
  ViewAddTrackingArea(nil, nullptr);
  ViewRemoveTrackingArea(view, nullptr);
  TrackingAreaRelease(nullptr);
  EXPECT_EQ(0, ViewTrackingAreaCount(nil));
}

} // namespace
} // namespace Tessel::Platform::Cocoa
