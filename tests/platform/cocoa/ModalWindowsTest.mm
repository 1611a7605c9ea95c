#include "platform/cocoa/ModalWindows.h"

#include <gtest/gtest.h>

#include "tests/platform/cocoa/CXPointer.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;

class ModalWindowsTest : public CGUITest
{
protected:
  void TearDown() override
  {
    [NSApp activateIgnoringOtherApps:YES];
    CGUITest::TearDown();
  }
};

// A window manager's focus hand-over leaves the application inactive for a
// moment: a modal session begun then still gives its window the keys the
// user types into it. (The test process never finishes launching, so
// GNUstep's application does not track its key window here: the windows say
// which is key.)
TEST_F(ModalWindowsTest, ASessionBegunWhileTheApplicationIsInactiveMakesItsWindowKey)
{
  const Testing::CXDisplayLock display;
  NSWindow* other = MakeWindow(NSMakeSize(80, 40));
  ASSERT_TRUE(Show(other));
  [NSApp deactivate];
  ASSERT_FALSE([NSApp isActive]);
  NSWindow* dialog = MakeWindow(NSMakeSize(120, 60));
  NSModalSession session = [NSApp beginModalSessionForWindow:dialog];
  EXPECT_TRUE([dialog isVisible]);
  EXPECT_TRUE([dialog isKeyWindow]);
  [NSApp endModalSession:session];
}

} // namespace
} // namespace Tessel::Platform::Cocoa
