#include "tests/platform/cocoa/CXPointer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/AloneTests.h"

namespace Tessel::Platform::Cocoa::Testing {
namespace {

// The pointer is refused to a test that shares its display, and only to
// it: a name with either mark of the tests CTest runs alone may move it.
TEST(CXPointerTest, IsRefusedOnlyToATestThatSharesItsDisplay)
{
  struct SCase
  {
    const char* name;
    bool alone;
  };
  const SCase cases[] = {
    {"PointerLocationTest.WhileARealPointerMoveIsHandled", true},
    {"CEditorMenuRealPointerTest.ChosenItemsRunTheirActions", true},
    {"CKeyboardGrabRealFocusTest.HoldsTheKeyboard", true},
    {"Param/ScreenRealFocus.Row/0", true},
    {"CWindowTest.MovesThePointer", false},
    {"RealTest.PointerAndFocus", false},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Tessel::Testing::RunsAlone(c.name), c.alone);
  }
  const std::string marks = Tessel::Testing::AloneTestMarks();
  EXPECT_NE(marks.find("\"...RealPointer...\""), std::string::npos) << marks;
  EXPECT_NE(marks.find("\"...RealFocus...\""), std::string::npos) << marks;
}

// Run alone for the keyboard focus, on a display of its own: the pointer is
// the test's to move as well.
class CXPointerRealFocusTest : public CGUITest
{
};

TEST_F(CXPointerRealFocusTest, MovesForATestRunAloneForTheKeyboardFocus)
{
  CXPointer pointer;
  ASSERT_TRUE(pointer.IsAvailable());
  pointer.MoveTo(NSMakePoint(20, 20));
}

} // namespace
} // namespace Tessel::Platform::Cocoa::Testing
