#include "platform/cocoa/CursorRectResets.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <string>

#include "platform/cocoa/MethodHooks.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/TestPaths.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;
using Testing::CXPointer;
using Testing::DispatchUntil;

// The owners of the window's two tracking rectangles, left and right, and
// what they were told in turn: "LE" the left one entered, "RX" the right one
// exited.
id g_left = nil;
id g_right = nil;
std::string g_told;

void Tell(id owner, char kind)
{
  if (!g_told.empty())
    g_told += ' ';
  g_told += owner == g_left ? 'L' : owner == g_right ? 'R' : '?';
  g_told += kind;
}

void Entered(id self, SEL, id)
{
  Tell(self, 'E');
}

void Exited(id self, SEL, id)
{
  Tell(self, 'X');
}

Class OwnerClass()
{
  static Class owner = [] {
    Class made = objc_allocateClassPair([NSObject class], "TesselCursorRectResetsTestOwner", 0);
    class_addMethod(made, @selector(mouseEntered:), ToImplementation(&Entered), "v@:@");
    class_addMethod(made, @selector(mouseExited:), ToImplementation(&Exited), "v@:@");
    objc_registerClassPair(made);
    return made;
  }();
  return owner;
}

class CursorRectResetsTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TellTrackingRectsOfCursorResets();
    g_told.clear();
    g_left = [[OwnerClass() alloc] init];
    g_right = [[OwnerClass() alloc] init];
  }

  // The owners outlive the windows whose rectangles name them.
  void TearDown() override
  {
    CGUITest::TearDown();
    [g_left release];
    [g_right release];
    g_left = g_right = nil;
  }
};

// Loads the test module carrying the toolkit, as a plug-in module carries
// it, and opens and closes a window through it: its copy of this code is
// set up as a plug-in's is beside its host's. The module stays resident.
::testing::AssertionResult LoadASecondCopy()
{
  void* module = dlopen(TESSEL_GUI_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr)
    return ::testing::AssertionFailure() << dlerror();
  using OpenWindow = void* (*)();
  using CloseWindow = void (*)();
  const auto open = reinterpret_cast<OpenWindow>(dlsym(module, "TesselTestModuleOpenWindow"));
  const auto close = reinterpret_cast<CloseWindow>(dlsym(module, "TesselTestModuleCloseWindow"));
  const bool opened = open != nullptr && close != nullptr && open() != nullptr;
  if (close != nullptr)
    close();
  dlclose(module);
  return opened ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no window opened through it";
}

// The pointer comes onto a control's tracking rectangle (a tool tip's)
// while the control's window is becoming key, the move still queued: the
// rectangle is entered, and the one the pointer was on left, once each,
// also with a plug-in's copy of this code beside the host's. GNUstep's
// reset of the cursor rectangles as the window became key took the
// pointer's place then for the window's last event: the queued move crossed
// nothing, and the tip of the control the pointer rested on never showed
// (the editor's, under load, as a hand came onto a knob once the editor had
// the keyboard focus).
TEST_F(CursorRectResetsTest, ARealPointerThatCameOntoARectangleAsItsWindowBecameKeyEntersIt)
{
  CXPointer pointer;
  if (!pointer.IsAvailable())
    TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
  struct SRow
  {
    const char* name;
    bool secondCopy;
  };
  // The second copy, once loaded, stays.
  const SRow rows[] = {
    {"one copy of the toolkit", false},
    {"a plug-in's copy beside it", true},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    if (row.secondCopy)
    {
      ASSERT_TRUE(LoadASecondCopy());
    }
    g_told.clear();
    NSWindow* window = MakeWindow(NSMakeSize(200, 100));
    NSView* content = SetContent(window, NSMakeSize(200, 100));
    [content addTrackingRect:NSMakeRect(0, 0, 100, 100) owner:g_left userData:nullptr assumeInside:NO];
    [content addTrackingRect:NSMakeRect(100, 0, 100, 100) owner:g_right userData:nullptr assumeInside:NO];
    // Shown, not key.
    [window orderFront:nil];
    ASSERT_TRUE(Testing::RunUntil([&] { return [window isVisible]; }));
    ASSERT_FALSE([window isKeyWindow]);
    pointer.MoveTo(NSMakePoint(600, 600));
    pointer.MoveTo(window, 50, 50);
    ASSERT_TRUE(DispatchUntil([] { return g_told == "LE"; })) << g_told;

    pointer.MoveTo(window, 150, 50);
    [window makeKeyWindow];
    ASSERT_TRUE([window isKeyWindow]);
    EXPECT_TRUE(DispatchUntil([] { return g_told == "LE LX RE"; })) << g_told;
    // The queued move, handled since, crossed nothing more; the next one
    // crosses back (GNUstep checks the rectangles in the order they came).
    pointer.MoveTo(window, 50, 50);
    EXPECT_TRUE(DispatchUntil([] { return g_told == "LE LX RE LE RX"; })) << g_told;
    // Off the window, which then goes.
    pointer.MoveTo(NSMakePoint(600, 600));
    EXPECT_TRUE(DispatchUntil([] { return g_told == "LE LX RE LE RX LX"; })) << g_told;
    [window orderOut:nil];
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
