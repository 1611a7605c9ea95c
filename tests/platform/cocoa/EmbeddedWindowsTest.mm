#include "platform/cocoa/EmbeddedWindows.h"

#include <gtest/gtest.h>

#include "tests/platform/cocoa/CocoaTestSupport.h"
// Last: it brings Xlib's macros.
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {
namespace {

using XBackEnd::Function;

class EmbeddedWindowsTest : public Testing::CGUITest
{
protected:
  // Where the child's X window stands in its parent's, as the server has it.
  static NSPoint PlaceIn(NSWindow* child, NSWindow* parent)
  {
    int x = 0, y = 0;
    Window unused = 0;
    Function<decltype(&XTranslateCoordinates)>("XTranslateCoordinates")(
      XBackEnd::TheDisplay(), XBackEnd::XWindowOf(child), XBackEnd::XWindowOf(parent), 0, 0, &x, &y, &unused);
    return NSMakePoint(x, y);
  }
};

// A child goes where its frame stands from its parent's frame as GNUstep has
// them, also while the server has the parent's X window elsewhere: a window
// manager framing the parent reparents it at the frame's corner and moves
// the frame afterwards, and a child placed between the two stayed off by the
// parent's place on the screen.
TEST_F(EmbeddedWindowsTest, AChildIsPlacedFromItsParentAsGNUstepHasIt)
{
  ASSERT_NE(XBackEnd::TheDisplay(), nullptr);
  NSWindow* parent = MakeWindow(NSMakeSize(200, 150));
  [parent setFrameOrigin:NSMakePoint(100, 100)];
  ASSERT_TRUE(Show(parent));
  NSWindow* child = MakeWindow(NSMakeSize(50, 40), NSBorderlessWindowMask);
  ASSERT_TRUE(EmbedWindow(parent, child));
  const NSRect content = [parent contentRectForFrameRect:[parent frame]];
  [child setFrameOrigin:NSMakePoint(NSMinX(content) + 10, NSMinY(content) + 20)];
  [child orderFront:nil];
  ASSERT_TRUE(Testing::RunUntil([&] { return [child isVisible]; }));
  const NSPoint before = PlaceIn(child, parent);

  // The parent's X window moved where GNUstep has not heard of it yet.
  Display* display = XBackEnd::TheDisplay();
  Function<decltype(&XMoveWindow)>("XMoveWindow")(display, XBackEnd::XWindowOf(parent), 0, 0);
  Function<decltype(&XSync)>("XSync")(display, False);
  [child setFrameOrigin:NSMakePoint(NSMinX(content) + 15, NSMinY(content) + 20)];
  const NSPoint after = PlaceIn(child, parent);
  EXPECT_EQ(after.x, before.x + 5);
  EXPECT_EQ(after.y, before.y);
}

} // namespace
} // namespace Tessel::Platform::Cocoa
