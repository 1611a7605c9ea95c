#include "platform/cocoa/CKeyboardGrab.h"

#include <gtest/gtest.h>

#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/COtherXProgram.h"

namespace Tessel::Platform::Cocoa {
namespace {

// The keyboard is the display's: "RealFocus" in the name runs the test on a
// display of its own.
class CKeyboardGrabRealFocusTest : public Testing::CGUITest
{
};

// A grab for a shown window holds the keyboard against another program while
// it lives and lets it go at its end, the window still shown; one for a
// window no longer shown holds nothing.
TEST_F(CKeyboardGrabRealFocusTest, HoldsTheKeyboardForAShownWindowWhileItLives)
{
  Tessel::Testing::COtherXProgram other("", 0, 0);
  ASSERT_TRUE(other.IsOpen());
  NSWindow* window = MakeWindow(NSMakeSize(100, 60));
  ASSERT_TRUE(Show(window));
  {
    const CKeyboardGrab grab(window);
    EXPECT_TRUE(grab.IsHeld());
    EXPECT_TRUE(other.KeyboardIsGrabbed());
  }
  EXPECT_TRUE([window isVisible]);
  EXPECT_TRUE(Testing::RunUntil([&] { return !other.KeyboardIsGrabbed(); })) << "the grab outlived its object";

  [window orderOut:nil];
  const CKeyboardGrab hidden(window);
  EXPECT_FALSE(hidden.IsHeld());
  EXPECT_FALSE(other.KeyboardIsGrabbed());
}

} // namespace
} // namespace Tessel::Platform::Cocoa
