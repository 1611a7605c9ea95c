#include "platform/HostLibrary/Host/cocoa/HostWindows.h"

#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <string>
#include <vector>

#include "platform/cocoa/HostWindowRecords.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;
using Testing::RunUntil;

std::string TitleOf(WindowRef window)
{
  NSString* title = nil;
  if (CopyWindowTitleAsCFString(window, &title) != noErr || title == nil)
    return "<none>";
  std::string text = [title UTF8String];
  [title release];
  return text;
}

// The host windows front to back, as the view helper walks them.
std::vector<std::string> Titles()
{
  std::vector<std::string> titles;
  for (WindowRef w = FrontNonFloatingWindow(); IsValidWindowPtr(w);
       w = GetNextWindowOfClass(w, kDocumentWindowClass, true))
    titles.push_back(TitleOf(w));
  return titles;
}

class HostWindowsTest : public CGUITest
{
protected:
  void TearDown() override
  {
    for (WindowRef w : m_made)
      DisposeWindow(w);
    CGUITest::TearDown();
  }

  WindowRef Make(const char* title, const Rect& bounds, NSRect content = NSMakeRect(100, 100, 300, 200))
  {
    WindowRef w = NewHostWindow(content, title, bounds);
    m_made.push_back(w);
    return w;
  }

private:
  std::vector<WindowRef> m_made;
};

TEST_F(HostWindowsTest, TwoHostWindowsAreFoundByPortWithTheirBoundsInFrontToBackOrder)
{
  WindowRef first = Make("Mix", Rect{-10, -20, 190, 280});
  WindowRef second = Make("Edit", Rect{0, 5, 100, 105});
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  ASSERT_TRUE(IsValidWindowPtr(first));

  CGrafPtr firstPort = GetWindowPort(first);
  CGrafPtr secondPort = GetWindowPort(second);
  ASSERT_NE(nullptr, firstPort);
  EXPECT_NE(firstPort, secondPort);
  EXPECT_EQ(first, GetWindowFromPort(firstPort));
  EXPECT_EQ(second, GetWindowFromPort(secondPort));
  Rect bounds;
  ASSERT_EQ(&bounds, GetPortBounds(firstPort, &bounds));
  EXPECT_EQ(-10, bounds.top);
  EXPECT_EQ(-20, bounds.left);
  EXPECT_EQ(190, bounds.bottom);
  EXPECT_EQ(280, bounds.right);

  // The newer window is in front; activating the older brings it forward.
  EXPECT_EQ(second, FrontNonFloatingWindow());
  EXPECT_EQ((std::vector<std::string>{"Edit", "Mix"}), Titles());
  EXPECT_EQ(noErr, ActivateWindow(first, true));
  EXPECT_EQ((std::vector<std::string>{"Mix", "Edit"}), Titles());
  NSWindow* mix = CreateWindowWrapper(first);
  EXPECT_TRUE(RunUntil([&] { return [mix isKeyWindow] == YES; }));

  // A window ordered out is passed over when only visible ones count.
  NSWindow* edit = CreateWindowWrapper(second);
  [edit orderOut:nil];
  EXPECT_EQ(first, FrontNonFloatingWindow());
  EXPECT_EQ(nullptr, GetNextWindowOfClass(first, kDocumentWindowClass, true));
  EXPECT_EQ(second, GetNextWindowOfClass(first, kDocumentWindowClass, false));
  EXPECT_EQ(nullptr, GetNextWindowOfClass(first, 1, false));
  [mix orderOut:nil];
  EXPECT_EQ(nullptr, FrontNonFloatingWindow());
  [edit release];
  [mix release];
}

TEST_F(HostWindowsTest, TheWrapperIsTheHostWindowRetainedAndOutlivesItsClosing)
{
  WindowRef w = Make("Host", Rect{});
  NSWindow* wrapper = CreateWindowWrapper(w);
  ASSERT_NE(nil, wrapper);
  EXPECT_EQ(std::string("Host"), [[wrapper title] UTF8String]);
  EXPECT_TRUE([wrapper isVisible]);
  CGrafPtr port = GetWindowPort(w);

  EXPECT_EQ(noErr, RetainWindow(w));
  DisposeWindow(w);
  EXPECT_FALSE(IsValidWindowPtr(w));
  EXPECT_EQ(nullptr, GetWindowFromPort(port));
  EXPECT_EQ(nullptr, CreateWindowWrapper(w));
  EXPECT_FALSE([wrapper isVisible]);
  // The counted retain is still given back after the window closed.
  EXPECT_EQ(noErr, ReleaseWindow(w));
  EXPECT_EQ(errInvalidWindowRef, ReleaseWindow(w));
  [wrapper release];
}

TEST_F(HostWindowsTest, ClosingByCocoaInvalidatesTheWindow)
{
  WindowRef w = Make("Closed", Rect{});
  NSWindow* wrapper = CreateWindowWrapper(w);
  [wrapper close];
  EXPECT_FALSE(IsValidWindowPtr(w));
  EXPECT_EQ(nullptr, GetWindowPort(w));
  [wrapper release];
}

TEST_F(HostWindowsTest, NullForeignAndStaleHandlesAnswerNone)
{
  WindowRef w = Make("Gone", Rect{1, 2, 3, 4});
  CGrafPtr port = GetWindowPort(w);
  DisposeWindow(w);
  // A foreign NSWindow, a window handle used as a port and the reverse.
  NSWindow* foreign = MakeWindow(NSMakeSize(10, 10));
  const std::vector<WindowRef> windows = {nullptr, w, reinterpret_cast<WindowRef>(foreign),
                                          reinterpret_cast<WindowRef>(port)};
  for (WindowRef bad : windows)
  {
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(bad));
    EXPECT_FALSE(IsValidWindowPtr(bad));
    EXPECT_EQ(nullptr, GetWindowPort(bad));
    EXPECT_EQ(nullptr, GetNextWindowOfClass(bad, kDocumentWindowClass, false));
    NSString* title = @"untouched";
    EXPECT_EQ(errInvalidWindowRef, CopyWindowTitleAsCFString(bad, &title));
    EXPECT_EQ(errInvalidWindowRef, ActivateWindow(bad, true));
    EXPECT_EQ(errInvalidWindowRef, RetainWindow(bad));
    EXPECT_EQ(errInvalidWindowRef, ReleaseWindow(bad));
    EXPECT_EQ(nil, CreateWindowWrapper(bad));
    DisposeWindow(bad);
  }
  const std::vector<CGrafPtr> ports = {nullptr, port, reinterpret_cast<CGrafPtr>(w)};
  for (CGrafPtr bad : ports)
  {
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(bad));
    EXPECT_EQ(nullptr, GetWindowFromPort(bad));
    Rect bounds{7, 7, 7, 7};
    EXPECT_EQ(nullptr, GetPortBounds(bad, &bounds));
    EXPECT_EQ(7, bounds.top);
  }
  EXPECT_EQ(nullptr, GetPortBounds(GetWindowPort(Make("Live", Rect{})), nullptr));
  EXPECT_EQ(paramErr, CopyWindowTitleAsCFString(FrontNonFloatingWindow(), nullptr));
}

// Every copy of the calls reads what the window carries: a window of the
// host window class found by name, whose record has this copy's layout.
// Another layout's record is a foreign window's; handles of closed windows
// are never given again.
TEST_F(HostWindowsTest, WindowsAreKnownByWhatTheyCarryAndHandlesAreNeverReused)
{
  WindowRef w = Make("Carried", Rect{1, 2, 3, 4});
  NSWindow* native = CreateWindowWrapper(w);
  ASSERT_NE(native, nil);
  EXPECT_TRUE([native isKindOfClass:objc_lookUpClass(HostWindowRecords::kHostWindowClassName)]);
  HostWindowRecords::SHostPort* port = HostWindowRecords::PortOf(native);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(GetWindowPort(w), HostWindowRecords::PortHandleOf(*port));
  port->version = HostWindowRecords::kPortVersion + 1;
  EXPECT_FALSE(IsValidWindowPtr(w));
  EXPECT_EQ(nullptr, FrontNonFloatingWindow());
  port->version = HostWindowRecords::kPortVersion;
  EXPECT_TRUE(IsValidWindowPtr(w));
  [native release];

  std::vector<WindowRef> handles = {w};
  std::vector<CGrafPtr> ports = {GetWindowPort(w)};
  for (int i = 0; i < 10; ++i)
  {
    DisposeWindow(handles.back());
    handles.push_back(Make("Next", Rect{}));
    ports.push_back(GetWindowPort(handles.back()));
  }
  for (std::size_t i = 0; i + 1 < handles.size(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_FALSE(IsValidWindowPtr(handles[i]));
    EXPECT_EQ(nullptr, GetWindowFromPort(ports[i]));
    for (std::size_t j = i + 1; j < handles.size(); ++j)
    {
      EXPECT_NE(handles[i], handles[j]);
      EXPECT_NE(ports[i], ports[j]);
    }
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
