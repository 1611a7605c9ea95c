#include <gtest/gtest.h>

#include <signal.h>

#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/WindowLevels.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;

class ApplicationLoadTest : public CGUITest
{
};

TEST_F(ApplicationLoadTest, TheApplicationIsMadeOnceWithoutAnIcon)
{
  NSApplication* application = NSApp;
  ASSERT_NE(nil, application);
  EXPECT_TRUE(ApplicationLoad());
  EXPECT_EQ(application, NSApp);
  EXPECT_TRUE([[NSUserDefaults standardUserDefaults] boolForKey:@"GSSuppressAppIcon"]);
  // The X server's own stop handlers (not safe in a signal) are not left in
  // place: the test process had none.
  for (int signal : {SIGINT, SIGTERM})
  {
    struct sigaction action = {};
    ASSERT_EQ(0, sigaction(signal, nullptr, &action));
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
  }
}

TEST(WindowLevelsTest, KeysMapToGNUstepsLevels)
{
  const struct
  {
    int key;
    int level;
  } cases[] = {
    {13, NSScreenSaverWindowLevel}, {5, NSFloatingWindowLevel}, {10, NSModalPanelWindowLevel},
    {4, NSNormalWindowLevel},       {-1, NSNormalWindowLevel},  {1000, NSNormalWindowLevel},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.level, CGWindowLevelForKey(c.key));
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
