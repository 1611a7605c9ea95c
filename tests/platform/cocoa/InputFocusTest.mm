#include "platform/cocoa/InputFocus.h"

#include <gtest/gtest.h>

#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/COtherXProgram.h"
// Last: it brings Xlib's macros.
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {
namespace {

using XBackEnd::Function;

// The keyboard focus is the display's: "RealFocus" in the name runs the
// test on a display of its own (another test program's window made key
// takes it in between).
class InputFocusRealFocusTest : public Testing::CGUITest
{
protected:
  static Window Focus()
  {
    Window focus = 0;
    int revert = 0;
    Function<decltype(&XGetInputFocus)>("XGetInputFocus")(XBackEnd::TheDisplay(), &focus, &revert);
    return focus;
  }
};

// The window GNUstep made key gets the X keyboard focus from this program's
// other window or from none (a request of GNUstep's older than the last
// focus change was ignored), never from another program's window; a hidden
// window gets none.
TEST_F(InputFocusRealFocusTest, TheKeyWindowTakesTheFocusFromThisProgramOrNoneOnly)
{
  ASSERT_NE(XBackEnd::TheDisplay(), nullptr);
  NSWindow* own = MakeWindow(NSMakeSize(100, 60));
  NSWindow* key = MakeWindow(NSMakeSize(100, 60));
  ASSERT_TRUE(Show(own));
  ASSERT_TRUE(Show(key));
  // Its window shows at once (override-redirect), away from ours.
  Tessel::Testing::COtherXProgram other("", 300, 300);
  ASSERT_TRUE(other.IsOpen());
  const Window ownX = XBackEnd::XWindowOf(own);
  const Window keyX = XBackEnd::XWindowOf(key);
  struct SRow
  {
    const char* name;
    Window from;
    Window expected;
  };
  const SRow rows[] = {
    {"from this program's other window", ownX, keyX},
    {"from none", PointerRoot, keyX},
    {"from another program's window", other.OwnWindow(), other.OwnWindow()},
    {"already its own", keyX, keyX},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    other.GiveFocus(row.from);
    ConfirmInputFocus(key);
    EXPECT_EQ(Focus(), row.expected);
  }

  [key orderOut:nil];
  ASSERT_TRUE(Testing::RunUntil([&] { return ![key isVisible]; }));
  other.GiveFocus(ownX);
  ConfirmInputFocus(key);
  EXPECT_EQ(Focus(), ownX) << "a hidden window took the focus";
}

} // namespace
} // namespace Tessel::Platform::Cocoa
