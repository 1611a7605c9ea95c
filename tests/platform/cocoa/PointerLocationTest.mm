#include "platform/cocoa/PointerLocation.h"

#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <cmath>

#include "platform/cocoa/EmbeddedWindows.h"
#include "platform/cocoa/MethodHooks.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
// Last: it brings Xlib's macros.
#include "tests/platform/cocoa/CXRoundTrips.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;
using Testing::CXPointer;
using Testing::CXRoundTrips;
using Testing::DispatchUntil;

// What the last move a view of the test's class was told of said, where
// the pointer was by [NSEvent mouseLocation] then, and the round trips the
// question took.
struct SAsked
{
  bool asked = false;
  NSPoint inWindow = NSZeroPoint;
  NSPoint pointer = NSZeroPoint;
  int roundTrips = -1;
};
SAsked g_asked;
CXRoundTrips* g_counter = nullptr;

void MovedAsking(id, SEL, id event)
{
  g_counter->Start();
  const NSPoint pointer = [NSEvent mouseLocation];
  g_counter->Pause();
  g_asked = {true, [static_cast<NSEvent*>(event) locationInWindow], pointer, g_counter->RoundTrips()};
}

Class AskingViewClass()
{
  static Class made = [] {
    Class view = objc_allocateClassPair([NSView class], "TesselPointerLocationTestView", 0);
    class_addMethod(view, @selector(mouseMoved:), ToImplementation(&MovedAsking), "v@:@");
    objc_registerClassPair(view);
    return view;
  }();
  return made;
}

class PointerLocationTest : public CGUITest
{
protected:
  static void GiveAskingView(NSWindow* window)
  {
    NSView* view = [[AskingViewClass() alloc] initWithFrame:[[window contentView] frame]];
    [window setContentView:view];
    [view release];
    [window setAcceptsMouseMovedEvents:YES];
  }
};

// While the application handles a pointer move, the pointer is where the
// move says, and no server is asked: in a window on the screen and in one
// inside another (the editor in a host's window), where it is on the
// screen as GNUstep was told. GNUstep asked the server at every move while
// a control's tool tip was pending. Out of the move's handling, the server
// is asked, and agrees.
TEST_F(PointerLocationTest, WhileARealPointerMoveIsHandledThePointerIsWhereTheMoveSays)
{
  CXPointer pointer;
  if (!pointer.IsAvailable())
    GTEST_SKIP() << "no XTEST";
  CXRoundTrips counter;
  ASSERT_TRUE(counter.IsCounting());
  g_counter = &counter;
  NSWindow* parent = MakeWindow(NSMakeSize(300, 200));
  [parent setFrameOrigin:NSMakePoint(150, 120)];
  GiveAskingView(parent);
  ASSERT_TRUE(Show(parent));
  NSWindow* child = MakeWindow(NSMakeSize(120, 80), NSBorderlessWindowMask);
  GiveAskingView(child);
  ASSERT_TRUE(EmbedWindow(parent, child));
  const NSRect content = [parent contentRectForFrameRect:[parent frame]];
  [child setFrameOrigin:NSMakePoint(NSMinX(content) + 150, NSMinY(content) + 90)];
  [child orderFront:nil];
  ASSERT_TRUE(Testing::RunUntil([&] { return [child isVisible]; }));

  struct SRow
  {
    const char* name;
    NSWindow* window;
    NSPoint inWindow;
  };
  const SRow rows[] = {
    {"a window on the screen", parent, NSMakePoint(40.5, 30.5)},
    {"a window inside another", child, NSMakePoint(20.5, 30.5)},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    g_asked = {};
    pointer.MoveTo(row.window, row.inWindow.x, row.inWindow.y);
    // The server moves to whole pixels.
    ASSERT_TRUE(DispatchUntil([&] {
      return g_asked.asked && std::fabs(g_asked.inWindow.x - row.inWindow.x) <= 1 &&
             std::fabs(g_asked.inWindow.y - row.inWindow.y) <= 1;
    }));
    EXPECT_EQ(g_asked.roundTrips, 0);
    counter.Start();
    const NSPoint server = [NSEvent mouseLocation];
    counter.Pause();
    EXPECT_EQ(counter.RoundTrips(), 1);
    EXPECT_EQ(g_asked.pointer.x, server.x);
    EXPECT_EQ(g_asked.pointer.y, server.y);
  }
  g_counter = nullptr;
}

} // namespace
} // namespace Tessel::Platform::Cocoa
