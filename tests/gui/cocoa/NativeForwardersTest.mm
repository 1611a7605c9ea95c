#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>

#include "gui/GUI/CCursor.h"
#include "gui/GUI/NativeCursors.h"
#include "gui/GUI/NativeSystem.h"
#include "gui/GUI/NativeViews.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Graphics::CRGBColor;
using Platform::Cocoa::Testing::CGUITest;

class NativeForwardersTest : public CGUITest
{
};

TEST_F(NativeForwardersTest, SystemColoursByKind)
{
  const CRGBColor text = OSXGUIUtils::ToCColor([NSColor textColor]);
  const CRGBColor background = OSXGUIUtils::ToCColor([NSColor textBackgroundColor]);
  ASSERT_NE(text, background);
  struct Case
  {
    int kind;
    CRGBColor expected;
  };
  const Case cases[] = {{0, text}, {1, background}, {2, background}, {3, CRGBColor()}, {-1, CRGBColor()}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.expected, NativeSystem::GetSystemColor(c.kind));
  }
}

// The X pointer moved to known places of the screen, whose top-left corner
// is the toolkit's origin.
TEST_F(NativeForwardersTest, TheMousePositionFollowsTheRealPointerTopDown)
{
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(nullptr, display);
  auto at = [&](int x, int y) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XSync(display, False);
    return NativeSystem::GetMouseScreenPosition();
  };
  const C2DPoint first = at(100, 200);
  const C2DPoint second = at(300, 250);
  XCloseDisplay(display);
  EXPECT_EQ(100, first.x);
  EXPECT_NEAR(200, first.y, 1);
  EXPECT_EQ(300, second.x);
  EXPECT_EQ(50, second.y - first.y);
}

TEST_F(NativeForwardersTest, TheCurrentCursorIsSetOnlyFromCursors)
{
  auto handle = [](NSCursor* cursor) { return reinterpret_cast<NativeCursorHandle>(cursor); };
  NativeCursors::SetCurrentCursor(handle([NSCursor IBeamCursor]));
  EXPECT_EQ(handle([NSCursor IBeamCursor]), NativeCursors::GetCurrentCursor());
  NativeCursors::SetCurrentCursor(nullptr);
  NSView* view = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 1, 1)];
  NativeCursors::SetCurrentCursor(reinterpret_cast<NativeCursorHandle>(view));
  [view release];
  EXPECT_EQ(handle([NSCursor IBeamCursor]), NativeCursors::GetCurrentCursor());
  NativeCursors::SetCurrentCursor(handle([NSCursor arrowCursor]));
  EXPECT_EQ(handle([NSCursor arrowCursor]), NativeCursors::GetCurrentCursor());
}

TEST_F(NativeForwardersTest, MissingCursorFilesMakeNoCursor)
{
  EXPECT_EQ(nullptr, NativeCursors::CreateRetainedFileCursor("hand.cur"));
  EXPECT_EQ(nullptr, NativeCursors::CreateRetainedFileCursor(nullptr));
  EXPECT_EQ(nullptr, std::unique_ptr<CCursor>(CCursor::CreateFromFile("hand.cur")));
}

TEST_F(NativeForwardersTest, AScreenPointComesIntoAView)
{
  NSWindow* window = MakeWindow(NSMakeSize(200, 100));
  NSView* content = SetContent(window, NSMakeSize(200, 100));
  NSView* view = [[NSView alloc] initWithFrame:NSMakeRect(20, 30, 50, 40)];
  [content addSubview:view];
  [view release];
  ASSERT_TRUE(Show(window));
  const NativeViewHandle handle = reinterpret_cast<NativeViewHandle>(view);
  const C2DPoint origin = NativeViews::GetViewScreenPosition(handle);
  C2DPoint point(origin.x + 7, origin.y + 9);
  NativeViews::ScreenToView(handle, point);
  EXPECT_EQ(C2DPoint(7, 9), point);

  // Nothing for a view without a window, or none.
  NSView* alone = [[NSView alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
  point = C2DPoint(3, 4);
  NativeViews::ScreenToView(reinterpret_cast<NativeViewHandle>(alone), point);
  NativeViews::ScreenToView(nullptr, point);
  [alone release];
  EXPECT_EQ(C2DPoint(3, 4), point);
}

} // namespace
} // namespace Tessel::GUI
